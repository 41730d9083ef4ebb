#pragma once
// The glowgate command line. Parsing only: nothing here opens a window or touches the engine,
// so every flag can be tested on its own.
#include <cstdint>
#include <string>

#include "engine/services/house_ad_service.h"

namespace app {

// How the window draws its frames: on the GPU when the driver is a real one (auto), always
// through SDL's renderer (gpu), or always by our own rasteriser (software).
enum class RendererChoice { kAuto, kGpu, kSoftware };

struct CommandLine {
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  bool headless = false;
  // Plays the demo bot (headless unless a window is asked for with --window).
  bool demo = false;
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowGiven = false;
  RendererChoice renderer = RendererChoice::kAuto;
  bool rendererGiven = false;
  // Demo frames to play; 0: the demo's own length.
  int frames = 0;
  bool seedGiven = false;
  uint32_t seed = 0;
  std::string dataDir;  // also read by the engine itself
  engine::HouseAdBehaviour ads = engine::HouseAdBehaviour::AlwaysFill;
  int world = -1;  // a world to pick in the world shop when owned; negative: none
  std::string screenshot;  // empty: the demo's own screenshots
  float screenshotAt = 3.0f;
  float screenshotEvery = 0.0f;  // 0: one screenshot
};

// Fills `out` from argv and the environment (GLOWGATE_ADS; the flag wins). On a bad command
// line returns false with a one-line reason in `error`.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

const char* Usage();

// A screenshot of a series: "shot.png" with "-003" -> "shot-003.png".
std::string SuffixedPath(const std::string& path, const char* suffix);

}  // namespace app
