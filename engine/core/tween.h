#pragma once
// Tweens: a value driven from its current value to an end value over a duration, by getter
// and setter callbacks or on a transform. A tween captures its start value when it starts
// playing (not when it is made), uses scaled time unless SetUpdate(true), and is killed on
// completion. A Tween is a small handle; it reads as inactive once its tween has ended.
#include <cstdint>
#include <functional>

#include "engine/core/ease.h"
#include "engine/core/math.h"

namespace engine {

class Transform;
class SceneObject;

enum class Axis { X, Y, Z };
enum class Space { Local, World };

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  // Scaled seconds played so far (without delay).
  float Elapsed() const;
  float Duration() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // true: advance in real time, untouched by the time scale.
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // Killed with the object (no callbacks) when the object is destroyed.
  Tween& SetLink(SceneObject& object);
  Tween& SetId(int id);

  // Ends the tween; with complete, it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class Tweens;
  friend class Sequence;
  friend struct TweenAccess;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Steps played one after the other. Appended tweens stop playing on their own and are driven
// by the sequence.
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence& Append(Tween tween);
  // Plays `tween` alongside the step appended last.
  Sequence& Join(Tween tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& AppendInterval(float seconds);

 private:
  friend class Tweens;
  using Tween::Tween;
};

class Tweens {
 public:
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration);
  static Tween Move(Transform& target, Axis axis, float end, float duration, Space space = Space::World);
  static Tween Scale(Transform& target, const Vector3& end, float duration);
  static Tween Scale(Transform& target, float end, float duration);
  static Sequence NewSequence();

  // Kills every tween with this id; returns how many.
  static int Kill(int id, bool complete = false);
  static void KillAll();
  static int ActiveCount();

  // Loop only.
  static void Advance(float scaledDelta, float unscaledDelta);
  static void Reset();
};

}  // namespace engine
