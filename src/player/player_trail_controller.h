#pragma once
// Couples the trail line and the particle halo, and recolours both when the world changes.
#include "src/core/component_ext.h"

namespace game {

class LineController;
class PlayerParticleController;

class PlayerTrailController : public ComponentExt {
 public:
  PlayerParticleController* _particleController = nullptr;
  LineController* _lineController = nullptr;

  // Takes the colours of the world applied last; before any world is applied it does nothing.
  void Init();
  void SetSpeed(float speed);
  void Play();
  void Stop();

  void Awake() override;
  void Start() override { Init(); }
};

}  // namespace game
