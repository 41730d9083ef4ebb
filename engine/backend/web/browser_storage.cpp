#include "engine/backend/web/browser_storage.h"

#include <emscripten.h>

#include "engine/core/application.h"
#include "engine/core/file_io.h"

namespace engine {
namespace {

// One copy at a time: IndexedDB copies that overlap can land out of order.
EM_JS(void, FlushToIndexedDb, (), {
  if (Module.glowgateSyncing) {
    Module.glowgateSyncAgain = true;
    return;
  }
  Module.glowgateSyncing = true;
  FS.syncfs(false, function(error) {
    Module.glowgateSyncing = false;
    if (error) console.warn("glowgate: saves not copied to the browser's storage: " + error);
    if (Module.glowgateSyncAgain) {
      Module.glowgateSyncAgain = false;
      _glowgate_flush_storage();
    }
  });
});

}  // namespace

const char* BrowserStorage::folder() { return "/glowgate"; }

void BrowserStorage::Attach() {
  Application::SetPersistentDataPath(folder());
  SetFileWriteListener(&BrowserStorage::Flush);
}

void BrowserStorage::Flush() { FlushToIndexedDb(); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void glowgate_flush_storage() { engine::BrowserStorage::Flush(); }
