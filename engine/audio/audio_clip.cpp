#include "engine/audio/audio_clip.h"

#include <cstring>
#include <map>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Registry() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;
  return clips;
}
std::string g_root;

uint32_t ReadU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

AudioClipPtr Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return nullptr;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr uint32_t kMaxFrequency = 384000;

int16_t ToInt16(const unsigned char* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    uint32_t raw = ReadU32(p);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    if (!(f == f)) f = 0.0f;  // NaN
    f = f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f);
    return static_cast<int16_t>(f * 32767.0f);
  }
  switch (bits) {
    case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
    case 16: return static_cast<int16_t>(ReadU16(p));
    case 24: return static_cast<int16_t>(p[1] | p[2] << 8);
    default: return static_cast<int16_t>(p[2] | p[3] << 8);
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency),
      frames_(static_cast<int64_t>(samples.size()) / (channels > 0 ? channels : 1)),
      data_(std::move(samples)) {}

void AudioClip::UnloadAudioData() {
  data_.clear();
  data_.shrink_to_fit();
}

AudioClipPtr AudioClip::Parse(std::string_view bytes, std::string name, std::string* error) {
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0) {
    return Fail(error, "not a RIFF/WAVE file");
  }
  // The RIFF size is often wrong in the wild; the chunks are checked against the real size.
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t frequency = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;

  size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* id = base + pos;
    uint32_t chunkSize = ReadU32(base + pos + 4);
    pos += 8;
    if (chunkSize > size - pos) return Fail(error, "chunk runs past the end of the file");
    const unsigned char* body = base + pos;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (chunkSize < 16) return Fail(error, "format chunk too short");
      format = ReadU16(body);
      channels = ReadU16(body + 2);
      frequency = ReadU32(body + 4);
      blockAlign = ReadU16(body + 12);
      bits = ReadU16(body + 14);
      if (format == kFormatExtensible) {
        if (chunkSize < 26) return Fail(error, "extensible format chunk too short");
        format = ReadU16(body + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      data = body;
      dataSize = chunkSize;
    }
    pos += chunkSize + (chunkSize & 1u);  // chunks are word aligned
  }

  if (!haveFormat) return Fail(error, "no format chunk");
  if (data == nullptr) return Fail(error, "no data chunk");
  if (format != kFormatPcm && format != kFormatFloat) return Fail(error, "unsupported sample format");
  if (format == kFormatFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
    return Fail(error, "unsupported sample size");
  }
  if (channels == 0 || channels > kMaxChannels) return Fail(error, "bad channel count");
  if (frequency == 0 || frequency > kMaxFrequency) return Fail(error, "bad sample rate");
  if (blockAlign != channels * (bits / 8)) return Fail(error, "bad block size");

  // Only whole frames; the sample count comes from the bytes present, never from a header.
  size_t frames = dataSize / blockAlign;
  std::vector<int16_t> samples;
  samples.reserve(frames * channels);
  const int bytesPerSample = bits / 8;
  for (size_t f = 0; f < frames; ++f) {
    const unsigned char* frame = data + f * blockAlign;
    for (int c = 0; c < channels; ++c) samples.push_back(ToInt16(frame + c * bytesPerSample, format, bits));
  }
  return std::make_shared<AudioClip>(std::move(name), channels, static_cast<int>(frequency), std::move(samples));
}

std::string AudioClip::EncodeWav() const {
  std::string out;
  uint32_t dataBytes = static_cast<uint32_t>(data_.size() * 2);
  out.append("RIFF");
  PutU32(out, 36 + dataBytes);
  out.append("WAVEfmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<uint16_t>(channels_));
  PutU32(out, static_cast<uint32_t>(frequency_));
  PutU32(out, static_cast<uint32_t>(frequency_ * channels_ * 2));
  PutU16(out, static_cast<uint16_t>(channels_ * 2));
  PutU16(out, 16);
  out.append("data");
  PutU32(out, dataBytes);
  for (int16_t s : data_) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

AudioClipPtr AudioClip::Load(std::string_view resourcePath, std::string* error) {
  auto& registry = Registry();
  if (auto it = registry.find(resourcePath); it != registry.end()) return it->second;
  std::string file = resourcesRoot() + "/" + std::string(resourcePath) + ".wav";
  std::optional<std::string> bytes = ReadFile(file);
  if (!bytes) return Fail(error, "no file " + file);
  size_t slash = resourcePath.find_last_of('/');
  std::string name(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
  std::string why;
  AudioClipPtr clip = Parse(*bytes, std::move(name), &why);
  // A file that is there but unreadable is a content fault worth seeing in the log.
  if (!clip) {
    Log::Warning("Bad audio file " + file + ": " + why);
    return Fail(error, file + ": " + why);
  }
  return clip;
}

void AudioClip::Register(std::string resourcePath, AudioClipPtr clip) { Registry()[std::move(resourcePath)] = std::move(clip); }
void AudioClip::ClearRegistered() { Registry().clear(); }

void AudioClip::SetResourcesRoot(std::string root) { g_root = std::move(root); }
std::string AudioClip::resourcesRoot() {
  return !g_root.empty() ? g_root : Application::streamingAssetsPath() + "/Resources";
}

}  // namespace engine
