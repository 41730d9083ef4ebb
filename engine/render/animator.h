#pragma once
// Plays animation clips held in named states. Triggers (ids made from names) move between
// states along transitions; a state may also move on by itself when its clip ends. The animator
// advances in Update by Time::deltaTime (or unscaled time) × speed × the state's speed; while
// disabled it holds still. Events fire exactly once each time playback passes them: a frame
// that skips over an event still fires it once, a looping clip fires it once per loop, and a new
// Play fires it again. A non-looping clip that has ended writes its last pose once and holds it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/storage_allocator.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_event.h"
#include "engine/render/graphic.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;  // empty when no state plays
  int nameHash = 0;
  // Playback position over the clip length; a looping clip counts on past 1 with each loop.
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
  // A non-looping clip has reached its end.
  bool finished = false;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;

  // The same id for the same name on every run (a 32-bit FNV-1a hash).
  static int StringToHash(std::string_view name);

  // The first state added is the default one, entered when the animator starts if nothing else
  // was played by then.
  void AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }
  void SetDefaultState(std::string_view name);
  // Moves to `to` when `trigger` is set while in `from`; an empty `from` means any state.
  void AddTransition(std::string_view from, int trigger, std::string_view to);
  // Moves to `to` when the non-looping clip of `from` ends.
  void AddExitTransition(std::string_view from, std::string_view to);

  // Restarts `state` at normalizedTime (0..1). An unknown state is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // There is one layer; `layer` is accepted for callers that name it.
  void Play(std::string_view state, int layer, float normalizedTime) {
    (void)layer;
    Play(state, normalizedTime);
  }
  // Stays set until a transition takes it.
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool IsTriggerSet(int id) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool useUnscaledTime() const { return unscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  // Set: a deactivated animator forgets its state and triggers (it starts again from the default
  // state), and Play and SetTrigger are ignored while it is not active and enabled. Interface
  // animators want this, so a window closed mid-animation does not finish it on reopening.
  bool resetWhenInactive = false;

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

  // Event names without a handler or receiver are logged as warnings. Handlers may Play, set
  // triggers, destroy objects and add or clear event targets.
  void SetEventTarget(std::string functionName, EventHandler handler);
  void ClearEventTarget(std::string_view functionName);
  // Takes every event that has no named handler. Not owned; usually a component on the same
  // object. Pass nullptr to detach.
  void SetEventReceiver(AnimationEventReceiver* receiver) { receiver_ = receiver; }

  // Advances by `seconds` before speeds; Update does this each frame.
  void Advance(float seconds);

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    int hash;
    AnimationClipPtr clip;
    float speed;
  };
  struct Transition {
    int from;  // -1: any state
    int trigger;
    int to;
    bool onExit;
  };
  struct Binding {
    Binding() : graphic() {}
    Handle<SceneObject> object;
    // Colour and alpha tracks write through the graphic. Rotation tracks, which have none, keep
    // the turn they gave in pose `turnPose` for later tracks with the same keys. Sharing the
    // place keeps a binding as small as it was (its storage size class stays warm).
    union {
      Handle<Graphic> graphic;
      Quaternion turn;
    };
    // The steady span whose value this entry has written: it is not written again while the
    // clip stays in it (the animator being the property's only writer, as for a held pose).
    size_t written = kNothingWritten;
    // The pose this track last turned its target in. A later rotation track with the very same
    // keys (alternate pieces of a shattered door spin alike) copies that turn within one pose.
    uint32_t turnPose = 0;
    // This pose's span, and how far through it (worked out in pose `fractionPose`), for the
    // later tracks keyed at the same times.
    size_t span = 0;
    float fraction = 0.0f;
    uint32_t fractionPose = 0;
  };
  static constexpr size_t kNothingWritten = ~size_t{0};

  int FindState(std::string_view name) const;
  void Enter(int state, float normalizedTime);
  bool Finished() const;
  bool TakeTransition();
  void FireEvents(float from, float to, bool includeFrom);
  void Dispatch(const AnimationEvent& event);
  void ApplyPose(float time);

  StorageVector<State> states_;
  StorageVector<Transition> transitions_;
  StorageVector<int> triggers_;
  StorageVector<std::pair<std::string, EventHandler>> handlers_;
  StorageVector<Binding> bindings_;
  AnimationEventReceiver* receiver_ = nullptr;
  int default_ = -1;
  int current_ = -1;
  float time_ = 0.0f;  // seconds into the current loop of the clip
  int loops_ = 0;
  bool includeStart_ = false;  // events at exactly time_ are still owed
  unsigned serial_ = 0;         // grows on every state entry
  unsigned heldSerial_ = ~0u;   // the entry whose finished pose has been written
  uint32_t poses_ = 0;          // grows on every pose written
  float speed_ = 1.0f;
  bool unscaledTime_ = false;
};

}  // namespace engine
