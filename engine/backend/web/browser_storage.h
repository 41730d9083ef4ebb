#pragma once
// The game's files in the browser: a folder of Emscripten's in-memory file system backed by the
// page's IndexedDB. The page loads it before the game starts (web/pre.js); after that every
// atomic write and the page going to the background copy it back, so a reload or a closed tab
// keeps the saves and preferences.
namespace engine {

class BrowserStorage {
 public:
  // The folder the page mounted; where the game's persistent data lives.
  static const char* folder();
  // Routes every landed write to Flush and points the game's data there.
  static void Attach();
  // Copies the folder to IndexedDB. Writes during a copy are taken by one more copy after it.
  static void Flush();
};

}  // namespace engine
