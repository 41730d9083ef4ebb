#pragma once
// Authored animation: property tracks on objects found by a path of child names below the
// animating object ("" is the object itself), and events at given times. Values between
// keyframes are blended linearly; the active flag steps (it holds each key until the next).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/animation_event.h"

namespace engine {

enum class AnimatedProperty {
  LocalScale,     // Vector3
  LocalPosition,  // Vector3
  GraphicColor,   // Color of the engine::Graphic on the target
  GraphicAlpha,   // alpha of that Graphic, its red, green and blue untouched
  Active,         // the target object's active flag
  LocalRotation,  // Euler angles in degrees (x, y, z), blended per angle so a key may spin past 360
};

struct AnimationKeyframe {
  float time = 0.0f;
  Vector4 value{0.0f};  // xyz for vectors, rgba for colours, x for alpha and active (≥ 0.5 is on)
};

// What playing needs to know of a track, kept up to date by its clip as keys are added so that
// entering a state and writing a pose do not work it out again.
struct AnimationTrackFacts {
  // Bit s: span s holds still (AnimationTrack::IsSteady); later spans are asked of the track.
  uint64_t steadySpans = 0;
  // An earlier rotation track of the clip with the very same keys, or -1.
  int16_t sameTurnAs = -1;
  // An earlier track of the clip keyed at the very same times, or -1: it is in the same span,
  // as far through it.
  int16_t sameTimesAs = -1;
  // The same path as the track before.
  bool samePathAsPrevious = false;
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalScale;
  std::vector<AnimationKeyframe> keys;  // sorted by time
  AnimationTrackFacts facts;

  // The value at `time`: the first key before it, the last after it.
  Vector4 Sample(float time) const { return SampleSpan(SpanAt(time), time); }
  // The span `time` falls in: 0 before the first key, keys.size() after the last, otherwise the
  // index of the key that ends it. Inline with SampleSpan: every animated track calls both on
  // every pose.
  size_t SpanAt(float time) const {
    const size_t n = keys.size();
    if (n == 0 || time <= keys[0].time) return 0;
    for (size_t i = 1; i < n; ++i) {
      if (time < keys[i].time) return i;
    }
    return n;
  }
  // The value at `time` within `span`.
  Vector4 SampleSpan(size_t span, float time) const {
    return Blends(span) ? BlendSpan(span, SpanFraction(span, time)) : HeldIn(span);
  }
  // The value of a span that does not blend: the key it starts from, the first key before them.
  Vector4 HeldIn(size_t span) const {
    if (keys.empty()) return Vector4(0.0f);
    if (span == 0) return keys[0].value;
    if (span >= keys.size()) return keys.back().value;
    return keys[span - 1].value;
  }
  // The span lies between two keys of a blended property.
  bool Blends(size_t span) const {
    return span > 0 && span < keys.size() && property != AnimatedProperty::Active;
  }
  // How far `time` is through a blending span, 0 to 1; the same for every track keyed at the
  // same times.
  float SpanFraction(size_t span, float time) const {
    return math::InverseLerp(keys[span - 1].time, keys[span].time, time);
  }
  Vector4 BlendSpan(size_t span, float fraction) const {
    return keys[span - 1].value + (keys[span].value - keys[span - 1].value) * fraction;
  }
  // The value holds still across the span: outside the keys, between equal keys, and between
  // any two keys of the active flag.
  bool IsSteady(size_t span) const;
  // The same, from the facts where they reach.
  bool IsSteadyFromFacts(size_t span) const {
    return span < 64 ? ((facts.steadySpans >> span) & 1u) != 0 : IsSteady(span);
  }
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = "", float duration = 1.0f, bool loop = false);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Each adds a key to the track of that path and property, making the track on first use.
  AnimationClip& AddScaleKey(const std::string& path, float time, const Vector3& scale);
  AnimationClip& AddPositionKey(const std::string& path, float time, const Vector3& position);
  AnimationClip& AddColorKey(const std::string& path, float time, const Color& color);
  AnimationClip& AddAlphaKey(const std::string& path, float time, float alpha);
  AnimationClip& AddActiveKey(const std::string& path, float time, bool active);
  AnimationClip& AddRotationKey(const std::string& path, float time, const Vector3& eulerDegrees);
  AnimationClip& AddEvent(AnimationEvent event);
  AnimationClip& AddEvent(float time, std::string functionName);

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  // Sorted by time.
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  AnimationClip& AddKey(const std::string& path, AnimatedProperty property, float time, const Vector4& value);

  std::string name_;
  float duration_;
  bool loop_;
  void RefreshFacts(size_t track);

  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
