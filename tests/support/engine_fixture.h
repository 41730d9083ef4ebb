#pragma once
// Every engine-touching test starts from a clean engine and a private data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Loop::Reset();
    engine::RenderSettings::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs of the same test (other checkouts, ctest -j) apart.
    dataDir_ = std::filesystem::temp_directory_path() /
               (std::string("glowgate-test-") + info->test_suite_name() + "-" + info->name() + "-" +
                std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::Application::SetPersistentDataPath(dataDir_.string());
    engine::Application::SetStreamingAssetsPath("");
    engine::Random::InitState(12345);
  }
  void TearDown() override {
    engine::Loop::Reset();
    engine::Time::SetTimeScale(1.0f);
    // Process-wide: a test that points it elsewhere must not move it for the tests after it.
    engine::Application::SetStreamingAssetsPath("");
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  // One frame of the headless loop.
  void Step(int frames = 1) { backend_.Run(frames); }

  engine::HeadlessBackend backend_;
  std::filesystem::path dataDir_;
};

}  // namespace testing_support
