/*
 * Builds clips one key at a time. The typed adders pack their value into a Vector4 and go through
 * AddKey, which finds or makes the track, inserts the key in time order and has RefreshFacts
 * rework the facts stored beside the keys. Playback trusts those facts instead of comparing keys
 * itself, so a change to keys must be followed by a refresh. Events sit in their own time-ordered
 * list and have no facts.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace engine {

// The order of the tests matters: the first two keep both key lookups in range. With key values 5,
// 5, 8 the spans 0, 1 and 3 are steady and span 2 is not.
bool AnimationTrack::IsSteady(size_t span) const {
  return span == 0 || span >= keys.size() || property == AnimatedProperty::Active ||
         keys[span - 1].value == keys[span].value;
}

AnimationClip::AnimationClip(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration), loop_(loop) {}

namespace {
// Times are compared exactly, with no tolerance, because a match lets one track reuse the other's
// span and fraction as they are.
bool SameTimes(const AnimationTrack& a, const AnimationTrack& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (size_t k = 0; k < a.keys.size(); ++k) {
    if (a.keys[k].time != b.keys[k].time) return false;
  }
  return true;
}

bool SameKeys(const AnimationTrack& a, const AnimationTrack& b) {
  if (!SameTimes(a, b)) return false;
  for (size_t k = 0; k < a.keys.size(); ++k) {
    if (a.keys[k].value != b.keys[k].value) return false;
  }
  return true;
}
}  // namespace

AnimationClip& AnimationClip::AddKey(const std::string& path, AnimatedProperty property, float time,
                                     const Vector4& value) {
  auto track = std::find_if(tracks_.begin(), tracks_.end(), [&](const AnimationTrack& t) {
    return t.path == path && t.property == property;
  });
  if (track == tracks_.end()) {
    tracks_.push_back(AnimationTrack{path, property, {}, {}});
    track = tracks_.end() - 1;
    // Tracks are only ever appended, so the one before never changes and this needs no refresh
    // later.
    track->facts.samePathAsPrevious = tracks_.size() > 1 && tracks_[tracks_.size() - 2].path == path;
  }
  // A key at a time already present goes after the existing ones. Two keys at time 1 between
  // others thus make a jump: the value blends towards the first and leaves from the second.
  auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                             [](float t, const AnimationKeyframe& key) { return t < key.time; });
  track->keys.insert(at, AnimationKeyframe{time, value});
  RefreshFacts(static_cast<size_t>(track - tracks_.begin()));
  return *this;
}

void AnimationClip::RefreshFacts(size_t changed) {
  const AnimationTrack& track = tracks_[changed];
  AnimationTrackFacts& facts = tracks_[changed].facts;
  facts.steadySpans = 0;
  // n keys make n + 1 spans, hence the <=. Two keys with different blended values give bits 0 and
  // 2, so the mask is 5.
  for (size_t span = 0; span < 64 && span <= track.keys.size(); ++span) {
    if (track.IsSteady(span)) facts.steadySpans |= uint64_t{1} << span;
  }
  // A changed track can gain or lose a twin anywhere after it: the later pieces of a shattered
  // door move at the times of the first one, and spin like the first ones.
  const bool turn = track.property == AnimatedProperty::LocalRotation;
  // Facts only point at earlier tracks, so those before the changed one stay valid.
  for (size_t i = changed; i < tracks_.size(); ++i) {
    const bool turns = tracks_[i].property == AnimatedProperty::LocalRotation;
    tracks_[i].facts.sameTimesAs = -1;
    if (turn && turns) tracks_[i].facts.sameTurnAs = -1;
    // The index has to fit the int16_t it is stored in. The lowest match wins.
    for (size_t j = 0; j < i && j <= static_cast<size_t>(INT16_MAX); ++j) {
      if (tracks_[i].facts.sameTimesAs < 0 && SameTimes(tracks_[j], tracks_[i])) tracks_[i].facts.sameTimesAs = static_cast<int16_t>(j);
      if (turn && turns && tracks_[i].facts.sameTurnAs < 0 && tracks_[j].property == AnimatedProperty::LocalRotation &&
          SameKeys(tracks_[j], tracks_[i])) {
        tracks_[i].facts.sameTurnAs = static_cast<int16_t>(j);
      }
    }
  }
}

AnimationClip& AnimationClip::AddScaleKey(const std::string& path, float time, const Vector3& scale) {
  // The unused fourth component is a constant zero, so comparing whole values depends on the scale
  // alone.
  return AddKey(path, AnimatedProperty::LocalScale, time, Vector4(scale, 0.0f));
}
AnimationClip& AnimationClip::AddPositionKey(const std::string& path, float time, const Vector3& position) {
  return AddKey(path, AnimatedProperty::LocalPosition, time, Vector4(position, 0.0f));
}
AnimationClip& AnimationClip::AddColorKey(const std::string& path, float time, const Color& color) {
  return AddKey(path, AnimatedProperty::GraphicColor, time, Vector4(color.r, color.g, color.b, color.a));
}
AnimationClip& AnimationClip::AddAlphaKey(const std::string& path, float time, float alpha) {
  return AddKey(path, AnimatedProperty::GraphicAlpha, time, Vector4(alpha, 0.0f, 0.0f, 0.0f));
}
AnimationClip& AnimationClip::AddActiveKey(const std::string& path, float time, bool active) {
  return AddKey(path, AnimatedProperty::Active, time, Vector4(active ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f));
}

AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time, const Vector3& eulerDegrees) {
  return AddKey(path, AnimatedProperty::LocalRotation, time, Vector4(eulerDegrees, 0.0f));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
  // Events with equal times keep the order they were added in, and fire in it.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
  return *this;
}
AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
  AnimationEvent event;
  event.time = time;
  event.functionName = std::move(functionName);
  return AddEvent(std::move(event));
}

}  // namespace engine
