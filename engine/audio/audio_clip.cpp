#include "engine/audio/audio_clip.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Built on first use, so it exists even for a caller that runs during static initialisation.
// std::less<> lets Load search with a string_view without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Registry() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;
  return clips;
}
std::string g_root;

// Assembled byte by byte, so the result does not depend on the machine's byte order or on the
// alignment of p.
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

// Gives the loaders a null clip and the reason in one return statement; callers that pass no error
// string are allowed for here.
AudioClipPtr Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return nullptr;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr uint32_t kMaxFrequency = 384000;

// Integer formats wider than 16 bits keep their top two bytes and lose the rest without rounding:
// the 24-bit bytes 56 34 12 (hex) become 0x1234.
int16_t ToInt16(const unsigned char* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    uint32_t raw = ReadU32(p);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    // NaN fails both comparisons of the clamp below and would reach the integer conversion, which
    // is undefined for it.
    if (!(f == f)) f = 0.0f;  // NaN
    // Clamped first because a value outside the int16_t range cannot be converted: 1.5 gives
    // 32767, and -1.0 gives -32767.
    f = f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f);
    return static_cast<int16_t>(f * 32767.0f);
  }
  switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512.
    case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
    case 16: return static_cast<int16_t>(ReadU16(p));
    case 24: return static_cast<int16_t>(p[1] | p[2] << 8);
    default: return static_cast<int16_t>(p[2] | p[3] << 8);
  }
}

struct WavLayout {
  uint16_t format = 0;
  uint16_t channels = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
  uint32_t frequency = 0;
  uint64_t dataOffset = 0;
  uint64_t dataSize = 0;
};

