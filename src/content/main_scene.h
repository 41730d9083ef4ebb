#pragma once
// "MainScene", the game scene, as it is laid out in the editor: the level rig, the game flow,
// the developer switches, the services the start-up scene would have left behind when there was
// none, the interface canvas with the window holder and its views, the window manager and, last,
// the start-up component that composes the game when the scene wakes.
namespace engine {
class Scene;
}

namespace game {

struct MainScene {
  static constexpr const char* Name = "MainScene";

  // Registers the scene with the engine's scene loader.
  static void Register();
  static void Build(engine::Scene& scene);

  // What the start-up scene's loading screen does before it switches to the game scene:
  // resets the process-wide registries and singletons, caps the frame rate at 60, reads the
  // static data when nobody has; then loads "MainScene". Returns false when the scene could not
  // be loaded.
  static bool Start();
};

}  // namespace game
