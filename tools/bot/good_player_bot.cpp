#include "tools/bot/good_player_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "src/core/main_constants.h"
#include "src/level/level_parts_getter.h"
#include "src/level/level_wall.h"

namespace bot {
namespace {

using game::MainConstants;

// The collision test takes a wall once it is within this much of the player's depth.
constexpr float kReachDepth = 1.0f;
// Stay this far inside the door's edges.
constexpr float kDoorMargin = 0.35f;
// Frames the player may sit away from where the finger puts it before the bot grips anew.
constexpr int kStrayLimit = 20;
constexpr float kStrayDistance = 0.6f;
constexpr float kEdgePixels = 12.0f;

}  // namespace

GoodPlayerBot::GoodPlayerBot(engine::HeadlessBackend& backend, const game::ILevelPartsGetter& level,
                             const engine::Transform& player)
    : TouchBot(backend), level_(level), player_(player) {
  seen_.reserve(32);
  now_.reserve(32);
}

void GoodPlayerBot::Lift() {
  TouchBot::Lift();
  strayFrames_ = 0;
}

float GoodPlayerBot::Aim() {
  const engine::Vector3 player = player_.position();
  const float dt = lastFrameTime_ > 0.0f ? lastFrameTime_ : 1.0f / 60.0f;
  now_.clear();
  const SeenDoor* next = nullptr;
  float nextVelocity = 0.0f, levelSpeed = 0.0f;
  for (game::ILevelWall* wall : level_.GetWalls()) {
    const float z = wall->GetTransform().position().z;
    const float x = wall->GetDoor()->GetTransform().position().x;
    now_.push_back({&wall->GetTransform(), x, z});
    if (next != nullptr || z <= player.z + kReachDepth) continue;
    next = &now_.back();
    for (const SeenDoor& before : seen_) {
      if (before.wall != next->wall) continue;
      nextVelocity = (x - before.x) / dt;
      levelSpeed = (before.z - z) / dt;
    }
  }
  float aim = player.x;
  if (next != nullptr) {
    float doorX = next->x;
    if (levelSpeed > 0.0f && nextVelocity != 0.0f) {
      // Lead a sliding door by the time its wall needs to arrive, inside the door's travel.
      const float arrival = (next->z - player.z - kReachDepth) / levelSpeed;
      const float lowest = MainConstants::DoorBounds.x - MainConstants::LevelWidth * 0.5f;
      const float highest = MainConstants::DoorBounds.y - MainConstants::LevelWidth * 0.5f;
      doorX = std::clamp(doorX + nextVelocity * std::min(arrival, 0.5f), lowest, highest);
    }
    aim = std::clamp(doorX + MainConstants::WallWidth * 0.5f, doorX + kDoorMargin,
                     doorX + MainConstants::WallWidth - kDoorMargin);
  }
  seen_.swap(now_);
  return aim;
}

void GoodPlayerBot::BeforeFrame() {
  aim_ = Aim();
  lastFrameTime_ = engine::Time::deltaTime();
  const float playerX = player_.position().x;
  const float ppu = PixelsPerUnit();
  const float width = static_cast<float>(engine::Screen::width());

  if (regrip_) {
    regrip_ = false;
    return;  // one frame off the glass, so the press registers as a new one
  }
  if (!pressed()) {
    grip_ = {width * 0.5f, static_cast<float>(engine::Screen::height()) * 0.3f};
    Press(grip_);
    gripTarget_ = modelTarget_ = playerX;
    strayFrames_ = 0;
    return;
  }

  const float lowest = MainConstants::PlayerBoundsPosition.x;
  const float highest = MainConstants::PlayerBoundsPosition.y;
  const float target = std::clamp(aim_, lowest, highest);
  float x = grip_.x + (target - gripTarget_) * ppu;
  if (x < kEdgePixels || x > width - kEdgePixels) {
    Release();
    regrip_ = true;
    return;
  }
  // Inside the dead zone around the press no drag starts, and the target stays at the grip.
  if (std::fabs(x - grip_.x) <= 13.0f && std::fabs(position().x - grip_.x) <= 13.0f) {
    modelTarget_ = gripTarget_;
  } else {
    modelTarget_ = target;
  }
  MoveTo({x, grip_.y});

  strayFrames_ = std::fabs(playerX - modelTarget_) > kStrayDistance ? strayFrames_ + 1 : 0;
  if (strayFrames_ > kStrayLimit) {
    Release();
    regrip_ = true;
  }
}

}  // namespace bot
