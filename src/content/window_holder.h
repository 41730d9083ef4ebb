#pragma once
// The interface of the game scene as an editor lays it out: a canvas at the 1080 x 1920
// reference resolution with its event system, and under it the window holder with the nine
// window views placed in it and the WindowManager that finds them at start-up.
namespace engine {
class Transform;
}

namespace game {

class WindowManager;

// A root canvas object (with an event system beside it); returns the canvas's transform.
engine::Transform* BuildInterfaceCanvas();

// Registers the view templates, places the holder (stretched) under `canvasParent` with an
// instance of every view, and puts the WindowManager on it with `_windowHolder` set. The views
// stay active until WindowManager::Initialize hides them.
WindowManager* BuildWindowHolder(engine::Transform* canvasParent);

}  // namespace game
