#pragma once
// Whether a GPU driver only pretends: Mesa's llvmpipe and its kin draw on the processor but call
// themselves accelerated, and there the frames go to our own rasteriser, made for the processor.
#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {

// From the driver's name as OpenGL tells it ("llvmpipe (LLVM 15.0.6, 256 bits)").
bool IsSoftwareGpu(std::string_view glRenderer);

// What the driver behind `renderer` calls itself: OpenGL's renderer string where SDL draws
// through OpenGL (its context is current after SDL_CreateRenderer), SDL's renderer name otherwise.
std::string GpuDriverName(SDL_Renderer* renderer);

}  // namespace engine
