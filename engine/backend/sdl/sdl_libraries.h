#pragma once
// SDL, SDL_ttf and fontconfig opened at run time instead of with the program: a headless run that
// draws nothing never maps them and the few dozen libraries behind them (X11, Wayland, sound
// servers, FreeType, ...), which costs more than the rest of its start-up.
// Only the glowgate program links the front end this way (tests and benchmarks link the libraries
// as usual). It calls Load() before anything of the front end, which until then must not be used:
// its SDL, SDL_ttf and fontconfig calls go through forwarders that find the real functions.
#include <string>

namespace engine {

class SdlLibraries {
 public:
  // Opens the libraries once; every later call gives the first answer, with why in `error` when
  // they cannot be opened. Waits for a Preload under way.
  static bool Load(std::string* error = nullptr);
  // Opens them on a thread of their own, and warms fontconfig there too, for when they will be
  // wanted soon; the program goes on meanwhile. The thread is joined at exit at the latest.
  static void Preload();
  // The address of a function of the three libraries. Ends the program when they are not open or
  // lack it: a forwarder was called before Load() succeeded.
  static void* Symbol(const char* name);
};

}  // namespace engine
