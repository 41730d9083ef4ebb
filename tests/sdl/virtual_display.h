#pragma once
// A virtual X server of its own (Xvfb) on a free display number, for tests that open real
// windows. DISPLAY points at it while it runs.
#include <sys/types.h>

#include <string>

namespace testing_sdl {

bool OnPath(const char* program);

// Asks a child to end, and kills it when it has not after five seconds. Its exit status; 128
// when a signal ended it, -1 when it had to be killed.
int Stop(pid_t pid);

// xdotool on the current display; true when it succeeded.
bool Xdotool(const std::string& args);

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty once the server takes connections, else why it does not.
  std::string Start();

 private:
  pid_t pid_ = -1;
  bool started_ = false;
  std::string oldDisplay_;
};

}  // namespace testing_sdl
