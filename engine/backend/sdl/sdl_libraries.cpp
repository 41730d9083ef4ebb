#include "engine/backend/sdl/sdl_libraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/backend/sdl/font_files.h"

namespace engine {
namespace {

// Their sonames; SDL2's has stayed the same through every 2.x release. Fontconfig first, so
// that reading its configuration can go on beside the opening of the others; it is only
// wanted when the packaged fonts are missing, and otherwise opened if something asks for it.
const char* const kLibraries[] = {"libfontconfig.so.1", "libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0"};
constexpr int kLibraryCount = sizeof kLibraries / sizeof kLibraries[0];
constexpr int kFontconfig = 0;
// Functions are bound on their first call rather than all at once: SDL and the few dozen
// libraries behind it open about a sixth faster, and a picture calls few of them.
constexpr int kOpenMode = RTLD_LAZY | RTLD_LOCAL;

struct Opened {
  std::once_flag once;
  std::string error;
  void* handles[kLibraryCount] = {};
  std::mutex lateOpen;  // fontconfig, when it was skipped and is asked for after all
  std::thread preloader;

  // A program that ends before it wanted its pictures must not exit under a loading thread.
  ~Opened() {
    if (preloader.joinable()) preloader.join();
  }

  void Open(bool warmFonts) {
    std::thread fontWarmer;
    const bool fontsPackaged = PackagedFontsPresent();
    for (int i = 0; i < kLibraryCount && error.empty(); ++i) {
      if (i == kFontconfig && fontsPackaged) continue;
      handles[i] = dlopen(kLibraries[i], kOpenMode);
      if (handles[i] == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : std::string("cannot open ") + kLibraries[i];
      } else if (i == kFontconfig && warmFonts) {
        // Reading fontconfig's configuration costs as much as opening SDL; whoever looks up a
        // font next finds it read, and may finish fontconfig as before.
        if (auto init = reinterpret_cast<int (*)()>(dlsym(handles[0], "FcInit"))) fontWarmer = std::thread(init);
      }
    }
    if (fontWarmer.joinable()) fontWarmer.join();
  }
};

Opened& TheLibraries() {
  static Opened opened;
  return opened;
}

}  // namespace

bool SdlLibraries::Load(std::string* error) {
  Opened& opened = TheLibraries();
  std::call_once(opened.once, [&opened] { opened.Open(false); });
  const bool ok = opened.error.empty();
  if (!ok && error != nullptr) *error = opened.error;
  return ok;
}

void SdlLibraries::Preload() {
  Opened& opened = TheLibraries();
  if (opened.preloader.joinable()) return;
  opened.preloader = std::thread([&opened] { std::call_once(opened.once, [&opened] { opened.Open(true); }); });
}

void* SdlLibraries::Symbol(const char* name) {
  std::string error;
  if (Load(&error)) {
    Opened& opened = TheLibraries();
    for (int i = 0; i < kLibraryCount; ++i) {
      if (i == kFontconfig) continue;
      if (void* found = dlsym(opened.handles[i], name)) return found;
    }
    {
      std::lock_guard<std::mutex> lock(opened.lateOpen);
      void*& fontconfig = opened.handles[kFontconfig];
      if (fontconfig == nullptr) fontconfig = dlopen(kLibraries[kFontconfig], kOpenMode);
      if (fontconfig != nullptr) {
        if (void* found = dlsym(fontconfig, name)) return found;
      }
    }
    error = "no such function in them";
  }
  std::fprintf(stderr, "glowgate: %s wanted, but the SDL libraries are not open: %s\n", name, error.c_str());
  std::abort();
}

}  // namespace engine
