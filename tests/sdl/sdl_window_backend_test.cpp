// How the window draws by default, with the signs of a GPU given as plain data, on a virtual X
// server whose only OpenGL is Mesa's software driver.
#include "engine/backend/sdl/sdl_window_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <fstream>
#include <string>

#include "engine/backend/sdl/gpu_driver.h"
#include "engine/backend/sdl/sdl_presenter.h"
#include "engine/core/log.h"
#include "engine/core/input.h"
#include "sdl/virtual_display.h"
#include "support/engine_fixture.h"

namespace {

using engine::GpuSigns;
using engine::SdlPresenter;

// Whether any OpenGL library is mapped into this process.
bool OpenGlLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    for (const char* library : {"libGL", "libEGL", "_dri.so", "libLLVM"}) {
      if (line.find(library) != std::string::npos) return true;
    }
  }
  return false;
}

int LogLinesWith(const engine::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& entry : log.entries()) n += entry.message.find(text) != std::string::npos ? 1 : 0;
  return n;
}

class SdlWindowBackendTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::string trouble = display_.Start();
    ASSERT_TRUE(trouble.empty()) << trouble;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::Screen::SetSize(540, 960);
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    EngineTest::TearDown();
  }
  static engine::WindowOptions Options(GpuSigns signs) {
    engine::WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.audio = false;
    options.gpuSigns = std::move(signs);
    return options;
  }

  testing_sdl::VirtualDisplay display_;
};

// Once loaded, Mesa's software driver stays: its compiler and a thread per core.
TEST_F(SdlWindowBackendTest, WhereNoGpuCanDrawNoGpuDriverIsLoaded) {
  ASSERT_FALSE(OpenGlLoaded()) << "OpenGL was loaded before: run this test in a process of its own";
  const struct {
    const char* what;
    GpuSigns signs;
  } cases[] = {
      {"no device", {true, {}, false}},
      {"software asked for", {true, {"/dev/dri/renderD128"}, true}},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    engine::SdlWindowBackend window(Options(c.signs));
    ASSERT_TRUE(window.ok()) << c.what << ": " << window.error();
    EXPECT_EQ(window.presenter().path(), SdlPresenter::Path::kRasteriser) << c.what;
    EXPECT_EQ(window.gpuDriver(), "") << c.what;
    EXPECT_EQ(LogLinesWith(log, "frames drawn by our own rasteriser"), 1) << c.what;
  }
  EXPECT_FALSE(OpenGlLoaded());
}

TEST_F(SdlWindowBackendTest, WithARenderNodeTheDriverIsAskedAndASoftwareOneLeft) {
#if defined(__SANITIZE_ADDRESS__)
  // Mesa keeps a few blocks for the process's life and is unloaded before the leak check, so
  // they cannot be told apart by library; what the probe allocates is not ours to free.
  __lsan::ScopedDisabler mesaKeepsItsOwn;
#endif
  engine::LogCapture log;
  engine::SdlWindowBackend window(Options({true, {"/dev/dri/renderD128"}, false}));
  ASSERT_TRUE(window.ok()) << window.error();
  ASSERT_NE(window.gpuDriver(), "") << "no GPU renderer was made";
  ASSERT_TRUE(engine::IsSoftwareGpu(window.gpuDriver())) << window.gpuDriver();
  EXPECT_EQ(window.presenter().path(), SdlPresenter::Path::kRasteriser);
  EXPECT_EQ(LogLinesWith(log, "the GPU driver draws on the processor"), 1);
}

}  // namespace
