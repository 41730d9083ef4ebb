#pragma once
// Developer switches. The one instance in the game scene receives the main modules at start-up
// and can force the engine's time scale every frame; the static switches are fixed for release.
#include "engine/core/handle.h"
#include "src/core/component_ext.h"

namespace game {

class IGameProgressController;
class IWorldVisualController;
class IWorldModule;
class IBitModule;

class TestUtilFunctions : public ComponentExt {
 public:
  // The registered instance, or null when none was created (or it was destroyed).
  static TestUtilFunctions* instance() { return _instance.Get(); }

  // Hands the modules to the registered instance; logs an error when there is none.
  static void Init(IGameProgressController* gameProgressController, IWorldVisualController* worldVisual,
                   IWorldModule* worldModule, IBitModule* bitModule);

  // Fixed answers, whatever the editor fields hold.
  static constexpr bool EncryptData() { return true; }
  static constexpr bool CanCommit() { return true; }
  static constexpr bool UseTimeScale() { return false; }

  void Awake() override;
  void Update() override;

  IGameProgressController* gameProgressController = nullptr;
  IWorldVisualController* worldVisual = nullptr;
  IWorldModule* worldModule = nullptr;
  IBitModule* bitModule = nullptr;

  bool encryptData = true;
  bool canCommit = true;
  bool useTimeScale = false;
  float timeScale = 1.0f;

 private:
  static inline engine::Handle<TestUtilFunctions> _instance;
};

}  // namespace game
