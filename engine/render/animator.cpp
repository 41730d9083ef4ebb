/*
 * Plays one state at a time. Enter picks the state and looks up the target of each track; Advance
 * then takes at most one transition, moves the time, fires the events it passed and has ApplyPose
 * write the values. Event handlers and active-flag writes can call back into the animator, so
 * entering or resetting a state changes serial_, and the loops that make such calls compare it
 * afterwards and stop if it moved. Transitions store state indices, so both states must be added
 * before the transition between them.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// A pathological frame (a zero-length loop, a huge speed) must not spin forever.
constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast to an unsigned byte keeps characters above 127 from being sign-extended, which
    // would make the hash depend on the platform's char type.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::AddState(std::string name, AnimationClipPtr clip, float speed) {
  // Hashed before the name is moved from on the next line.
  const int hash = StringToHash(name);
  states_.push_back(State{std::move(name), hash, std::move(clip), speed});
  if (default_ < 0) default_ = static_cast<int>(states_.size()) - 1;
}

// The first match wins, so a second state added under the same name cannot be reached by name.
int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::SetDefaultState(std::string_view name) {
  const int found = FindState(name);
  // An unknown name leaves the default as it was, without a warning.
  if (found >= 0) default_ = found;
}

void Animator::AddTransition(std::string_view from, int trigger, std::string_view to) {
  const int target = FindState(to);
  // -1 stands both for any state and for a name not found, so the check below looks at `from`
  // again to tell them apart.
  const int source = from.empty() ? -1 : FindState(from);
  if (target < 0 || (!from.empty() && source < 0)) {
    Log::Warning("Animator: transition between unknown states " + std::string(from) + " -> " + std::string(to));
    return;
  }
  transitions_.push_back(Transition{source, trigger, target, false});
}

void Animator::AddExitTransition(std::string_view from, std::string_view to) {
  const int source = FindState(from);
  const int target = FindState(to);
  if (source < 0 || target < 0) {
    Log::Warning("Animator: transition between unknown states " + std::string(from) + " -> " + std::string(to));
    return;
  }
  // The trigger is a filler: TakeTransition does not read it for exit transitions. There is no
  // any-state form here, as `from` must name a state.
  transitions_.push_back(Transition{source, 0, target, true});
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (resetWhenInactive && !isActiveAndEnabled()) return;
  const int found = FindState(state);
  if (found < 0) {
    Log::Warning("Animator: no state named " + std::string(state) + " on " + gameObject().name());
    return;
  }
  Enter(found, normalizedTime);
}

// Sets the position and bindings but writes no pose; the next Advance does that. At 2.25 a looping
// clip of 4 seconds starts at 1 second with 2 loops counted, while a non-looping one is clamped to
// its end at 4 seconds. Negative positions become 0.
void Animator::Enter(int state, float normalizedTime) {
  current_ = state;
  const AnimationClip* clip = states_[static_cast<size_t>(state)].clip.get();
  const float length = clip != nullptr ? clip->duration() : 0.0f;
  normalizedTime = std::max(normalizedTime, 0.0f);
  loops_ = 0;
  if (clip != nullptr && clip->loop() && length > 0.0f) {
    const float whole = std::floor(normalizedTime);
    loops_ = static_cast<int>(whole);
    time_ = (normalizedTime - whole) * length;
  } else {
    time_ = std::min(normalizedTime, 1.0f) * length;
  }
  includeStart_ = true;
  ++serial_;

  // Clearing before resizing gives every track a new binding with nothing marked as written. A
  // mark left from the previous state could make ApplyPose skip the first write.
  bindings_.clear();
  if (clip == nullptr) return;
  bindings_.resize(clip->tracks().size());
  Transform* previous = nullptr;
  for (size_t i = 0; i < clip->tracks().size(); ++i) {
    const AnimationTrack& track = clip->tracks()[i];
    // A clip lists an object's tracks together: look each path up once.
    Transform* target = track.facts.samePathAsPrevious ? previous
                        : track.path.empty()            ? &transform()
                                                        : gameObject().Find(track.path);
    // Stored even when null, so further tracks on a missing path skip the search too. Their
    // bindings keep an empty object handle and ApplyPose passes over them.
    previous = target;
    if (target == nullptr) continue;
    bindings_[i].object = &target->gameObject();
    // Only these tracks may set the graphic: it shares its storage with the turn of rotation
    // tracks.
    if (track.property == AnimatedProperty::GraphicColor || track.property == AnimatedProperty::GraphicAlpha) {
      bindings_[i].graphic = target->gameObject().GetComponent<Graphic>();
    }
  }
}

void Animator::SetTrigger(int id) {
  if (resetWhenInactive && !isActiveAndEnabled()) return;
  // Each id is held once, so setting it twice before a transition still causes only one move.
  if (!IsTriggerSet(id)) triggers_.push_back(id);
}

void Animator::ResetTrigger(int id) { triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), id), triggers_.end()); }

bool Animator::IsTriggerSet(int id) const { return std::find(triggers_.begin(), triggers_.end(), id) != triggers_.end(); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (current_ < 0) return info;
  const State& state = states_[static_cast<size_t>(current_)];
  info.name = state.name;
  info.nameHash = state.hash;
  // A state without a clip counts as finished at once, in agreement with Finished.
  if (state.clip == nullptr) {
    info.normalizedTime = 1.0f;
    info.finished = true;
    return info;
  }
  info.length = state.clip->duration();
  info.loop = state.clip->loop();
  // With 2 loops done and 1 second into a 4 second clip this gives 2.25. A clip of zero length
  // reports 1 rather than dividing by zero.
  info.normalizedTime = info.length > 0.0f ? static_cast<float>(loops_) + time_ / info.length : 1.0f;
  info.finished = !info.loop && time_ >= info.length;
  return info;
}

// One handler per name: a second call replaces the first. An empty handler still claims its
// events, so they reach neither the receiver nor the warning.
void Animator::SetEventTarget(std::string functionName, EventHandler handler) {
  for (auto& [name, existing] : handlers_) {
    if (name == functionName) {
      existing = std::move(handler);
      return;
    }
  }
  handlers_.emplace_back(std::move(functionName), std::move(handler));
}

void Animator::ClearEventTarget(std::string_view functionName) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [&](const auto& entry) { return entry.first == functionName; }),
                  handlers_.end());
}

void Animator::Start() {
  if (current_ < 0 && default_ >= 0) Enter(default_, 0.0f);
}

// Without resetWhenInactive the state, time and triggers survive, and playback goes on from there
// once enabled again.
void Animator::OnDisable() {
  if (!resetWhenInactive) return;
  current_ = -1;
  time_ = 0.0f;
  loops_ = 0;
  triggers_.clear();
  bindings_.clear();
  ++serial_;  // an Advance in progress (a handler deactivated us) stops here
}

void Animator::Update() { Advance(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

bool Animator::Finished() const {
  if (current_ < 0) return false;
  const AnimationClip* clip = states_[static_cast<size_t>(current_)].clip.get();
  return clip == nullptr || (!clip->loop() && time_ >= clip->duration());
}

// Transitions are tried in the order they were added and the first that fits wins. Only the
// trigger of the one taken is used up; other set triggers wait for a later call.
bool Animator::TakeTransition() {
  for (const Transition& t : transitions_) {
    if (t.from >= 0 && t.from != current_) continue;
    if (t.onExit) {
      if (!Finished()) continue;
    } else {
      if (!IsTriggerSet(t.trigger)) continue;
      ResetTrigger(t.trigger);
    }
    Enter(t.to, 0.0f);
    return true;
  }
  return false;
}

void Animator::Advance(float seconds) {
  // Start does this too, but a reset in OnDisable clears the state again later, and this brings
  // back the default.
  if (current_ < 0 && default_ >= 0) Enter(default_, 0.0f);
  // Judged on the position the last Advance left, so an exit transition happens on the call after
  // the clip ends, and time past the end is not carried into the next state.
  TakeTransition();
  if (current_ < 0) return;

  const State& state = states_[static_cast<size_t>(current_)];
  const AnimationClip* clip = state.clip.get();
  if (clip == nullptr) return;
  const float length = clip->duration();
  const bool loop = clip->loop() && length > 0.0f;
  // A negative speed gives 0: playback stands still instead of running backwards.
  float left = std::max(0.0f, seconds * speed_ * state.speed);
  const unsigned serial = serial_;

  float t = time_;
  // Each pass plays up to the end of the loop or to the end of the step. For a 2 second loop at
  // 1.5 with 3 seconds to go, the passes cover 1.5 to 2, 0 to 2 and 0 to 0.5, adding 2 loops.
  for (int pass = 0;; ++pass) {
    const float target = t + left;
    const bool wraps = loop && target >= length && pass < kMaxLoopsPerAdvance;
    // Once the pass limit is reached, fmod drops the whole loops that remain: they are neither
    // counted nor do their events fire.
    const float end = wraps ? length : (loop ? std::fmod(target, length) : std::min(target, length));
    const bool start = includeStart_;
    // Cleared before the events fire, since a handler that calls Play sets it again for the new
    // state and that must not be lost.
    includeStart_ = false;
    if (!loop || wraps || end >= t) FireEvents(t, end, start);
    if (serial != serial_) return;  // a handler played another state
    if (!wraps) {
      t = end;
      break;
    }
    left = target - length;
    t = 0.0f;
    ++loops_;
    includeStart_ = true;
  }
  // Stored only now, so a new state entered by a handler keeps its own start time. Handlers that
  // ask for the position see the time from before this step.
  time_ = t;
  // A finished clip's last pose is written once and then held: writing it again every frame
  // changes nothing while the animator is its only writer. Entering any state writes again.
  const bool atEnd = !loop && time_ >= length;
  if (atEnd && heldSerial_ == serial_) return;
  ApplyPose(time_);
  // Only a pose written whole is held; one cut short by a reset or a new state is not.
  if (atEnd && serial == serial_) heldSerial_ = serial_;
}

// Covers the times after `from` up to and including `to`, so an event on the border of two steps
// fires in the first only. `includeFrom` adds the start itself, for a newly entered state or a new
// loop.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  const AnimationClip* clip = states_[static_cast<size_t>(current_)].clip.get();
  const unsigned serial = serial_;
  for (const AnimationEvent& event : clip->events()) {
    // Events are sorted by time, so nothing further on can be due.
    if (event.time > to) break;
    if (event.time < from || (event.time == from && !includeFrom)) continue;
    Dispatch(event);
    if (serial != serial_) return;
  }
}

void Animator::Dispatch(const AnimationEvent& event) {
  for (const auto& [name, handler] : handlers_) {
    if (name == event.functionName) {
      // A copy, so the handler may replace or clear targets (itself included) while it runs.
      const EventHandler call = handler;
      if (call) call(event);
      return;
    }
  }
  if (receiver_ != nullptr) {
    receiver_->OnAnimationEvent(event);
    return;
  }
  Log::Warning("Animator: event " + event.functionName + " on " + gameObject().name() + " has no receiver");
}

void Animator::ApplyPose(float time) {
  const AnimationClip* clip = states_[static_cast<size_t>(current_)].clip.get();
  const auto& tracks = clip->tracks();
  // Tracks on one object follow each other: its handle is read once for them, and again only
  // after an active-flag write (its callbacks may destroy the object).
  SceneObject* object = nullptr;
  bool fresh = false;  // `object` is this track's target, read since its last active-flag write
  const size_t count = std::min(tracks.size(), bindings_.size());
  // Marks what is worked out in this pose. Cached fractions and turns count only if they carry
  // this number, because the earlier track may have been skipped and hold old ones.
  const uint32_t pose = ++poses_;
  const unsigned serial = serial_;
  for (size_t i = 0; i < count; ++i) {
    const AnimationTrack& track = tracks[i];
    const AnimationTrackFacts& fact = track.facts;
    Binding& binding = bindings_[i];
    fresh = fresh && fact.samePathAsPrevious;
    // A track keyed at the times of an earlier one takes its span and fraction from it.
    Binding* const sameTimes = fact.sameTimesAs >= 0 ? &bindings_[static_cast<size_t>(fact.sameTimesAs)] : nullptr;
    const size_t span = sameTimes != nullptr ? sameTimes->span : track.SpanAt(time);
    // Stored before any skip below, because later tracks with the same times read it even when
    // this one writes nothing.
    binding.span = span;
    auto sample = [&]() -> Vector4 {
      if (!track.Blends(span)) return track.HeldIn(span);
      const bool known = sameTimes != nullptr && sameTimes->fractionPose == pose;
      binding.fraction = known ? sameTimes->fraction : track.SpanFraction(span, time);
      binding.fractionPose = pose;
      return track.BlendSpan(span, binding.fraction);
    };
    const bool steady = track.IsSteadyFromFacts(span);
    // The value was already written when the clip came into this span, so neither sampling nor a
    // handle lookup is needed.
    if (steady && binding.written == span) continue;
    if (!fresh) {
      object = binding.object.Get();
      fresh = true;
    }
    if (object == nullptr) continue;
    // A moving span clears the mark, so a loop that returns to the same steady span writes it
    // again.
    binding.written = steady ? span : kNothingWritten;
    if (track.property == AnimatedProperty::LocalRotation) {
      // The same keys at the same time give the same turn.
      const Binding* same = fact.sameTurnAs >= 0 ? &bindings_[static_cast<size_t>(fact.sameTurnAs)] : nullptr;
      binding.turn = same != nullptr && same->turnPose == pose ? same->turn : Quaternion(glm::radians(Vector3(sample())));
      object->transform().SetLocalRotation(binding.turn);
      binding.turnPose = pose;
      continue;
    }
    const Vector4 v = sample();
    switch (track.property) {
      case AnimatedProperty::LocalScale:
        object->transform().SetLocalScale(Vector3(v));
        break;
      case AnimatedProperty::LocalPosition:
        object->transform().SetLocalPosition(Vector3(v));
        break;
      case AnimatedProperty::GraphicColor:
        if (Graphic* g = binding.graphic.Get()) g->SetColor(Color(v.x, v.y, v.z, v.w));
        break;
      case AnimatedProperty::GraphicAlpha:
        if (Graphic* g = binding.graphic.Get()) g->SetAlpha(v.x);
        break;
      case AnimatedProperty::Active:
        object->SetActive(v.x >= 0.5f);
        // Its callbacks may have reset this animator (its own object switched off) or entered
        // another state: the targets of this pose are gone.
        if (serial != serial_) return;
        fresh = false;
        break;
      // Handled before the switch; listed so that each property has a case.
      case AnimatedProperty::LocalRotation:
        break;
    }
  }
}

}  // namespace engine
