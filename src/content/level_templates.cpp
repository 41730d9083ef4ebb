#include "src/content/level_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "src/content/level_materials.h"
#include "src/core/main_constants.h"
#include "src/objects/broken_wall_door.h"
#include "src/objects/broken_wall_door_second.h"
#include "src/objects/finish_wall.h"
#include "src/objects/wall.h"
#include "src/objects/wall_door.h"
#include "src/objects/wall_finish_door.h"
#include "src/objects/wall_finish_obstacle.h"
#include "src/objects/wall_obstacle.h"
#include "src/objects/wall_obstacle_part.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kH = LevelTemplates::Height;
constexpr float kD = LevelTemplates::Depth;
constexpr float kDoor = MainConstants::WallWidth;

// A box `width` wide whose origin is its left edge, on a child named "Mesh".
engine::MeshRenderer* LeftEdgeBox(engine::SceneObject& root, float width, const engine::MaterialPtr& material) {
  engine::SceneObject* mesh = engine::SceneObject::Create("Mesh", &root.transform());
  auto* renderer = mesh->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, Vector3(width, kH, kD), material);
  // Shifts the box by half its width to put its left edge on the root's origin: a width of 1 gives
  // an offset of 0.5, and the box spans 0 to 1.
  renderer->SetOffset({width * 0.5f, 0.0f, 0.0f});
  return renderer;
}

// The burst of a passed door: one shot of sparks from the door's face. Its own random seed keeps
// the game's random sequence to the game.
engine::ParticleSystem* DoorBurst(engine::SceneObject& root, uint32_t seed) {
  engine::SceneObject* blow = engine::SceneObject::Create("Blow", &root.transform());
  // The root's origin is the door's left edge, so half the width is its middle.
  blow->transform().SetLocalPosition({kDoor * 0.5f, 0.0f, 0.0f});
  auto* burst = blow->AddComponent<engine::ParticleSystem>();
  auto& main = burst->main();
  main.duration = 1.0f;
  main.loop = false;
  main.playOnAwake = false;
  main.startLifetime = engine::MinMaxCurve(0.25f, 0.6f);
  main.startSize = engine::MinMaxCurve(0.05f, 0.16f);
  main.simulationSpace = engine::ParticleSystemSimulationSpace::Local;
  main.maxParticles = 48;
  main.randomSeed = seed;
  // With a zero rate the burst is the sole source: 36 particles at time 0, within the cap of 48.
  burst->emission().rateOverTime = 0.0f;
  burst->emission().bursts = {{0.0f, 36}};
  burst->shape().shapeType = engine::ParticleSystemShapeType::Box;
  burst->shape().boxSize = {kDoor, kH, 0.1f};
  burst->colorOverLifetime().enabled = true;
  burst->SetSharedMaterial(LevelMaterials::Door());
  return burst;
}

void BuildDoor(engine::SceneObject& root) {
  auto* door = root.AddComponent<WallDoor>();
  door->_renderer = LeftEdgeBox(root, kDoor, LevelMaterials::Door());
  door->_blowEffect = DoorBurst(root, 0x5eed0001u);
}

void BuildObstaclePart(engine::SceneObject& root) {
  // One unit wide, so an x scale on the root reads directly as the piece's width while the left
  // edge stays put.
  root.AddComponent<WallObstaclePart>()->_renderer = LeftEdgeBox(root, 1.0f, LevelMaterials::Obstacle());
}

void BuildFinishDoor(engine::SceneObject& root) {
  auto* door = root.AddComponent<WallFinishDoor>();
  door->_renderer = LeftEdgeBox(root, kDoor, LevelMaterials::Door());
  door->_blowEffect = DoorBurst(root, 0x5eed0002u);
}

// Wears the door material rather than the obstacle one, so it is additive and changes colour
// together with the doors.
void BuildFinishObstacle(engine::SceneObject& root) {
  root.AddComponent<WallFinishObstacle>()->_renderer = LeftEdgeBox(root, 1.0f, LevelMaterials::Door());
}

struct Fragment {
  Vector3 center;
  Vector3 size;
};

// The "Break" clip: every fragment flies outwards from the door's centre and on through the
// door, spins, and shrinks away in the last third; at the end it is switched off. Playing
// again from the start puts every fragment back.
engine::AnimationClipPtr BreakClip(const std::vector<Fragment>& fragments, float spread, float spin) {
  auto clip = std::make_shared<engine::AnimationClip>("Break", LevelTemplates::BreakDuration, false);
  const float end = LevelTemplates::BreakDuration;
  for (size_t i = 0; i < fragments.size(); ++i) {
    // Must equal the child names BuildBrokenDoor gives, index for index, or the keys find no
    // object to move.
    const std::string path = "F" + std::to_string(i);
    const Fragment& f = fragments[i];
    // Measured from the door's middle in x and from zero in y. A lower grid block has its centre
    // at y = -0.75; with a spread of 1.6 it flies 1.2 further down and ends at -1.95. Shards are
    // centred at y = 0, so they part sideways only.
    const Vector3 out{f.center.x - kDoor * 0.5f, f.center.y, 0.0f};
    const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    // The forward distance cycles through 2.5, 2.8 and 3.1 by index, which keeps neighbours from
    // flying in one flat sheet.
    const Vector3 flight = out * spread + Vector3(0.0f, 0.0f, 2.5f + 0.3f * static_cast<float>(i % 3));
    // The first 0.36 s cover 60% of the flight and the remaining 0.54 s the other 40%, so
    // fragments burst out and then slow down.
    clip->AddPositionKey(path, 0.0f, f.center)
        .AddPositionKey(path, end * 0.4f, f.center + flight * 0.6f)
        .AddPositionKey(path, end, f.center + flight);
    // Even and odd fragments turn opposite ways about x and z. With a spin of 540 an even one ends
    // at (540, 270, 405), an odd one at (-540, 270, -405).
    clip->AddRotationKey(path, 0.0f, {0.0f, 0.0f, 0.0f})
        .AddRotationKey(path, end, {sign * spin, spin * 0.5f, sign * spin * 0.75f});
    // Full size is held until 0.585 s of the 0.9 s.
    clip->AddScaleKey(path, 0.0f, {1.0f, 1.0f, 1.0f})
        .AddScaleKey(path, end * 0.65f, {1.0f, 1.0f, 1.0f})
        .AddScaleKey(path, end, {0.0f, 0.0f, 0.0f});
    // The key at 0 matters on a replay: without it a fragment switched off by the previous run
    // would stay hidden.
    clip->AddActiveKey(path, 0.0f, true).AddActiveKey(path, end, false);
  }
  return clip;
}

