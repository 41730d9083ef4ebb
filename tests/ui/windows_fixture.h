#pragma once
// The nine windows over their real views (the layouts of src/content), composed as start-up does,
// with recording stand-ins for the game flow and the progress and world modules.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "src/content/window_holder.h"
#include "src/pooling/object_creator.h"
#include "src/pooling/objects_pool.h"
#include "src/progress/game_settings_controller.h"
#include "src/progress/i_world_module.h"
#include "src/progress/asset_manager.h"
#include "src/progress/bit_module.h"
#include "src/progress/static_data_bundle.h"
#include "src/progress/localization.h"
#include "src/core/procedure_creator.h"
#include "src/ui/confirmation_window.h"
#include "src/ui/game_window.h"
#include "src/ui/info_window.h"
#include "src/ui/level_defeat_window.h"
#include "src/ui/main_window.h"
#include "src/ui/notification_window.h"
#include "src/ui/settings_window.h"
#include "src/ui/show_rewards_window.h"
#include "src/ui/world_shop_window.h"
#include "src/visuals/color_controller.h"
#include "support/fake_game_manager.h"
#include "support/fake_game_progress.h"
#include "ui/ui_fixture.h"

namespace ui_test {

// Worlds 0..count-1, unlocking at leagues 40, 39, 38, ...; world 0 owned and selected.
struct FakeWorldModule : game::IWorldModule {
  explicit FakeWorldModule(int count) {
    for (int i = 0; i < count; ++i) {
      auto data = std::make_shared<game::WorldStaticData>();
      data->id = i;
      // World 3 gets league 37, the number that its locked tile has to show.
      data->unlockLeague = 40 - i;
      // The red part grows by 0.1 per world, so each of the five worlds has its own colour and a
      // repaint can be recognised.
      data->allowColor = engine::Color(0.1f * static_cast<float>(i), 0.9f, 0.5f, 1.0f);
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = "world" + std::to_string(i);
      data->sprite = sprite;
      worlds.push_back(std::make_shared<game::WorldData>(data, i == 0, i == 0));
    }
  }
  // Null when no world is selected, as with a count of 0.
  std::shared_ptr<game::WorldData> GetCurrentWorld() const override {
    for (const auto& w : worlds) {
      if (w->isSelected) return w;
    }
    return nullptr;
  }
  std::shared_ptr<game::WorldData> GetWorld(int id) const override {
    // The sign is checked before the cast, as a negative id would turn into a huge index. With
    // five worlds, id 99 gives null.
    return id >= 0 && id < static_cast<int>(worlds.size()) ? worlds[static_cast<size_t>(id)] : nullptr;
  }
  bool HasUnseenWorlds() const override { return unseen; }
  void SetWorldsSeen() override { unseen = false; }
  // The id is noted before the availability check, so applied also lists refused requests. An
  // empty list therefore means that no window asked at all.
  void ApplyWorld(const std::shared_ptr<game::WorldData>& data) override {
    applied.push_back(data->ID());
    if (!data->isAvailable) return;
    // Compares pointers, not ids, so data must come from this module's own list; any other object
    // would leave no world selected.
    for (auto& w : worlds) w->isSelected = w == data;
    game::ColorController::PlayerColor = data->staticData->allowColor;
  }
  const std::vector<std::shared_ptr<game::WorldData>>& GetAllWorlds() const override { return worlds; }
  // The id must be a valid index. Only availability changes: the selection and the unseen flag
  // stay as they are.
  void UnlockWorld(int id) override { worlds[static_cast<size_t>(id)]->isAvailable = true; }
  void UnlockAllWorlds() override {}
  void LockAllWorlds() override {}
  std::vector<std::shared_ptr<game::WorldData>> worlds;
  std::vector<int> applied;
  bool unseen = false;
};

class WindowsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game::ColorController::PlayerColor = engine::Color(0.3f, 0.9f, 1.0f, 1.0f);
    engine::SceneObject::Create("Procedures")->AddComponent<game::ProcedureCreator>();
    // The game's own texts, so every label of the layouts has one.
    std::ifstream bundle(game::StaticDataBundle::Path());
    std::stringstream text;
    text << bundle.rdbuf();
    ASSERT_TRUE(game::AssetManager::LoadStaticDataFromText(text.str(), game::StaticDataBundle::Path()));
    game::Localization::Init(bits);
    game::Localization::SetCurrentLanguage(game::Language::English);
    {
      // The pool's start-up fill names level objects this scene does not have.
      engine::LogCapture quiet;
      engine::SceneObject* poolObject = engine::SceneObject::Create("Pool");
      game::ObjectCreator::Initialize(poolObject->AddComponent<game::ObjectsPool>());
    }
    // The fixture's own holder is replaced by the game's.
    engine::DestroyImmediate(&manager->gameObject());
    manager = game::BuildWindowHolder(&canvasObject->transform());
    game::WindowManager::Reset();
    game::WindowManager::Initialize();
    settings = std::make_unique<game::GameSettingsController>(bits);
    mainWindow = std::make_unique<game::MainWindow>(progress, flow, worlds);
    defeatWindow = std::make_unique<game::LevelDefeatWindow>();
    infoWindow = std::make_unique<game::InfoWindow>();
    shopWindow = std::make_unique<game::WorldShopWindow>(worlds);
    gameWindow = std::make_unique<game::GameWindow>(progress);
    rewardsWindow = std::make_unique<game::ShowRewardsWindow>(worlds);
    confirmationWindow = std::make_unique<game::ConfirmationWindow>();
    notificationWindow = std::make_unique<game::NotificationWindow>();
    settingsWindow = std::make_unique<game::SettingsWindow>(*settings);
    game::WindowManager::AddController(mainWindow.get());
    game::WindowManager::AddController(infoWindow.get());
    game::WindowManager::AddController(shopWindow.get());
    game::WindowManager::AddController(gameWindow.get());
    game::WindowManager::AddController(rewardsWindow.get());
    game::WindowManager::AddController(defeatWindow.get());
    game::WindowManager::AddController(confirmationWindow.get());
    game::WindowManager::AddController(notificationWindow.get());
    game::WindowManager::AddController(settingsWindow.get());
  }
  void TearDown() override {
    game::ObjectCreator::Initialize(nullptr);
    UiTest::TearDown();
    game::Localization::Reset();
    game::AssetManager::Reset();
  }

  // Looks the view up by class whether or not its window is open, so closed windows can be
  // inspected too.
  template <class View>
  View* ViewOf() {
    return game::WindowManager::LoadWindowTemplate<View>();
  }
  // The one shown window on top, or null.
  game::WindowBase* Top() {
    auto open = game::WindowManager::OpenWindows();
    // The list runs from the bottom window to the top one.
    return open.empty() ? nullptr : open.back();
  }
  // Takes the parents into account: an element switched on inside a hidden view counts as
  // inactive.
  static bool Active(const engine::Component* c) { return c->gameObject().activeInHierarchy(); }
  static bool Active(const engine::SceneObject* o) { return o->activeInHierarchy(); }

  game::BitModule bits;
  testing_support::FakeGameManager flow;
  testing_support::FakeGameProgress progress;
  FakeWorldModule worlds{5};
  std::unique_ptr<game::GameSettingsController> settings;
  std::unique_ptr<game::MainWindow> mainWindow;
  std::unique_ptr<game::LevelDefeatWindow> defeatWindow;
  std::unique_ptr<game::InfoWindow> infoWindow;
  std::unique_ptr<game::WorldShopWindow> shopWindow;
  std::unique_ptr<game::GameWindow> gameWindow;
  std::unique_ptr<game::ShowRewardsWindow> rewardsWindow;
  std::unique_ptr<game::ConfirmationWindow> confirmationWindow;
  std::unique_ptr<game::NotificationWindow> notificationWindow;
  std::unique_ptr<game::SettingsWindow> settingsWindow;
};

}  // namespace ui_test
