#include "engine/backend/sdl/gpu_driver.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool IsSoftwareGpu(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                               "microsoft basic render"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

std::string GpuDriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "";
  const std::string sdlName = info.name;
  if (sdlName.rfind("opengl", 0) != 0) return sdlName;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* gl = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return gl != nullptr ? std::string(reinterpret_cast<const char*>(gl)) : sdlName;
}

}  // namespace engine
