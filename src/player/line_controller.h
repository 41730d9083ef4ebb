#pragma once
// The trail line: its head follows the player, older points drift backwards with the level's
// speed (tilted upwards by 10 degrees) and expire after `lifetime` seconds.
#include <vector>

#include "engine/core/math.h"
#include "src/core/component_ext.h"
#include "src/progress/world_static_data.h"

namespace engine {
class LineRenderer;
}

namespace game {

class LineController : public ComponentExt {
 public:
  engine::LineRenderer* _line = nullptr;
  float lifetime = 5.0f;
  float minimumVertexDistance = 0.1f;
  engine::Vector3 velocity{0.0f, 0.0f, 0.0f};

  void SetSpeed(float speed);
  void Init(const WorldStaticData& worldStaticData);
  void Stop();
  void Play();
  void Clear();
  void AddPoint(const engine::Vector3& position);
  void RemovePoint();

  void Awake() override;
  void Update() override;

  // Element 0 is the head, then newest to oldest.
  const std::vector<engine::Vector3>& points() const { return _points; }

 private:
  void ApplyToLine();

  std::vector<engine::Vector3> _points;
  // Creation time of each point after the head, in the same order: the oldest is at the back,
  // so expiring pops both lists from the back.
  std::vector<float> _spawnTimes;
};

}  // namespace game
