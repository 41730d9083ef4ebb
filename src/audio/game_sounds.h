#pragma once
// The effects the game plays and how much each may push the others aside. The door burst is
// the reward of every good move, so it is the one that may cut another effect short.
#include "src/audio/priority.h"

namespace game {

struct GameSounds {
  static constexpr const char* DoorBurst = "door_burst";
  static constexpr const char* ObstacleHit = "obstacle_hit";
  static constexpr const char* FinishWall = "finish_wall";
  static constexpr const char* ButtonClick = "button_click";

  static constexpr Priority DoorBurstPriority = Priority::High;
  static constexpr Priority ObstacleHitPriority = Priority::Normal;
  static constexpr Priority FinishWallPriority = Priority::Normal;
  static constexpr Priority ButtonClickPriority = Priority::Normal;

  // Through the sound manager; silent when the scene has none (tests, tools).
  static void PlayDoorBurst() { Play(DoorBurst, DoorBurstPriority); }
  static void PlayObstacleHit() { Play(ObstacleHit, ObstacleHitPriority); }
  static void PlayFinishWall() { Play(FinishWall, FinishWallPriority); }
  static void PlayButtonClick() { Play(ButtonClick, ButtonClickPriority); }
  static void Play(const char* name, Priority priority);
};

}  // namespace game
