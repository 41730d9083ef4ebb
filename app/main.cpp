// glowgate: the game in a window, or, with no display or with --headless, the demo bot playing
// headless.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/headless_demo.h"
#include "app/window_game.h"
#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/random.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return true;
  }
  // SDL's own drivers for consoles and tests ("offscreen", "kmsdrm") count when asked for.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && *driver != '\0' && std::string(driver) != "dummy";
}

// glowgate finds its data under its own prefix, ../share/glowgate/data beside it: an install and
// the build tree are laid out alike. Elsewhere (a binary copied away) the build's folder serves.
void FindStaticData() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  const std::filesystem::path data = self.parent_path().parent_path() / GLOWGATE_DATA_SUBDIR;
  if (std::filesystem::is_directory(data, ec)) engine::Application::SetStreamingAssetsPath(data.string());
}

}  // namespace

int main(int argc, char** argv) {
  // Every save handed to the writer lands, and a failure is logged, before the program ends.
  struct FinishWrites {
    ~FinishWrites() { engine::FinishFileWrites(); }
  } finishWrites;
  app::CommandLine line;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, line, error)) {
    std::fprintf(stderr, "glowgate: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (line.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  if (line.version) {
    std::printf("glowgate %s\n", engine::Application::version().c_str());
    return 0;
  }
  if (!engine::Application::Configure(argc, argv)) return 2;
  FindStaticData();
  if (line.seedGiven) engine::Random::InitState(line.seed);

  if (line.headless || line.demo) return app::PlayHeadlessDemo(line);
  if (!HasDisplay()) {
    std::printf("glowgate %s: no display, so the demo bot plays headless\n", engine::Application::version().c_str());
    std::fflush(stdout);
    return app::PlayHeadlessDemo(line);
  }
  int status = 0;
  if (app::PlayInWindow(line, status, error)) return status;
  std::printf("glowgate: %s; the demo bot plays headless instead\n", error.c_str());
  std::fflush(stdout);
  return app::PlayHeadlessDemo(line);
}
