/*
 * Builds a trail from a list of points and hands the whole list to the line renderer at the end of
 * Awake, Clear and Update. Once Awake has put the head at index 0, _points holds one entry more
 * than _spawnTimes, and AddPoint and RemovePoint change both lists together to keep it so.
 * AddPoint inserts behind the head, so it needs Awake or Clear to have run.
 */
#include "src/player/line_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"

namespace game {

namespace {
// A trail at 60 frames a second over the default lifetime fits without growing.
constexpr size_t kReservedPoints = 512;
}  // namespace

void LineController::Awake() {
  _points.reserve(kReservedPoints);
  _spawnTimes.reserve(kReservedPoints);
  _points.assign(1, cachedTransform()->position());
  ApplyToLine();
}

void LineController::SetSpeed(float speed) {
  // −sin 10° and cos 10°.
  velocity.y = -0.1736482f * speed;
  velocity.z = 0.9848077f * speed;
}

void LineController::Init(const WorldStaticData& worldStaticData) {
  if (_line == nullptr) return;
  const engine::Color c = worldStaticData.allowColor;
  _line->SetStartColor(engine::Color(c.r, c.g, c.b, 0.8f));
  _line->SetEndColor(engine::Color(c.r, c.g, c.b, 0.0f));
}

void LineController::Stop() {
  if (_line != nullptr) _line->gameObject().SetActive(false);
}

void LineController::Play() {
  if (_line != nullptr) _line->gameObject().SetActive(true);
}

void LineController::Clear() {
  _spawnTimes.clear();
  _points.assign(1, cachedTransform()->position());
  ApplyToLine();
}

void LineController::AddPoint(const engine::Vector3& position) {
  _points.insert(_points.begin() + 1, position);
  _spawnTimes.insert(_spawnTimes.begin(), engine::Time::time());
}

void LineController::RemovePoint() {
  if (_spawnTimes.empty()) return;
  _spawnTimes.pop_back();
  _points.pop_back();
}

void LineController::Update() {
  const float now = engine::Time::time();
  while (!_spawnTimes.empty() && now > _spawnTimes.back() + lifetime) RemovePoint();

  // At speed 10 the velocity is about (0, -1.736, 9.848), so 0.1 s shifts a point by (0, 0.174,
  // -0.985): up and back.
  const engine::Vector3 drift = -velocity * engine::Time::deltaTime();
  for (size_t i = 1; i < _points.size(); ++i) _points[i] += drift;

  const engine::Vector3 head = cachedTransform()->position();
  // The size test comes first because _points[1] doesn't exist while only the head is left.
  if (_points.size() < 2 || glm::distance(head, _points[1]) > minimumVertexDistance) AddPoint(head);
  _points[0] = head;
  ApplyToLine();
}

void LineController::ApplyToLine() {
  if (_line == nullptr) return;
  _line->SetPositions(_points);
}

}  // namespace game