// A variant's fragments and its clip, made once: broken doors beyond the pool's start-up fill
// are instantiated during play, where a frame must not allocate (BM_DenseLevelSoak fails when
// one does), and building the clip anew would allocate for every copy.
struct BrokenDoorLook {
  std::vector<Fragment> fragments;
  engine::AnimationClipPtr breakClip;
};

BrokenDoorLook MakeLook(std::vector<Fragment> fragments, float spread, float spin) {
  // The clip is made while the list is still filled; moving the list out first would leave nothing
  // to animate.
  engine::AnimationClipPtr clip = BreakClip(fragments, spread, spin);
  return {std::move(fragments), std::move(clip)};
}

// Adds one child per fragment, in list order, so entry i of _renderer is the child "F" plus i. The
// look is only read: the sizes and positions are copied out of it, while the clip is shared by all
// copies of the variant, and a change to its keys would show in each of them.
void BuildBrokenDoor(engine::SceneObject& root, BrokenWallDoor& broken, const BrokenDoorLook& look) {
  broken._renderer.reserve(look.fragments.size());
  for (size_t i = 0; i < look.fragments.size(); ++i) {
    engine::SceneObject* part = engine::SceneObject::Create("F" + std::to_string(i), &root.transform());
    part->transform().SetLocalPosition(look.fragments[i].center);
    broken._renderer.push_back(part->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, look.fragments[i].size,
                                                                        LevelMaterials::Door()));
  }
  auto* animator = root.AddComponent<engine::Animator>();
  // Idle holds the fragments where they are until a piece blows.
  animator->AddState("Idle", nullptr);
  animator->AddState(BrokenWallDoor::BreakState, look.breakClip);
  broken._animator = animator;
}

// Eight blocks, four across and two high.
std::vector<Fragment> GridFragments() {
  std::vector<Fragment> fragments;
  const float w = kDoor / 4.0f, h = kH / 2.0f;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Row centres lie at y = -0.75 and 0.75 for a height of 3. Each block fills 96% of its cell,
      // 1.44 of 1.5 in height, which leaves thin cracks between them.
      fragments.push_back({{w * (col + 0.5f), h * (row + 0.5f) - kH * 0.5f, 0.0f}, {w * 0.96f, h * 0.96f, kD}});
    }
  }
  return fragments;
}

// Six tall shards of alternating thickness.
std::vector<Fragment> ShardFragments() {
  std::vector<Fragment> fragments;
  // Fixed widths that add up to 2.0. The grid follows kDoor by itself, but these do not, so a
  // change of WallWidth has to be carried over here by hand.
  const float widths[] = {0.25f, 0.45f, 0.3f, 0.4f, 0.35f, 0.25f};
  float x = 0.0f;
  for (float w : widths) {
    // x is the shard's left edge: the first centre is at 0.125, the second at 0.25 + 0.225 =
    // 0.475.
    fragments.push_back({{x + w * 0.5f, 0.0f, 0.0f}, {w * 0.95f, kH, kD}});
    x += w;
  }
  return fragments;
}

}  // namespace

void LevelTemplates::Register() {
  engine::Resources::Register("Prefabs/Level/Wall", [](engine::SceneObject& root) { root.AddComponent<Wall>(); });
  engine::Resources::Register("Prefabs/Level/WallDoor", BuildDoor);
  engine::Resources::Register("Prefabs/Level/WallObstacle",
                              [](engine::SceneObject& root) { root.AddComponent<WallObstacle>(); });
  engine::Resources::Register("Prefabs/Level/WallObstaclePart", BuildObstaclePart);
  engine::Resources::Register("Prefabs/Level/FinishWall",
                              [](engine::SceneObject& root) { root.AddComponent<FinishWall>(); });
  engine::Resources::Register("Prefabs/Level/WallFinishDoor", BuildFinishDoor);
  engine::Resources::Register("Prefabs/Level/WallFinishObstacle", BuildFinishObstacle);
  engine::Resources::Register("Prefabs/Level/BrokenWallDoor", [](engine::SceneObject& root) {
    // Built the first time this template is instantiated and kept for the whole process, so
    // registering again does not rebuild it.
    static const BrokenDoorLook look = MakeLook(GridFragments(), 1.6f, 540.0f);
    BuildBrokenDoor(root, *root.AddComponent<BrokenWallDoor>(), look);
  });
  engine::Resources::Register("Prefabs/Level/BrokenWallDoor2", [](engine::SceneObject& root) {
    static const BrokenDoorLook look = MakeLook(ShardFragments(), 2.2f, 360.0f);
    // The second variant passes as a BrokenWallDoor too, so one builder serves both; only the look
    // differs.
    BuildBrokenDoor(root, *root.AddComponent<BrokenWallDoorSecond>(), look);
  });
}

}  // namespace game
