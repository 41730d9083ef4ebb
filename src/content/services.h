#pragma once
// The scene singletons that outlive scene loads: the procedure runner and the sound manager.
namespace game {

// Makes whichever of them the loaded scenes lack and moves them to the scene that survives
// loads. The start-up scene makes them; the game scene only when it is started on its own.
void KeepServices();

}  // namespace game
