#include "engine/backend/sdl/png_writer.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "engine/core/file_io.h"

namespace engine {
namespace {

void PutBig32(std::string& out, uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
  out.append(bytes, 4);
}

void PutChunk(std::string& out, const char (&type)[5], const unsigned char* data, size_t size) {
  PutBig32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.append(type, 4);
  if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(size + 4));
  PutBig32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::string EncodePng(const RgbaPixels& pixels) {
  if (pixels.data == nullptr || pixels.width <= 0 || pixels.height <= 0 || pixels.pitch < pixels.width * 4) return {};
  const size_t w = static_cast<size_t>(pixels.width), h = static_cast<size_t>(pixels.height);
  const size_t rowBytes = 1 + 3 * w;
  // Each row filtered by the one above ("Up"): the game's flat colours and vertical gradients
  // then come to runs of zeros, which even the fastest level compresses well.
  std::vector<unsigned char> raw(rowBytes * h);
  std::vector<unsigned char> row(3 * w), above(3 * w, 0);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* from = pixels.data + y * static_cast<size_t>(pixels.pitch);
    for (size_t x = 0; x < w; ++x) std::memcpy(&row[3 * x], from + 4 * x, 3);
    unsigned char* to = &raw[y * rowBytes];
    to[0] = 2;
    for (size_t i = 0; i < row.size(); ++i) to[1 + i] = static_cast<unsigned char>(row[i] - above[i]);
    row.swap(above);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    header[4 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  PutChunk(png, "IHDR", header, sizeof header);
  PutChunk(png, "IDAT", packed.data(), packedSize);
  PutChunk(png, "IEND", nullptr, 0);
  return png;
}

bool WritePng(const std::string& path, const RgbaPixels& pixels, std::string* error) {
  const std::string png = EncodePng(pixels);
  if (png.empty()) {
    if (error != nullptr) *error = "the screenshot has no pixels";
    return false;
  }
  return WriteFileAtomically(path, png, error);
}

}  // namespace engine
