#pragma once
// A captured frame as bytes and back, for a picture drawn by another process of the same
// program: plain values are copied as they lie in memory, so both ends must be the same build.
// Sprites travel with their pixels, generated first if need be; each one once per frame.
#include <cstddef>
#include <vector>

#include "engine/backend/sdl/scene_renderer.h"

namespace engine {

// Appends `frame` to `out`.
void WriteFrameBytes(const SceneRenderer::Frame& frame, std::vector<unsigned char>& out);
// Reads a frame written by WriteFrameBytes; false when the bytes are short, too long or out of
// range, with `frame` then left in any state.
bool ReadFrameBytes(const unsigned char* bytes, size_t size, SceneRenderer::Frame& frame);

}  // namespace engine
