#pragma once
// Couples the trail line and the particle halo, and recolours both when the world changes.
#include <functional>
#include <optional>

#include "src/core/component_ext.h"
#include "src/player/player_colors.h"

namespace game {

class LineController;
class PlayerParticleController;

class PlayerTrailController : public ComponentExt {
 public:
  // Where the current world's colours come from; set by whoever owns the worlds. Nothing set
  // (or no world yet) leaves the trail's colours as they are.
  static inline std::function<std::optional<PlayerColors>()> CurrentWorldColors;

  PlayerParticleController* _particleController = nullptr;
  LineController* _lineController = nullptr;

  void Init();
  void SetSpeed(float speed);
  void Play();
  void Stop();

  void Awake() override;
  void Start() override { Init(); }
};

}  // namespace game
