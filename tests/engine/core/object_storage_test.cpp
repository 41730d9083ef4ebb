#include <gtest/gtest.h>

#include <string>

#include "engine/core/object_storage.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::ObjectStorage;
using engine::SceneObject;

class ObjectStorageTest : public testing_support::EngineTest {};

// A piece like the level's: children with renderers, a burst that has played, an animator with
// states, names longer than a short string holds.
void BuildPiece(SceneObject& root) {
  for (int i = 0; i < 4; ++i) {
    SceneObject* part = SceneObject::Create("FragmentWithALongName" + std::to_string(i), &root.transform());
    part->AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, engine::Vector3(1.0f));
  }
  auto* burst = root.AddComponent<engine::ParticleSystem>();
  burst->main().maxParticles = 64;
  burst->emission().bursts = {{0.0f, 10}};
  auto* animator = root.AddComponent<engine::Animator>();
  animator->AddState("Idle", nullptr);
  animator->AddState("Break", nullptr);
}

// Making and destroying copies, as a pool does with its surplus: once the storage has reached
// its working size, further copies come from it and not from the heap.
TEST_F(ObjectStorageTest, CopiesMadeAfterOthersWereDestroyedTakeTheirStorage) {
  if (!ObjectStorage::recycles()) GTEST_SKIP() << "storage goes straight to the heap in this build";
  engine::Resources::Register("Prefabs/Test/Piece", BuildPiece);
  SceneObject* tpl = engine::Resources::Load("Prefabs/Test/Piece");
  auto cycle = [&] {
    SceneObject* copy = engine::Instantiate(tpl);
    copy->GetComponent<engine::ParticleSystem>()->Play();
    Step();
    EXPECT_EQ(copy->transform().GetChild(3)->gameObject().name(), "FragmentWithALongName3");
    engine::Destroy(copy);
    Step();
  };
  // Growing lists briefly hold two blocks at once, so the first copies still reach the heap.
  cycle();
  cycle();
  const uint64_t before = ObjectStorage::heapRequests();
  for (int i = 0; i < 5; ++i) cycle();
  EXPECT_EQ(ObjectStorage::heapRequests(), before);
  engine::Resources::Clear();
}

TEST_F(ObjectStorageTest, BlocksOfEverySizeComeBackIntact) {
  // Sizes on both sides of each class edge, and one past the largest kept class.
  for (std::size_t size : {1u, 16u, 17u, 512u, 513u, 1024u, 1025u, 65536u, 65537u}) {
    auto* block = static_cast<unsigned char*>(ObjectStorage::Allocate(size));
    for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(i);
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], static_cast<unsigned char>(i)) << size;
    ObjectStorage::Free(block, size);
    void* again = ObjectStorage::Allocate(size);
    if (ObjectStorage::recycles() && size <= 65536u) {
      EXPECT_EQ(again, block) << size;
    }
    ObjectStorage::Free(again, size);
  }
}

}  // namespace
