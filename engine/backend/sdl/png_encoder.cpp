#include "engine/backend/sdl/png_encoder.h"

#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Code {
  uint32_t bits = 0;  // ready to write, least significant bit first
  int length = 0;
};

uint32_t Reversed(uint32_t code, int length) {
  uint32_t r = 0;
  for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
  return r;
}

// The fixed codes of deflate, with the extra bits of every match length folded in.
struct FixedCodes {
  Code literal[256];
  Code end;
  Code length[259];  // by match length 3..258

  FixedCodes() {
    for (uint32_t v = 0; v < 256; ++v) {
      literal[v] = v < 144 ? Code{Reversed(0x30 + v, 8), 8} : Code{Reversed(0x190 + v - 144, 9), 9};
    }
    end = {0, 7};
    static const int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int len = 3; len <= 258; ++len) {
      int k = 28;
      while (kBase[k] > len) --k;
      const uint32_t symbol = 257 + static_cast<uint32_t>(k);
      // Symbols 257-279 have 7-bit codes, 280-287 8-bit ones.
      const Code c = symbol < 280 ? Code{Reversed(symbol - 256, 7), 7} : Code{Reversed(0xC0 + symbol - 280, 8), 8};
      length[len] = {c.bits | (static_cast<uint32_t>(len - kBase[k]) << c.length), c.length + kExtra[k]};
    }
  }

  static Code Distance(int distance) {
    static const int kBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                  193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int k = 29;
    while (kBase[k] > distance) --k;
    const int extra = k < 4 ? 0 : k / 2 - 1;
    return {Reversed(static_cast<uint32_t>(k), 5) | (static_cast<uint32_t>(distance - kBase[k]) << 5), 5 + extra};
  }
};

const FixedCodes& Codes() {
  static const FixedCodes codes;
  return codes;
}

class BitWriter {
 public:
  explicit BitWriter(std::vector<unsigned char>& out) : out_(out), start_(out.size()), at_(out.size()) {}

  // Room for `bytes` more whole bytes before the next Reserve.
  void Reserve(size_t bytes) {
    if (out_.size() < at_ + bytes + 8) out_.resize((at_ + bytes + 8) * 3 / 2);
  }
  // `length` <= 32.
  void Put(uint32_t bits, int length) {
    pending_ |= static_cast<uint64_t>(bits) << count_;
    count_ += length;
    if (count_ >= 32) {
      const auto word = static_cast<uint32_t>(pending_);
      unsigned char* p = out_.data() + at_;
      p[0] = static_cast<unsigned char>(word), p[1] = static_cast<unsigned char>(word >> 8);
      p[2] = static_cast<unsigned char>(word >> 16), p[3] = static_cast<unsigned char>(word >> 24);
      at_ += 4;
      pending_ >>= 32;
      count_ -= 32;
    }
  }
  // Bits written so far.
  uint64_t bits() const { return static_cast<uint64_t>(at_ - start_) * 8 + static_cast<uint64_t>(count_); }
  // Appends the first `bits` bits of another writer's bytes.
  void Append(const unsigned char* from, uint64_t bits) {
    Reserve(static_cast<size_t>(bits / 8) + 8);
    for (; bits >= 32; bits -= 32, from += 4) {
      Put(uint32_t{from[0]} | (uint32_t{from[1]} << 8) | (uint32_t{from[2]} << 16) | (uint32_t{from[3]} << 24), 32);
    }
    for (; bits > 0; ++from) {
      const int n = bits < 8 ? static_cast<int>(bits) : 8;
      Put(*from & ((1u << n) - 1u), n);
      bits -= static_cast<uint64_t>(n);
    }
  }
  // Pads to a whole byte and gives the end of what was written.
  size_t Finish() {
    Reserve(8);
    while (count_ > 0) {
      out_[at_++] = static_cast<unsigned char>(pending_);
      pending_ >>= 8;
      count_ -= 8;
    }
    count_ = 0;
    return at_;
  }

 private:
  std::vector<unsigned char>& out_;
  size_t start_;
  size_t at_;
  uint64_t pending_ = 0;
  int count_ = 0;
};

void PutBig32(unsigned char* at, uint32_t v) {
  at[0] = static_cast<unsigned char>(v >> 24);
  at[1] = static_cast<unsigned char>(v >> 16);
  at[2] = static_cast<unsigned char>(v >> 8);
  at[3] = static_cast<unsigned char>(v);
}

// Appends a chunk whose data already sits at `dataAt` (after room left for its length and type).
void CloseChunk(std::vector<unsigned char>& png, size_t chunkAt, const char* type) {
  const size_t size = png.size() - chunkAt - 8;
  PutBig32(png.data() + chunkAt, static_cast<uint32_t>(size));
  std::memcpy(png.data() + chunkAt + 4, type, 4);
  const uLong crc = crc32(0L, png.data() + chunkAt + 4, static_cast<uInt>(size + 4));
  png.resize(png.size() + 4);
  PutBig32(png.data() + png.size() - 4, static_cast<uint32_t>(crc));
}

