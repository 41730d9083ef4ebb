/*
 * Writes two names taken from CameraUtils into the engine's layer table, at indices 5 and 8.
 */
#include "src/content/game_layers.h"

#include "engine/core/layers.h"
#include "src/player/camera_utils.h"

namespace game {

void GameLayers::Define() {
  engine::Layers::SetName(Ui, CameraUtils::UI_LAYER);
  engine::Layers::SetName(Ground, CameraUtils::GROUND_LAYER);
}

}  // namespace game
