#pragma once
// "StartupScene", the scene the game starts in: the services that outlive it (procedure runner,
// sound manager) and the loading screen, which reads the static data and switches to
// "MainScene" after its closing animation.
namespace engine {
class Scene;
}

namespace game {

struct StartupScene {
  static constexpr const char* Name = "StartupScene";
  // Length of the closing animation "Disable", which ends with OnDisappear.
  static constexpr float DisableSeconds = 0.45f;

  // Registers this scene and the game scene with the engine's scene loader.
  static void Register();
  static void Build(engine::Scene& scene);
  // Registers the scenes and loads this one; false when it could not be loaded.
  static bool Start();
};

}  // namespace game
