#pragma once
// PNG bytes of a 32-bit picture, packed for speed rather than size. The game's pictures are
// flat colours and vertical gradients, so runs of a pixel repeated from its left or from above
// carry nearly all of them; the encoder looks for nothing else, which makes it a plain pass
// over the pixels instead of a general compressor's search.
#include <SDL.h>

#include <vector>

namespace engine {

// Replaces `png` with the whole file: 8-bit RGB (alpha is dropped), one deflate block of fixed
// codes. False, with `png` left empty, when the surface is not 32 bits per pixel or has no pixels.
bool EncodePng(const SDL_Surface& surface, std::vector<unsigned char>& png);

}  // namespace engine