// Walks the chunks of a WAV file of `size` bytes; `readAt(offset, n, out)` fills `n` bytes and
// says whether it could. Returns why the file is not a sound we can read, or nullptr. Only the
// headers are read, never the samples.
template <class ReadAt>
const char* ScanWav(uint64_t size, ReadAt&& readAt, WavLayout& layout) {
  unsigned char head[12];
  // The size test comes first because Parse's reader copies without a bounds check; ScanWav must
  // prove each range lies inside the file before it calls readAt.
  if (size < 12 || !readAt(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    return "not a RIFF/WAVE file";
  }
  // The RIFF size is often wrong in the wild; the chunks are checked against the real size.
  bool haveFormat = false, haveData = false;
  uint64_t pos = 12;
  while (pos + 8 <= size) {
    unsigned char chunk[8];
    if (!readAt(pos, 8, chunk)) return "cannot read the file";
    const uint32_t chunkSize = ReadU32(chunk + 4);
    pos += 8;
    // pos is at most size here, so the subtraction cannot wrap. This test also bounds the format
    // read below and the data range that Decode later walks.
    if (chunkSize > size - pos) return "chunk runs past the end of the file";
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return "format chunk too short";
      // 26 bytes reach just past the first two bytes of the extensible header's sub-format, which
      // hold the real format code at offset 24. A plain 16-byte chunk fills only the first part,
      // hence `wanted`.
      unsigned char body[26];
      const size_t wanted = chunkSize < sizeof body ? chunkSize : sizeof body;
      if (!readAt(pos, wanted, body)) return "cannot read the file";
      layout.format = ReadU16(body);
      layout.channels = ReadU16(body + 2);
      layout.frequency = ReadU32(body + 4);
      layout.blockAlign = ReadU16(body + 12);
      layout.bits = ReadU16(body + 14);
      if (layout.format == kFormatExtensible) {
        if (chunkSize < 26) return "extensible format chunk too short";
        layout.format = ReadU16(body + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      layout.dataOffset = pos;
      layout.dataSize = chunkSize;
      haveData = true;
    }
    // A 5-byte chunk moves pos by 6. If the last chunk is odd and has no pad byte, pos ends one
    // past size, which simply ends the loop.
    pos += chunkSize + (chunkSize & 1u);  // chunks are word aligned
  }

  // Judged after the walk, because the data chunk may come before the format chunk. When a kind of
  // chunk is repeated, the last one counts.
  if (!haveFormat) return "no format chunk";
  if (!haveData) return "no data chunk";
  const uint16_t format = layout.format, bits = layout.bits, channels = layout.channels;
  if (format != kFormatPcm && format != kFormatFloat) return "unsupported sample format";
  if (format == kFormatFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
    return "unsupported sample size";
  }
  if (channels == 0 || channels > kMaxChannels) return "bad channel count";
  if (layout.frequency == 0 || layout.frequency > kMaxFrequency) return "bad sample rate";
  // Channels and bits are known to be non-zero by now, so this also guarantees a non-zero
  // blockAlign, by which Decode and Load divide. 24-bit stereo must have 2 * 3 = 6.
  if (layout.blockAlign != channels * (bits / 8)) return "bad block size";
  return nullptr;
}

// 16-bit PCM on a little-endian machine: the file's bytes are already our samples.
bool IsNative16(const WavLayout& layout) {
  return std::endian::native == std::endian::little && layout.format == kFormatPcm && layout.bits == 16;
}

// Only whole frames; the sample count comes from the bytes present, never from a header.
std::vector<int16_t> Decode(const unsigned char* data, uint64_t dataSize, const WavLayout& layout) {
  // Trailing bytes that do not fill a frame are dropped: 10 bytes with a blockAlign of 4 give 2
  // frames.
  const size_t frames = static_cast<size_t>(dataSize / layout.blockAlign);
  std::vector<int16_t> samples(frames * layout.channels);
  if (IsNative16(layout)) {
    // The data() of an empty vector may be null, which memcpy does not accept even for zero bytes.
    if (!samples.empty()) std::memcpy(samples.data(), data, samples.size() * sizeof(int16_t));
    return samples;
  }
  const int bytesPerSample = layout.bits / 8;
  size_t i = 0;
  for (size_t f = 0; f < frames; ++f) {
    const unsigned char* frame = data + f * layout.blockAlign;
    for (int c = 0; c < layout.channels; ++c) samples[i++] = ToInt16(frame + c * bytesPerSample, layout.format, layout.bits);
  }
  return samples;
}

}  // namespace

// A channel count below 1 is taken as 1, which also keeps the frame division from dividing by
// zero. The frames are counted before `samples` is moved from, since frames_ is declared ahead of
// data_.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency),
      frames_(static_cast<int64_t>(samples.size()) / (channels > 0 ? channels : 1)),
      data_(std::move(samples)) {}

void AudioClip::ReplaceSamples(int channels, int frequency, std::vector<int16_t> samples) {
  channels_ = channels > 0 ? channels : 1;
  frequency_ = frequency;
  frames_ = static_cast<int64_t>(samples.size()) / channels_;
  data_ = std::move(samples);
  source_.reset();
}

// frames_ stays as it was, so an empty data_ with frames_ above 0 is what marks a clip as
// unloaded. clear() alone would keep the capacity.
void AudioClip::UnloadAudioData() {
  data_.clear();
  data_.shrink_to_fit();
}

// The reference is to data_ itself, so a later UnloadAudioData empties what the caller holds.
const std::vector<int16_t>& AudioClip::data() const {
  if (data_.empty() && frames_ > 0 && source_ != nullptr) ReadSamples();
  return data_;
}

void AudioClip::ReadSamples() const {
  const FileSamples& source = *source_;
  std::ifstream in(source.file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(source.offset));
  // The frequency stays 0 here, as decoding does not use it.
  const WavLayout layout{source.format, static_cast<uint16_t>(channels_), source.blockAlign, source.bits};
  if (in && IsNative16(layout)) {
    // The file's bytes are the samples: read them in place.
    data_.resize(static_cast<size_t>(source.bytes / source.blockAlign) * layout.channels);
    in.read(reinterpret_cast<char*>(data_.data()), static_cast<std::streamsize>(data_.size() * sizeof(int16_t)));
  } else if (in) {
    std::string bytes(static_cast<size_t>(source.bytes), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in) data_ = Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), layout);
  }
  // The stream state has to be tested as well as the size: the in-place path sizes data_ before
  // reading, so a short read still leaves the expected count.
  if (!in || static_cast<int64_t>(data_.size()) != frames_ * channels_) {
    // Changed since it was loaded: better silence than a torn sound, and one warning only.
    Log::Warning("Bad audio file " + source.file + ": the samples cannot be read any more");
    data_.clear();
    data_.shrink_to_fit();
    // Without a source, data() stops trying and returns the empty vector from then on. `source`
    // refers into this object, so it must not be used after the reset.
    source_.reset();
  }
}

