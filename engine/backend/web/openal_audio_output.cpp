#include "engine/backend/web/openal_audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace engine {

OpenAlAudioOutput::~OpenAlAudioOutput() {
  if (&AudioOutput::Current() == this) AudioOutput::Install(nullptr);
  if (context_ == nullptr) return;
  for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
  voices_.clear();
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioOutput::Open() {
  if (tried_) return;
  tried_ = true;
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    Log::Warning("No audio in this browser, the game plays silently");
    if (context != nullptr) alcDestroyContext(context);
    if (device != nullptr) alcCloseDevice(device);
    return;
  }
  device_ = device;
  context_ = context;
}

unsigned OpenAlAudioOutput::BufferFor(const AudioClipPtr& clip) {
  auto found = buffers_.find(clip.get());
  if (found != buffers_.end()) {
    if (found->second.clip.lock() == clip) return found->second.id;
    alDeleteBuffers(1, &found->second.id);  // the address now belongs to another clip
    buffers_.erase(found);
  }
  const std::vector<int16_t>& samples = clip->data();
  if (samples.empty() || (clip->channels() != 1 && clip->channels() != 2) || clip->frequency() <= 0) return 0;
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    Log::Warning("Cannot play sound " + clip->name());
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, id};
  return id;
}

void OpenAlAudioOutput::ForgetEnded() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      alDeleteSources(1, &it->second.source);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlAudioOutput::Start(uint64_t voice, const AudioClipPtr& clip, float startSeconds, bool loop, float gain,
                              float pitch) {
  if (context_ == nullptr || clip == nullptr) return;
  Stop(voice);
  ForgetEnded();
  const ALuint buffer = BufferFor(clip);
  if (buffer == 0) return;
  if (startSeconds >= clip->length() && !loop) return;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
  if (startSeconds > 0.0f) alSourcef(source, AL_SEC_OFFSET, startSeconds);
  if (!backgrounded_) alSourcePlay(source);
  voices_[voice] = Voice{source, clip.get(), false};
}

void OpenAlAudioOutput::Stop(uint64_t voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  alSourceStop(found->second.source);
  alDeleteSources(1, &found->second.source);
  voices_.erase(found);
}

void OpenAlAudioOutput::SetPaused(uint64_t voice, bool paused) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.paused = paused;
  if (paused) alSourcePause(found->second.source);
  else if (!backgrounded_) alSourcePlay(found->second.source);
}

void OpenAlAudioOutput::SetGain(uint64_t voice, float gain) {
  auto found = voices_.find(voice);
  if (found != voices_.end()) alSourcef(found->second.source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlAudioOutput::Refresh(const AudioClip& clip) {
  auto found = buffers_.find(&clip);
  if (found == buffers_.end()) return;
  const AudioClipPtr held = std::const_pointer_cast<AudioClip>(found->second.clip.lock());
  const ALuint old = found->second.id;
  buffers_.erase(found);
  const ALuint fresh = held != nullptr ? BufferFor(held) : 0;
  for (auto& [id, v] : voices_) {
    if (v.clip != &clip) continue;
    ALint state = AL_STOPPED;
    ALfloat at = 0.0f;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    alGetSourcef(v.source, AL_SEC_OFFSET, &at);
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(fresh));
    if (fresh == 0 || state == AL_STOPPED) continue;
    if (at < clip.length()) alSourcef(v.source, AL_SEC_OFFSET, at);
    alSourcePlay(v.source);
    if (state == AL_PAUSED) alSourcePause(v.source);
  }
  alDeleteBuffers(1, &old);
}

void OpenAlAudioOutput::PauseAll() {
  if (context_ == nullptr || backgrounded_) return;
  backgrounded_ = true;
  for (auto& [id, v] : voices_) alSourcePause(v.source);
}

void OpenAlAudioOutput::ResumeAll() {
  if (context_ == nullptr || !backgrounded_) return;
  backgrounded_ = false;
  for (auto& [id, v] : voices_) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // One that had ended before the page went away stays ended.
    if (!v.paused && state != AL_STOPPED) alSourcePlay(v.source);
  }
}

}  // namespace engine
