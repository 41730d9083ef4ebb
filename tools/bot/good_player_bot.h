#pragma once
// Plays like a good player: keeps a finger down and drags so the steering target sits on the
// centre of the next door ahead, leading a moving door by how far it will slide before the
// wall arrives. It looks only at what is on screen: the player's place and the live walls'
// doors. When the player stops following its finger (after a respawn, say) it lifts the finger
// and grips again.
#include <vector>

#include "engine/core/math.h"
#include "tools/bot/touch_bot.h"

namespace engine {
class Transform;
}

namespace game {
class ILevelPartsGetter;
}

namespace bot {

class GoodPlayerBot : public TouchBot {
 public:
  GoodPlayerBot(engine::HeadlessBackend& backend, const game::ILevelPartsGetter& level, const engine::Transform& player);

  void BeforeFrame() override;
  void Lift() override;

  // The world X the bot steers at, or the player's own X when no wall is ahead.
  float aim() const { return aim_; }

 private:
  struct SeenDoor {
    const engine::Transform* wall = nullptr;
    float x = 0.0f;
    float z = 0.0f;
  };
  float Aim();

  const game::ILevelPartsGetter& level_;
  const engine::Transform& player_;
  engine::Vector2 grip_{0.0f, 0.0f};
  float gripTarget_ = 0.0f;
  float modelTarget_ = 0.0f;
  float aim_ = 0.0f;
  int strayFrames_ = 0;
  bool regrip_ = false;
  // Last frame's doors, to see which way and how fast they slide.
  std::vector<SeenDoor> seen_;
  std::vector<SeenDoor> now_;
  float lastFrameTime_ = 0.0f;
};

}  // namespace bot
