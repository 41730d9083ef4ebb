#include "src/audio/audio_speaker.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/tween.h"

namespace game {

AudioSpeaker::AudioSpeaker(engine::SceneObject& parent, engine::AudioMixerGroupPtr mixerGroup, Priority speakerPriority)
    : priority(speakerPriority) {
  engine::AudioSource* source = parent.AddComponent<engine::AudioSource>();
  source->outputAudioMixerGroup = std::move(mixerGroup);
  _source = engine::Handle<engine::AudioSource>(source);
}

AudioSpeaker::~AudioSpeaker() { CancelTween(); }

void AudioSpeaker::CancelTween() {
  // The member is emptied before the call, so each fade is killed at most once.
  if (_cancelTweening) std::exchange(_cancelTweening, nullptr)();
}

void AudioSpeaker::Play(const engine::AudioClipPtr& clip, bool withFadeIn, bool loop) {
  CancelTween();
  engine::AudioSource* source = _source.Get();
  if (source == nullptr) return;
  source->clip = clip;
  source->loop = loop;
  source->Play();
  if (!withFadeIn) return;
  source->SetVolume(0.0f);
  engine::Handle<engine::AudioSource> handle = _source;
  engine::Tween fade = engine::Tweens::To(
      [handle]() {
        engine::AudioSource* s = handle.Get();
        return s != nullptr ? s->volume() : 0.0f;
      },
      [handle](float volume) {
        if (engine::AudioSource* s = handle.Get()) s->SetVolume(volume);
      },
      1.0f, FadeInSeconds);
  // Real time: a pause in the first second would otherwise hold the music half-way up.
  fade.SetUpdate(true);
  fade.SetLink(source->gameObject());
  _cancelTweening = [fade]() mutable { fade.Kill(); };
}

void AudioSpeaker::Dispose() {
  CancelTween();
  engine::AudioSource* source = _source.Get();
  if (source == nullptr) return;
  // A fade cancelled halfway leaves a partial volume, which the next unfaded Play would keep.
  source->SetVolume(1.0f);
  source->loop = false;
  source->Stop();
  source->clip.reset();
}

bool AudioSpeaker::IsBusy() const {
  const engine::AudioSource* source = _source.Get();
  return source != nullptr && source->isPlaying();
}

}  // namespace game
