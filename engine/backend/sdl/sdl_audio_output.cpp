#include "engine/backend/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// Sounds this long, from a file, play from it (music); shorter ones are converted and held.
constexpr float kStreamSeconds = 5.0f;

// Maps gain to the mixer's 0..128 scale: 0.5 gives 64, 0.3 gives 38 (38.4 rounded), 1.7 gives 128.
// Negative gains have to become 0, because Mix_Volume takes a negative volume as a query and would
// change nothing.
int MixVolume(float gain) {
  return std::clamp(static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio device, the game plays silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("No audio device, the game plays silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  frequency_ = frequency;
  format_ = format;
  channels_ = channels;
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
  open_ = true;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (&AudioOutput::Current() == this) AudioOutput::Install(nullptr);
  if (!open_) return;
  EndStream();
  Mix_HaltChannel(-1);
  voices_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioOutput::Converted* SdlAudioOutput::ConvertedFor(const AudioClipPtr& clip) {
  auto found = clips_.find(clip.get());
  if (found != clips_.end() && found->second.clip.lock() == clip) return &found->second;
  // Sounds the game has let go of are let go here too, with any whose address is now another's.
  for (auto it = clips_.begin(); it != clips_.end();) {
    if (it->second.clip.expired() || it->first == clip.get()) it = clips_.erase(it);
    else ++it;
  }
  const std::vector<int16_t>& samples = clip->data();
  if (samples.empty() || clip->channels() <= 0 || clip->frequency() <= 0) return nullptr;
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                                               format_, static_cast<Uint8>(channels_), frequency_);
  if (stream == nullptr) {
    Log::Warning("Cannot convert sound " + clip->name() + ": " + SDL_GetError());
    return nullptr;
  }
  // Converted piece by piece into one buffer of the final size: a whole-clip conversion in
  // place needs a buffer many times the sound (a minute of music, tens of megabytes).
  std::vector<uint8_t> bytes;
  const size_t frameBytes = static_cast<size_t>(channels_) * (SDL_AUDIO_BITSIZE(format_) / 8);
  const auto inFrames = static_cast<uint64_t>(samples.size() / static_cast<size_t>(clip->channels()));
  const uint64_t outFrames = (inFrames * static_cast<uint64_t>(frequency_) + static_cast<uint64_t>(clip->frequency()) - 1) /
                             static_cast<uint64_t>(clip->frequency());
  bytes.reserve(static_cast<size_t>(outFrames + 64) * frameBytes);
  auto drain = [&] {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) return true;
    const size_t at = bytes.size();
    bytes.resize(at + static_cast<size_t>(available));
    const int got = SDL_AudioStreamGet(stream, bytes.data() + at, available);
    bytes.resize(at + static_cast<size_t>(std::max(got, 0)));
    return got >= 0;
  };
  constexpr size_t kPieceSamples = 16384;
  bool ok = true;
  for (size_t at = 0; ok && at < samples.size(); at += kPieceSamples) {
    const size_t count = std::min(kPieceSamples, samples.size() - at);
    ok = SDL_AudioStreamPut(stream, samples.data() + at, static_cast<int>(count * sizeof(int16_t))) == 0 && drain();
  }
  ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
  SDL_FreeAudioStream(stream);
  if (!ok || bytes.empty()) {
    Log::Warning("Cannot convert sound " + clip->name() + ": " + SDL_GetError());
    return nullptr;
  }
  if (bytes.capacity() > bytes.size() + bytes.size() / 16) bytes.shrink_to_fit();
  // The converted copy is what plays; a clip that can read its file again need not keep its own.
  if (clip->fromFile()) clip->UnloadAudioData();
  Converted converted;
  converted.clip = clip;
  converted.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return &clips_.emplace(clip.get(), std::move(converted)).first->second;
}

size_t SdlAudioOutput::convertedBytes() const {
  std::set<const std::vector<uint8_t>*> seen;
  size_t bytes = 0;
  auto count = [&](const Samples& samples) {
    if (samples != nullptr && seen.insert(samples.get()).second) bytes += samples->capacity();
  };
  for (const auto& [address, converted] : clips_) count(converted.bytes);
  for (const auto& [id, voice] : voices_) count(voice.samples);
  return bytes;
}

void SdlAudioOutput::EndStream() {
  if (stream_.music == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(stream_.music);
  stream_ = Stream{};
}

bool SdlAudioOutput::streamBusy() {
  // A stream that ended by itself leaves the music stream free.
  if (stream_.music != nullptr && Mix_PlayingMusic() == 0) EndStream();
  return stream_.music != nullptr;
}

bool SdlAudioOutput::StartStream(uint64_t voice, const AudioClipPtr& clip, float startSeconds, bool loop, float gain) {
  // The mixer seeks in a file by whole seconds: a sound from a later moment is converted.
  if (clip->length() < kStreamSeconds || !clip->fromFile() || (!loop && startSeconds > 0.0f) || streamBusy()) {
    return false;
  }
  Mix_Music* music = Mix_LoadMUS(clip->file().c_str());
  if (music == nullptr) return false;
  if (Mix_FadeInMusicPos(music, loop ? -1 : 0, 0, 0.0) != 0) {
    Mix_FreeMusic(music);
    return false;
  }
  Mix_VolumeMusic(MixVolume(gain));
  if (backgrounded_) Mix_PauseMusic();
  stream_.voice = voice;
  stream_.music = music;
  stream_.paused = false;
  return true;
}

// Returns null for a voice that is unknown or whose channel now belongs to another, dropping the
// stale entry in that case. A voice that ended while its channel stayed unused is still returned,
// which is why sounding() also asks the mixer.
SdlAudioOutput::Voice* SdlAudioOutput::Find(uint64_t voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return nullptr;
  const int channel = found->second.channel;
  // A voice that ended by itself may have handed its channel to another.
  if (channel < 0 || channelVoice_[static_cast<size_t>(channel)] != voice) {
    voices_.erase(found);
    return nullptr;
  }
  return &found->second;
}

void SdlAudioOutput::Start(uint64_t voice, const AudioClipPtr& clip, float startSeconds, bool loop, float gain,
                           float /*pitch: SDL_mixer plays at the recorded speed*/) {
  if (!open_ || clip == nullptr) return;
  Stop(voice);
  if (StartStream(voice, clip, startSeconds, loop, gain)) return;
  const Converted* converted = ConvertedFor(clip);
  if (converted == nullptr) return;
  const int frameBytes = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
  size_t offset = 0;
  if (startSeconds > 0.0f && !loop) {
    offset = static_cast<size_t>(startSeconds * static_cast<float>(frequency_)) * static_cast<size_t>(frameBytes);
    if (offset >= converted->bytes->size()) return;
  }
  auto chunk = std::make_unique<Mix_Chunk>();
  chunk->allocated = 0;
  chunk->abuf = const_cast<Uint8*>(converted->bytes->data()) + offset;
  chunk->alen = static_cast<Uint32>(converted->bytes->size() - offset);
  chunk->volume = MIX_MAX_VOLUME;
  // Voices that ended by themselves leave their channels free; their entries go now.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.paused && Mix_Playing(it->second.channel) == 0) it = voices_.erase(it);
    else ++it;
  }
  const int channel = Mix_PlayChannelTimed(-1, chunk.get(), loop ? -1 : 0, -1);
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return;  // every channel busy
  Mix_Volume(channel, MixVolume(gain));
  if (backgrounded_) Mix_Pause(channel);
  channelVoice_[static_cast<size_t>(channel)] = voice;
  Voice& entry = voices_[voice];
  entry.channel = channel;
  entry.chunk = std::move(chunk);
  entry.samples = converted->bytes;
  entry.paused = false;
}

bool SdlAudioOutput::sounding(uint64_t voice) {
  if (stream_.voice == voice && streamBusy()) return true;
  Voice* v = Find(voice);
  return v != nullptr && Mix_Playing(v->channel) != 0;
}

void SdlAudioOutput::Stop(uint64_t voice) {
  if (stream_.voice == voice && stream_.music != nullptr) {
    EndStream();
    return;
  }
  if (Voice* v = Find(voice)) {
    Mix_HaltChannel(v->channel);
    channelVoice_[static_cast<size_t>(v->channel)] = 0;
    voices_.erase(voice);
  }
}

void SdlAudioOutput::SetPaused(uint64_t voice, bool paused) {
  if (stream_.voice == voice && stream_.music != nullptr) {
    stream_.paused = paused;
    if (paused) Mix_PauseMusic();
    else if (!backgrounded_) Mix_ResumeMusic();
    return;
  }
  Voice* v = Find(voice);
  if (v == nullptr) return;
  v->paused = paused;
  if (paused) Mix_Pause(v->channel);
  else if (!backgrounded_) Mix_Resume(v->channel);
}

void SdlAudioOutput::SetGain(uint64_t voice, float gain) {
  if (stream_.voice == voice && stream_.music != nullptr) {
    Mix_VolumeMusic(MixVolume(gain));
    return;
  }
  if (Voice* v = Find(voice)) Mix_Volume(v->channel, MixVolume(gain));
}

void SdlAudioOutput::PauseAll() {
  if (!open_ || backgrounded_) return;
  backgrounded_ = true;
  Mix_Pause(-1);
  if (stream_.music != nullptr) Mix_PauseMusic();
}

void SdlAudioOutput::ResumeAll() {
  if (!open_ || !backgrounded_) return;
  backgrounded_ = false;
  if (stream_.music != nullptr && !stream_.paused) Mix_ResumeMusic();
  for (auto& [id, v] : voices_) {
    if (!v.paused && channelVoice_[static_cast<size_t>(v.channel)] == id) Mix_Resume(v.channel);
  }
}

}  // namespace engine
