#pragma once
// The description of one wall: its door, the two obstacles beside it and how it moves.
// A pooled record; the obstacle records are derived from the door.
#include "src/level/wall_part_data.h"
#include "src/level/wall_settings.h"

namespace game {

struct WallData {
  bool isPassed = false;  // the player has reached this wall
  WallPartData* doorData = nullptr;
  WallPartData* leftObstacleData = nullptr;
  WallPartData* rightObstacleData = nullptr;
  WallSettings settings;

  // Takes two obstacle records from the pool; the door record is the caller's.
  void Init(WallPartData* wallDoorData, const WallSettings& wallSettings);
  // Refits the obstacles around a door that has moved; the door record is kept.
  void UpdateData(const WallPartData& newDoorData);
  // Gives the record and its obstacle records back to their pools; the door record goes back
  // with the wall's door object.
  void Destroy();
};

}  // namespace game
