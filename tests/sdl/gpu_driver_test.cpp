#include "engine/backend/sdl/gpu_driver.h"

#include <gtest/gtest.h>

namespace {

TEST(GpuDriverTest, DriversThatDrawOnTheProcessorAreToldApart) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsSoftwareGpu(c.name), c.software) << c.name;
}

}  // namespace
