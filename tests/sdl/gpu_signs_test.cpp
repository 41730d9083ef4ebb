#include "engine/backend/sdl/gpu_signs.h"

#include <gtest/gtest.h>

namespace {

using engine::GpuSigns;

TEST(GpuSignsTest, OnlyWhereAGpuMayDrawIsItsDriverAsked) {
  const GpuSigns noDevice{true, {}, false};
  const GpuSigns renderNode{true, {"/dev/dri/renderD128"}, false};
  const GpuSigns unknown{false, {}, false};  // a platform whose device files tell nothing
  const struct {
    const char* what;
    GpuSigns signs;
    const char* video;
    bool noGpu;
  } cases[] = {
      {"no device", noDevice, "x11", true},
      {"no device, Wayland", noDevice, "wayland", true},
      {"a render node", renderNode, "x11", false},
      {"NVIDIA's own driver", {true, {"/dev/nvidiactl"}, false}, "x11", false},
      {"software asked for", {true, {"/dev/dri/renderD128"}, true}, "x11", true},
      {"offscreen", renderNode, "offscreen", true},
      {"dummy", renderNode, "dummy", true},
      {"nothing known", unknown, "windows", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!engine::NoGpuReason(c.signs, c.video).empty(), c.noGpu) << c.what;
  }
}

TEST(GpuSignsTest, LibGlAlwaysSoftwareCountsUnlessItSaysOff) {
  const struct {
    const char* value;  // null: not set
    bool forced;
  } cases[] = {{nullptr, false}, {"1", true}, {"true", true}, {"0", false}, {"false", false},
               {"No", false},    {"", false}};
  const char* old = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  const std::string kept = old != nullptr ? old : "";
  for (const auto& c : cases) {
    if (c.value != nullptr) setenv("LIBGL_ALWAYS_SOFTWARE", c.value, 1);
    else unsetenv("LIBGL_ALWAYS_SOFTWARE");
    EXPECT_EQ(engine::ReadGpuSigns().softwareForced, c.forced) << (c.value != nullptr ? c.value : "(not set)");
  }
  if (old != nullptr) setenv("LIBGL_ALWAYS_SOFTWARE", kept.c_str(), 1);
  else unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

}  // namespace
