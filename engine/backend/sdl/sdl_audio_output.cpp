#include "engine/backend/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// SDL_mixer and the codec libraries behind it are loaded when sound is first wanted, not with
// the program: a headless run never pays for them.
struct Mixer {
  void* library = nullptr;
  int (*OpenAudio)(int, Uint16, int, int) = nullptr;
  int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
  int (*AllocateChannels)(int) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*HaltChannel)(int) = nullptr;
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
  int (*Volume)(int, int) = nullptr;
  void (*Pause)(int) = nullptr;
  void (*Resume)(int) = nullptr;
  int (*Playing)(int) = nullptr;

  template <class F>
  bool Find(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
  }
  bool Load(std::string& error) {
    if (library != nullptr) return true;
    library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      error = why != nullptr ? why : "SDL_mixer is missing";
      return false;
    }
    if (Find(OpenAudio, "Mix_OpenAudio") && Find(QuerySpec, "Mix_QuerySpec") &&
        Find(AllocateChannels, "Mix_AllocateChannels") && Find(CloseAudio, "Mix_CloseAudio") &&
        Find(HaltChannel, "Mix_HaltChannel") && Find(PlayChannelTimed, "Mix_PlayChannelTimed") &&
        Find(Volume, "Mix_Volume") && Find(Pause, "Mix_Pause") && Find(Resume, "Mix_Resume") &&
        Find(Playing, "Mix_Playing")) {
      return true;
    }
    error = "SDL_mixer lacks a function this game uses";
    dlclose(library);
    library = nullptr;
    return false;
  }
};

Mixer& Mix() {
  static Mixer mixer;
  return mixer;
}

int MixVolume(float gain) {
  return std::clamp(static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio device, the game plays silently: ") + SDL_GetError());
    return;
  }
  std::string why;
  if (!Mix().Load(why)) {
    Log::Warning("No sound mixer, the game plays silently: " + why);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (Mix().OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("No audio device, the game plays silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix().QuerySpec(&frequency, &format, &channels);
  frequency_ = frequency;
  format_ = format;
  channels_ = channels;
  Mix().AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
  open_ = true;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (&AudioOutput::Current() == this) AudioOutput::Install(nullptr);
  if (!open_) return;
  Mix().HaltChannel(-1);
  voices_.clear();
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioOutput::Converted* SdlAudioOutput::ConvertedFor(const AudioClipPtr& clip) {
  auto found = clips_.find(clip.get());
  if (found != clips_.end()) {
    if (found->second.clip.lock() == clip) return &found->second;
    clips_.erase(found);  // the address now belongs to another clip
  }
  const std::vector<int16_t>& samples = clip->data();
  if (samples.empty() || clip->channels() <= 0 || clip->frequency() <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    Log::Warning("Cannot convert sound " + clip->name() + ": " + SDL_GetError());
    return nullptr;
  }
  Converted converted;
  converted.clip = clip;
  const size_t bytes = samples.size() * sizeof(int16_t);
  converted.bytes.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted.bytes.data(), samples.data(), bytes);
  if (cvt.needed != 0) {
    cvt.buf = converted.bytes.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("Cannot convert sound " + clip->name() + ": " + SDL_GetError());
      return nullptr;
    }
    // The conversion wants room for its largest step (len_mult, some twenty times the clip for
    // the music); only the result is kept.
    converted.bytes.resize(static_cast<size_t>(cvt.len_cvt));
    converted.bytes.shrink_to_fit();
  }
  return &clips_.emplace(clip.get(), std::move(converted)).first->second;
}

size_t SdlAudioOutput::convertedBytes() const {
  size_t held = 0;
  for (const auto& [clip, converted] : clips_) held += converted.bytes.capacity();
  return held;
}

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
  const Converted* converted = ConvertedFor(clip);
  if (converted == nullptr) return;
  const int frameBytes = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
  size_t offset = 0;
  if (startSeconds > 0.0f && !loop) {
    offset = static_cast<size_t>(startSeconds * static_cast<float>(frequency_)) * static_cast<size_t>(frameBytes);
    if (offset >= converted->bytes.size()) return;
  }
  auto chunk = std::make_unique<Mix_Chunk>();
  chunk->allocated = 0;
  chunk->abuf = const_cast<Uint8*>(converted->bytes.data()) + offset;
  chunk->alen = static_cast<Uint32>(converted->bytes.size() - offset);
  chunk->volume = MIX_MAX_VOLUME;
  // Voices that ended by themselves leave their channels free; their entries go now.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.paused && Mix().Playing(it->second.channel) == 0) it = voices_.erase(it);
    else ++it;
  }
  const int channel = Mix().PlayChannelTimed(-1, chunk.get(), loop ? -1 : 0, -1);
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return;  // every channel busy
  Mix().Volume(channel, MixVolume(gain));
  if (backgrounded_) Mix().Pause(channel);
  channelVoice_[static_cast<size_t>(channel)] = voice;
  Voice& entry = voices_[voice];
  entry.channel = channel;
  entry.chunk = std::move(chunk);
  entry.paused = false;
}

bool SdlAudioOutput::sounding(uint64_t voice) {
  Voice* v = Find(voice);
  return v != nullptr && Mix().Playing(v->channel) != 0;
}

void SdlAudioOutput::Stop(uint64_t voice) {
  if (Voice* v = Find(voice)) {
    Mix().HaltChannel(v->channel);
    channelVoice_[static_cast<size_t>(v->channel)] = 0;
    voices_.erase(voice);
  }
}

void SdlAudioOutput::SetPaused(uint64_t voice, bool paused) {
  Voice* v = Find(voice);
  if (v == nullptr) return;
  v->paused = paused;
  if (paused) Mix().Pause(v->channel);
  else if (!backgrounded_) Mix().Resume(v->channel);
}

void SdlAudioOutput::SetGain(uint64_t voice, float gain) {
  if (Voice* v = Find(voice)) Mix().Volume(v->channel, MixVolume(gain));
}

void SdlAudioOutput::PauseAll() {
  if (!open_ || backgrounded_) return;
  backgrounded_ = true;
  Mix().Pause(-1);
}

void SdlAudioOutput::ResumeAll() {
  if (!open_ || !backgrounded_) return;
  backgrounded_ = false;
  for (auto& [id, v] : voices_) {
    if (!v.paused && channelVoice_[static_cast<size_t>(v.channel)] == id) Mix().Resume(v.channel);
  }
}

}  // namespace engine
