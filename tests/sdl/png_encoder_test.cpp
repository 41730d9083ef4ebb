// The PNG bytes decode, with a standard decoder, to exactly the pixels that went in, whatever
// mix of runs, repeats from above and lone pixels the picture has.
#include "engine/backend/sdl/png_encoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Paint = std::function<uint32_t(int x, int y)>;  // 0xRRGGBB

// Builds a picture whose colour at each pixel comes from paint. The format must have 32 bits per
// pixel, because pixels are stored as Uint32, and rows are found through the pitch, which counts
// bytes and may exceed 4 * w. The caller frees the surface. The alpha value wraps at 256: x = 40,
// y = 0 gives 280, stored as 24.
SDL_Surface* Picture(int w, int h, Uint32 format, const Paint& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const uint32_t c = paint(x, y);
      // Alpha varies too: it must not leak into the colours or break the runs.
      row[x] = SDL_MapRGBA(s->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, static_cast<Uint8>(x * 7 + y));
    }
  }
  return s;
}

// PNG stores chunk lengths with the highest byte first. Each byte is widened before its shift,
// since a byte of 0x80 or more shifted by 24 would not fit a signed int. Bytes 00 00 01 02 give
// 258.
uint32_t Big32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// zlib's own inflate over the picture's data, which checks the stream's checksum (some PNG
// readers do not): what is wrong with it, or "".
std::string InflateError(const std::vector<unsigned char>& png, size_t rawSize) {
  // Chunks begin after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data and
  // a 4-byte checksum, hence the step of 12 + size. The first IDAT chunk must hold the entire
  // stream: one split over several would be reported as failing to inflate.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t size = Big32(&png[at]);
    if (std::string(png.begin() + static_cast<ptrdiff_t>(at) + 4, png.begin() + static_cast<ptrdiff_t>(at) + 8) ==
        "IDAT") {
      // The spare byte exposes a stream that is too long: with room for exactly rawSize, one extra
      // byte would appear as a plain inflate error instead of a size.
      std::vector<unsigned char> raw(rawSize + 1);
      uLongf got = raw.size();
      const int result = uncompress(raw.data(), &got, &png[at + 8], size);
      if (result != Z_OK) return "inflate fails: " + std::to_string(result);
      return got == rawSize ? "" : "inflates to " + std::to_string(got) + " bytes";
    }
    at += 12 + size;
  }
  return "no picture data";
}

