#include "engine/core/runtime.h"

#include "engine/core/scene.h"

namespace engine {

Runtime& Runtime::Get() {
  // Never destroyed: objects released at exit must still find it.
  static Runtime* runtime = new Runtime();
  return *runtime;
}

void Runtime::Reset() {
  destroyQueue.tearingDown = true;
  routines.Reset();
  destroyQueue.Clear();
  auto& loaded = scenes.all();
  while (!loaded.empty()) {
    destroyQueue.ReleaseScene(loaded.back().get());
    loaded.pop_back();
  }
  scenes.Reset();
  // Whatever the releases started goes too.
  routines.Reset();
  components.Reset();
  inFrame = false;
  destroyQueue.tearingDown = false;
}

}  // namespace engine