size_t OpenChunk(std::vector<unsigned char>& png) {
  const size_t at = png.size();
  png.resize(at + 8);
  return at;
}

constexpr uint32_t kAdlerBase = 65521;
// Pixels per checksum slice, so that its sums stay inside 32 bits: the weighted one grows by
// at most 2047 * 765 per pixel.
constexpr int kAdlerSlice = 2048;
// Pixels in a run from the left that make a look at the row above not worth it.
constexpr int kLongRun = 8;
// Pictures are packed in bands of at least this many pixels, each on a thread of its own.
constexpr int64_t kBandPixels = 128 * 1024;
constexpr int kMostBands = 4;

// Runs are most of a screen (a row is mostly the row above, the rest mostly runs from the
// left), so they are measured four pixels at a time where the processor can.
#if defined(__SSE2__)
// Index of the first of four lanes whose bytes did not all compare equal; 4 when all did.
inline int FirstDifferent(__m128i equal) {
  const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(equal));
  return same == 0xFFFFu ? 4 : __builtin_ctz(~same) / 4;
}
#endif

// Pixels from `x` on, before `w`, that are `p` under `mask`.
inline int RunOf(const uint32_t* row, int x, int w, uint32_t p, uint32_t mask) {
  int n = 0;
#if defined(__SSE2__)
  const __m128i m = _mm_set1_epi32(static_cast<int>(mask)), want = _mm_set1_epi32(static_cast<int>(p));
  for (; x + n + 4 <= w; n += 4) {
    const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + n)), m);
    const int same = FirstDifferent(_mm_cmpeq_epi32(four, want));
    if (same < 4) return n + same;
  }
#endif
  while (x + n < w && (row[x + n] & mask) == p) ++n;
  return n;
}

// Pixels from `x` on, before `w`, that are the pixel above under `mask`.
inline int SameAsAbove(const uint32_t* row, const uint32_t* above, int x, int w, uint32_t mask) {
  int n = 0;
#if defined(__SSE2__)
  const __m128i m = _mm_set1_epi32(static_cast<int>(mask)), zero = _mm_setzero_si128();
  for (; x + n + 4 <= w; n += 4) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + n));
    const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x + n));
    const int same = FirstDifferent(_mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(here, up), m), zero));
    if (same < 4) return n + same;
  }
#endif
  while (x + n < w && ((row[x + n] ^ above[x + n]) & mask) == 0) ++n;
  return n;
}

// Rows [from, to) of the picture as fixed deflate codes into `out`; gives the checksum of their
// bytes as if they were all there is.
uint32_t EncodeRows(const SDL_Surface& surface, int from, int to, BitWriter& out) {
  const int w = surface.w;
  const SDL_PixelFormat& f = *surface.format;
  const uint32_t rgbMask = f.Rmask | f.Gmask | f.Bmask;
  const int rs = f.Rshift, gs = f.Gshift, bs = f.Bshift;
  const FixedCodes& codes = Codes();
  // The rows go in unfiltered, so that a pixel equal to its left neighbour is a match three
  // bytes back and one equal to the pixel above is a match one row back.
  const int rowBytes = 1 + 3 * w;
  const bool fromAbove = rowBytes <= 32768;
  const Code fromLeft = FixedCodes::Distance(3);
  const Code upward = fromAbove ? FixedCodes::Distance(rowBytes) : Code{};
  auto match = [&](BitWriter& out, int pixels, const Code& distance) {
    constexpr int kMost = 258 / 3;  // pixels in the longest match
    for (; pixels > 0; pixels -= kMost) {
      const Code& length = codes.length[3 * (pixels < kMost ? pixels : kMost)];
      out.Put(length.bits | (distance.bits << length.length), length.length + distance.length);
    }
  };

  uint64_t adlerA = 1, adlerB = 0;
  {
    const auto* base = static_cast<const unsigned char*>(surface.pixels);
    const uint32_t* above = nullptr;
    if (fromAbove && from > 0) {
      above = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(from - 1) * surface.pitch);
    }
    for (int y = from; y < to; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface.pitch);
      // At worst every pixel is three 9-bit literals.
      out.Reserve(static_cast<size_t>(w) * 27 / 8 + 16);
      out.Put(codes.literal[0].bits, codes.literal[0].length);  // filter: none
      adlerB += adlerA;
      int x = 0;
      while (x < w) {
        const uint32_t p = row[x] & rgbMask;
        int left = 0, up = 0;
        if (x > 0 && p == (row[x - 1] & rgbMask)) {
          left = 1 + RunOf(row, x + 1, w, p, rgbMask);
        }
        // A long run from the left is as good as it gets; only a short one is worth
        // measuring against the row above.
        if (left < kLongRun && above != nullptr && p == (above[x] & rgbMask)) {
          up = 1 + SameAsAbove(row, above, x + 1, w, rgbMask);
        }
        if (left == 0 && up == 0) {
          const Code& r = codes.literal[(p >> rs) & 0xFF];
          const Code& g = codes.literal[(p >> gs) & 0xFF];
          const Code& b = codes.literal[(p >> bs) & 0xFF];
          out.Put(r.bits | (g.bits << r.length) | (b.bits << (r.length + g.length)), r.length + g.length + b.length);
          ++x;
          continue;
        }
        if (left >= up) {
          match(out, left, fromLeft);
          x += left;
        } else {
          match(out, up, upward);
          x += up;
        }
      }
      // The checksum of the row's bytes in one go: over n pixels (r, g, b), A grows by the sum
      // of all bytes and B by 3n A + 3n S - 3 sum(j s_j) - sum(g_j + 2 b_j), with s_j = r + g + b
      // of pixel j: sums that vectorise.
      for (int at = 0; at < w; at += kAdlerSlice) {
        const int n = std::min(w - at, kAdlerSlice);
        uint32_t sum = 0, weighted = 0, tail = 0;
        for (int j = 0; j < n; ++j) {
          const uint32_t px = row[at + j];
          const uint32_t r = (px >> rs) & 0xFF, g = (px >> gs) & 0xFF, b = (px >> bs) & 0xFF;
          const uint32_t s = r + g + b;
          sum += s;
          weighted += static_cast<uint32_t>(j) * s;
          tail += g + 2 * b;
        }
        const uint64_t bytes = 3 * static_cast<uint64_t>(n);
        adlerB = (adlerB + bytes * adlerA + bytes * sum - 3 * uint64_t{weighted} - tail) % kAdlerBase;
        adlerA = (adlerA + sum) % kAdlerBase;
      }
      if (fromAbove) above = row;
    }
  }
  return static_cast<uint32_t>((adlerB << 16) | adlerA);
}

}  // namespace