// The clip owns decoded samples and has no source file, so `bytes` need not outlive the call.
AudioClipPtr AudioClip::Parse(std::string_view bytes, std::string name, std::string* error) {
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
  WavLayout layout;
  const char* why = ScanWav(bytes.size(), [base](uint64_t offset, size_t n, unsigned char* out) {
    std::memcpy(out, base + offset, n);
    return true;
  }, layout);
  if (why != nullptr) return Fail(error, why);
  return std::make_shared<AudioClip>(std::move(name), layout.channels, static_cast<int>(layout.frequency),
                                     Decode(base + layout.dataOffset, layout.dataSize, layout));
}

std::string AudioClip::EncodeWav() const {
  std::string out;
  uint32_t dataBytes = static_cast<uint32_t>(data_.size() * 2);
  out.append("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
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

// Clips read from a file are not added to the registry, so each such call opens the file again and
// returns a separate clip.
AudioClipPtr AudioClip::Load(std::string_view resourcePath, std::string* error) {
  auto& registry = Registry();
  if (auto it = registry.find(resourcePath); it != registry.end()) return it->second;
  std::string file = resourcesRoot() + "/" + std::string(resourcePath) + ".wav";
  // Opened at the end so that tellg gives the file size, against which ScanWav checks the chunks.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return Fail(error, "no file " + file);
  const auto size = static_cast<uint64_t>(in.tellg());
  WavLayout layout;
  const char* why = ScanWav(size, [&in](uint64_t offset, size_t n, unsigned char* out) {
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
  }, layout);
  // A file that is there but unreadable is a content fault worth seeing in the log.
  if (why != nullptr) {
    Log::Warning("Bad audio file " + file + ": " + why);
    return Fail(error, file + ": " + why);
  }
  size_t slash = resourcePath.find_last_of('/');
  std::string name(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
  auto clip = std::make_shared<AudioClip>(std::move(name), layout.channels, static_cast<int>(layout.frequency),
                                          std::vector<int16_t>());
  // The constructor counted 0 frames from the empty vector. The header's count replaces it, so
  // length() works before any sample is read.
  clip->frames_ = static_cast<int64_t>(layout.dataSize / layout.blockAlign);
  auto source = std::make_shared<FileSamples>();
  source->file = std::move(file);
  source->offset = layout.dataOffset;
  // Cut to whole frames, so that what ReadSamples decodes matches frames_ * channels_.
  source->bytes = static_cast<uint64_t>(clip->frames_) * layout.blockAlign;
  source->format = layout.format;
  source->bits = layout.bits;
  source->blockAlign = layout.blockAlign;
  clip->source_ = std::move(source);
  return clip;
}

// Replaces a clip already registered under the same path.
void AudioClip::Register(std::string resourcePath, AudioClipPtr clip) { Registry()[std::move(resourcePath)] = std::move(clip); }
void AudioClip::ClearRegistered() { Registry().clear(); }

void AudioClip::SetResourcesRoot(std::string root) { g_root = std::move(root); }
std::string AudioClip::resourcesRoot() {
  return !g_root.empty() ? g_root : Application::streamingAssetsPath() + "/Resources";
}

}  // namespace engine
