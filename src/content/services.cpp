/*
 * Looks for both singletons first and creates what is missing under one shared parent object, so a
 * call that finds both returns without making anything.
 */
#include "src/content/services.h"

#include "engine/core/scene_object.h"
#include "src/audio/sound_manager.h"
#include "src/content/sound_manager_template.h"
#include "src/core/procedure_creator.h"

namespace game {

void KeepServices() {
  // Instance() finds one in any loaded scene and keeps it across loads.
  if (ProcedureCreator::Instance() != nullptr && SoundManager::Instance() != nullptr) return;
  engine::SceneObject* services = engine::SceneObject::Create("Services");
  if (ProcedureCreator::Instance() == nullptr) {
    engine::SceneObject::Create("ProcedureCreator", &services->transform())->AddComponent<ProcedureCreator>();
    // Called for its effect, not its result: this lookup finds the new component and keeps it
    // across loads.
    ProcedureCreator::Instance();
  }
  if (SoundManager::Instance() == nullptr) {
    BuildSoundManager(*engine::SceneObject::Create("SoundManager", &services->transform()));
    SoundManager::Instance();
  }
}

}  // namespace game