bool EncodePng(const SDL_Surface& surface, std::vector<unsigned char>& png) {
  png.clear();
  if (surface.format == nullptr || surface.format->BytesPerPixel != 4 || surface.w <= 0 || surface.h <= 0 ||
      surface.pixels == nullptr) {
    return false;
  }
  const int w = surface.w, h = surface.h;

  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.assign(kSignature, kSignature + 8);
  size_t chunk = OpenChunk(png);
  png.resize(png.size() + 13);
  unsigned char* header = png.data() + chunk + 8;
  PutBig32(header, static_cast<uint32_t>(w));
  PutBig32(header + 4, static_cast<uint32_t>(h));
  const unsigned char rest[5] = {8, 2, 0, 0, 0};  // 8-bit RGB, deflate, filter method 0, no interlace
  std::memcpy(header + 8, rest, 5);
  CloseChunk(png, chunk, "IHDR");

  chunk = OpenChunk(png);
  png.push_back(0x78);  // deflate with a 32 KB window,
  png.push_back(0x01);  // packed the fastest way
  const int rowBytes = 1 + 3 * w;
  // A screen packs in a few bands side by side; the codes just follow each other, so the bytes
  // are the same as packed in one go.
  const int bands = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(w) * h / kBandPixels, 1,
                                                         std::min(kMostBands, h)));
  auto firstRow = [&](int band) { return static_cast<int>(static_cast<int64_t>(h) * band / bands); };
  struct Band {
    std::vector<unsigned char> bytes;
    uint64_t bits = 0;
    uint32_t sum = 1;
    std::thread packer;
  };
  Band later[kMostBands];
  auto pack = [&](int band) {
    Band& into = later[band];
    BitWriter part(into.bytes);
    into.sum = EncodeRows(surface, firstRow(band), firstRow(band + 1), part);
    into.bits = part.bits();
    part.Finish();
  };
  for (int band = 1; band < bands; ++band) {
    try {
      later[band].packer = std::thread(pack, band);
    } catch (const std::system_error&) {
      // Packed here after the first band.
    }
  }
  uint32_t sum = 1;
  {
    BitWriter out(png);
    out.Put(3, 3);  // the last block, fixed codes
    sum = EncodeRows(surface, 0, firstRow(1), out);
    for (int band = 1; band < bands; ++band) {
      Band& b = later[band];
      if (b.packer.joinable()) b.packer.join();
      else pack(band);
      out.Append(b.bytes.data(), b.bits);
      const auto length = static_cast<z_off_t>(firstRow(band + 1) - firstRow(band)) * static_cast<z_off_t>(rowBytes);
      sum = static_cast<uint32_t>(adler32_combine(sum, b.sum, length));
    }
    out.Put(Codes().end.bits, Codes().end.length);
    png.resize(out.Finish());
  }
  png.resize(png.size() + 4);
  PutBig32(png.data() + png.size() - 4, sum);
  CloseChunk(png, chunk, "IDAT");
  CloseChunk(png, OpenChunk(png), "IEND");
  return true;
}

}  // namespace engine
