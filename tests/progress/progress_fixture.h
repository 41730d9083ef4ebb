#pragma once
// A clean engine, a private save folder, the shipped static data and empty process-wide state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics_service.h"
#include "engine/services/vibration_service.h"
#include "src/core/procedure_creator.h"
#include "src/core/ui_event_manager.h"
#include "src/progress/asset_manager.h"
#include "src/progress/bit_module.h"
#include "src/progress/file_utils.h"
#include "src/progress/localization.h"
#include "src/progress/static_data_bundle.h"
#include "src/progress/world_module.h"
#include "support/engine_fixture.h"

namespace progress_testing {

class ProgressTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::SetStreamingAssetsPath("");
    game::AssetManager::Reset();
    ASSERT_TRUE(game::AssetManager::LoadStaticDataFromText(ReadBytes(game::StaticDataBundle::Path()), "shipped"));
    game::UIEventManager::Reset();
    game::WorldModule::currentWorld.reset();
    game::Localization::Reset();
    // The scheduled save writes run on the scene's ProcedureCreator.
    game::ProcedureCreator::Reset();
    game::ProcedureCreator::ClearDelayedProcedures();
    engine::SceneObject::Create("Procedures")->AddComponent<game::ProcedureCreator>();
  }
  void TearDown() override {
    game::ProcedureCreator::ClearDelayedProcedures();
    game::ProcedureCreator::Reset();
    // Tests subscribe with closures over their own locals; a later raise must not call them.
    game::UIEventManager::Reset();
    game::Localization::Reset();
    game::AssetManager::Reset();
    game::WorldModule::currentWorld.reset();
    engine::AnalyticsService::Install(nullptr);
    engine::VibrationService::Install(nullptr);
    EngineTest::TearDown();
  }

  // Lets the frame pass in which the scheduled writes run.
  void NextFrame() { Step(1); }



 public:
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 protected:
  // In the data folder the game is given (the test's own unless a test points it elsewhere).
  static std::string SavePath(const std::string& fileName) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
  }
  // What the disk holds once the saves handed to the file writer have landed.
  std::string ReadSave(const std::string& fileName) const {
    engine::FinishFileWrites();
    return ReadBytes(SavePath(fileName));
  }
  void WriteSave(const std::string& fileName, const std::string& bytes) const {
    engine::FinishFileWrites();
    std::ofstream(SavePath(fileName), std::ios::binary | std::ios::trunc) << bytes;
  }
  // A save file holding `text`, built independently of the code under test.
  static std::string Scrambled(const std::string& text) {
    const std::string& key = game::FileUtils::key();
    std::string bytes(1, static_cast<char>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) bytes.push_back(static_cast<char>(text[i] ^ key[i % key.size()]));
    return bytes;
  }
};

}  // namespace progress_testing
