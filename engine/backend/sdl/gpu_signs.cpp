#include "engine/backend/sdl/gpu_signs.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

namespace engine {
namespace {

// Mesa takes "0", "false", "no" and the like as off. An empty value counts as off too: should
// Mesa read it as on, asking its driver costs only memory.
bool SetTrue(const char* value) {
  if (value == nullptr) return false;
  std::string text(value);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !(text.empty() || text == "0" || text == "false" || text == "f" || text == "no" || text == "n");
}

}  // namespace

GpuSigns ReadGpuSigns() {
  GpuSigns signs;
  signs.softwareForced = SetTrue(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
#if defined(__linux__) && !defined(__ANDROID__)
  // Mesa's drivers open a DRM render node; NVIDIA's own driver opens /dev/nvidiactl, and WSL's
  // GPU is /dev/dxg. A node the game may not open (no "render" group) is no GPU for it.
  signs.devicesTell = true;
  auto add = [&](const std::string& path) {
    if (access(path.c_str(), R_OK | W_OK) == 0) signs.devices.push_back(path);
  };
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) add(entry.path().string());
  }
  for (const char* path : {"/dev/nvidiactl", "/dev/dxg"}) add(path);
#endif
  return signs;
}

std::string NoGpuReason(const GpuSigns& signs, std::string_view videoDriver) {
  if (videoDriver == "offscreen" || videoDriver == "dummy") {
    return "SDL's " + std::string(videoDriver) + " video driver shows nothing on a screen";
  }
  if (signs.softwareForced) return "LIBGL_ALWAYS_SOFTWARE asks for a software GPU driver";
  if (signs.devicesTell && signs.devices.empty()) return "no GPU device (/dev/dri/renderD*) the game may open";
  return "";
}

}  // namespace engine