// Where the decoded picture differs from the one that went in ("" when it does not).
std::string Mismatch(SDL_Surface* original, const std::vector<unsigned char>& png) {
  // Each row inflates to one filter byte plus three bytes per pixel, so alpha must not be stored.
  // A 700 x 5 picture gives 5 * 2101 = 10505 bytes.
  const std::string inflated =
      InflateError(png, static_cast<size_t>(original->h) * (1 + 3 * static_cast<size_t>(original->w)));
  if (!inflated.empty()) return inflated;
  // The final 1 makes SDL_image close the stream, also when decoding fails. The stream reads png's
  // own memory, so png must stay unchanged until the load returns.
  SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  if (decoded == nullptr) return std::string("does not decode: ") + IMG_GetError();
  // The decoder picks its own pixel layout; converting to 32 bits is what allows the Uint32 reads
  // below.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  std::string why;
  if (rgb->w != original->w || rgb->h != original->h) why = "size differs";
  // A size difference already fills why, so the loops are skipped and the smaller surface is not
  // read past its end. Otherwise they stop at the first differing pixel.
  for (int y = 0; y < original->h && why.empty(); ++y) {
    for (int x = 0; x < original->w && why.empty(); ++x) {
      Uint8 r0, g0, b0, r1, g1, b1;
      SDL_GetRGB(static_cast<Uint32*>(original->pixels)[y * original->pitch / 4 + x], original->format, &r0, &g0, &b0);
      SDL_GetRGB(static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x], rgb->format, &r1, &g1, &b1);
      if (r0 != r1 || g0 != g1 || b0 != b1) why = "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  SDL_FreeSurface(rgb);
  return why;
}

// Gives the same value for the same x and y on each run, so a failure can be repeated. The
// unsigned products wrap by design, and the mask keeps 24 bits of colour.
uint32_t Noise(int x, int y) {
  uint32_t v = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  v ^= v >> 13;
  return (v * 2246822519u) & 0xFFFFFF;
}

TEST(PngEncoderTest, DecodesToThePixelsThatWentIn) {
  struct Case {
    const char* what;
    int w, h;
    Uint32 format;
    Paint paint;
  };
  // The numbers place each picture at a limit. In the gradient, row 95 adds 0x5F to each channel
  // and gives 0x6F7FBF, with no carry between channels. With y / 2, rows 0 and 1 are equal, then 2
  // and 3. A row of 11000 pixels takes 33001 bytes, more than deflate's 32768-byte window, so the
  // row above is out of reach.
  const Case cases[] = {
      {"one pixel", 1, 1, SDL_PIXELFORMAT_ARGB8888, [](int, int) { return 0x123456u; }},
      {"one flat colour, runs far past the longest match", 700, 5, SDL_PIXELFORMAT_ARGB8888,
       [](int, int) { return 0xFF3B7Au; }},
      {"a vertical gradient (each row flat)", 540, 96, SDL_PIXELFORMAT_ARGB8888,
       [](int, int y) { return static_cast<uint32_t>(0x102060 + y * 0x010101); }},
      {"noise repeated every other row: matches from above only", 333, 40, SDL_PIXELFORMAT_ARGB8888,
       [](int x, int y) { return Noise(x, y / 2); }},
      {"plain noise: nothing but literals", 257, 31, SDL_PIXELFORMAT_ARGB8888, Noise},
      {"stripes and blocks: runs from the left and from above mixed", 190, 70, SDL_PIXELFORMAT_ARGB8888,
       [](int x, int y) { return ((x / 9 + y / 5) % 3 == 0) ? 0xFFFFFFu : ((x % 4 == 0) ? Noise(x, y) : 0x000000u); }},
      {"other channel order", 64, 9, SDL_PIXELFORMAT_ABGR8888,
       [](int x, int y) { return x < 32 ? 0xFF0000u : static_cast<uint32_t>(0x0000FF + y); }},
      {"a screen, packed in bands whose codes meet at any bit", 720, 1281, SDL_PIXELFORMAT_ARGB8888,
       [](int x, int y) { return (x / 40 + y / 30) % 2 == 0 ? Noise(x, y / 3) : static_cast<uint32_t>(0x203040 + y); }},
      {"rows too long to repeat from above", 11000, 3, SDL_PIXELFORMAT_ARGB8888,
       [](int x, int) { return x % 300 < 150 ? 0x00FF00u : Noise(x, 0); }},
  };
  for (const Case& c : cases) {
    SDL_Surface* picture = Picture(c.w, c.h, c.format, c.paint);
    std::vector<unsigned char> png;
    ASSERT_TRUE(engine::EncodePng(*picture, png)) << c.what;
    EXPECT_EQ(Mismatch(picture, png), "") << c.what;
    SDL_FreeSurface(picture);
  }
}

TEST(PngEncoderTest, FlatPicturesPackSmallAndOtherDepthsAreRefused) {
  SDL_Surface* flat = Picture(540, 960, SDL_PIXELFORMAT_ARGB8888, [](int x, int y) {
    return y < 480 ? 0x201040u : (x < 270 ? 0xFF3B7Au : 0x38E8FFu);
  });
  std::vector<unsigned char> png;
  // Unpacked, this picture is 960 * 1621 = 1556160 bytes, so the limit below asks for a ratio of
  // about 39 to 1.
  ASSERT_TRUE(engine::EncodePng(*flat, png));
  EXPECT_LT(png.size(), 40000u) << "a screen of three flat colours";
  SDL_FreeSurface(flat);

  SDL_Surface* rgb24 = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
  // png still holds the flat picture here, so finding it empty afterwards shows that a refusal
  // clears the output.
  EXPECT_FALSE(engine::EncodePng(*rgb24, png));
  EXPECT_TRUE(png.empty());
  SDL_FreeSurface(rgb24);
}

}  // namespace
