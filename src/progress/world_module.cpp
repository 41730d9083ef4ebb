#include "src/progress/world_module.h"

#include <algorithm>

#include "engine/core/log.h"
#include "src/core/main_constants.h"
#include "src/core/ui_event_manager.h"
#include "src/progress/asset_manager.h"

namespace game {

WorldModule::WorldModule(IBitModule& bitModule, IWorldVisualController* worldVisualController)
    : _bit(std::make_shared<WorldsBit>()), _bitModule(bitModule), _worldVisualController(worldVisualController) {
  _bit->Load();
  _bitModule.AddBit(_bit);
  if (auto worlds = AssetManager::GetStaticDatas<WorldStaticData>()) {
    for (const auto& world : *worlds) {
      _worldData.push_back(std::make_shared<WorldData>(world, WorldsBit::Contains(_bit->unlockedWorlds, world->id),
                                                       world->id == _bit->currentWorld));
    }
  }
  std::sort(_worldData.begin(), _worldData.end(), UnlockLeagueBasedComparer{});

  std::shared_ptr<WorldData> current = GetCurrentWorld();
  if (!current || !current->isAvailable) {
    // A stored world that no longer exists or is not owned: back to the start world.
    engine::Log::Warning("The stored world " + std::to_string(_bit->currentWorld) +
                         " is missing or not owned; the start world is used.");
    current = GetWorld(MainConstants::StartAvailableWorldId);
    if (current && !current->isAvailable) {
      // Must come before ApplyWorld, which ignores a world that is not available.
      current->isAvailable = true;
      WorldsBit::Add(_bit->unlockedWorlds, current->ID());
    }
  }
  ApplyWorld(current);
}

std::shared_ptr<WorldData> WorldModule::GetWorld(int id) const {
  for (const auto& world : _worldData) {
    if (world->ID() == id) return world;
  }
  return nullptr;
}

bool WorldModule::HasUnseenWorlds() const {
  return std::any_of(_bit->unseenWorlds.begin(), _bit->unseenWorlds.end(),
                     [this](int id) { return GetWorld(id) != nullptr; });
}

void WorldModule::SetWorldsSeen() {
  _bit->unseenWorlds.clear();
  _bitModule.RegisterChangeBit(_bit);
}

void WorldModule::ApplyWorld(const std::shared_ptr<WorldData>& data) {
  if (!data || !data->isAvailable) return;
  // Runs while the bit still holds the old id, since that id finds the previous world. Clearing
  // before setting also keeps a world selected when it is applied twice.
  if (auto previous = GetCurrentWorld()) previous->isSelected = false;
  data->isSelected = true;
  if (_worldVisualController != nullptr) _worldVisualController->ApplyWorld(*data);
  currentWorld = data;
  _bit->currentWorld = data->ID();
  WorldsBit::Remove(_bit->unseenWorlds, data->ID());
  _bitModule.RegisterChangeBit(_bit);
  // Raised last, so listeners already read the new world.
  UIEventManager::OnWorldChanged.Invoke();
}

void WorldModule::UnlockWorld(int worldId) {
  // The bit decides, not the list: an id without a listed world is stored too.
  if (WorldsBit::Contains(_bit->unlockedWorlds, worldId)) return;
  if (auto world = GetWorld(worldId)) world->isAvailable = true;
  WorldsBit::Add(_bit->unlockedWorlds, worldId);
  WorldsBit::Add(_bit->unseenWorlds, worldId);
  _bitModule.RegisterChangeBit(_bit);
}

// Unlike UnlockWorld, this marks nothing as unseen.
void WorldModule::UnlockAllWorlds() {
  for (const auto& world : _worldData) {
    world->isAvailable = true;
    WorldsBit::Add(_bit->unlockedWorlds, world->ID());
  }
  _bitModule.RegisterChangeBit(_bit);
}

// The selection, the current id and the unseen ids stay as they are.
void WorldModule::LockAllWorlds() {
  for (const auto& world : _worldData) world->isAvailable = false;
  _bit->unlockedWorlds.clear();
  _bitModule.RegisterChangeBit(_bit);
}

}  // namespace game
