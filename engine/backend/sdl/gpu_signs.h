#pragma once
// What a machine shows of its GPU before any driver is loaded. Asking a driver its name costs
// for as long as the game runs: Mesa's software driver, once loaded, keeps about 50 MB of its
// compiler and a thread per core after its renderer is gone. Where these signs already say that
// no GPU can draw the window, no driver is asked.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GpuSigns {
  // Whether the device files tell (desktop Linux): every GPU driver there draws through one,
  // so with none the game may open, OpenGL can only be a software driver.
  bool devicesTell = false;
  std::vector<std::string> devices;  // those present that the game may open
  bool softwareForced = false;       // LIBGL_ALWAYS_SOFTWARE asks for Mesa's software driver
};

// This machine's signs.
GpuSigns ReadGpuSigns();

// Why no GPU can draw a window of SDL's video driver `videoDriver` ("x11", "offscreen"), or
// empty when one may: then only a GPU renderer's driver name tells.
std::string NoGpuReason(const GpuSigns& signs, std::string_view videoDriver);

}  // namespace engine
