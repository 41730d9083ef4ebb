#include "sdl/virtual_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testing_sdl {

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

int Stop(pid_t pid) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

bool Xdotool(const std::string& args) { return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0; }

std::string VirtualDisplay::Start() {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) return "Xvfb and xdotool are needed (scripts/install-deps)";
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
    // -noreset: by default the server resets when its last client leaves, and a window opened
    // during that reset finds no display ("x11 not available").
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp", "-noreset",
           nullptr);
    _exit(127);
  }
  close(fds[1]);
  // The server writes its number and then a newline, in two writes: the pipe stays open until
  // the newline, since a server whose second write finds it closed gives up and exits.
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return "Xvfb did not start";
  std::string display = ":" + number;
  while (!display.empty() && display.back() == ' ') display.pop_back();
  if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
  setenv("DISPLAY", display.c_str(), 1);
  started_ = true;
  // The display number comes a moment before the server takes connections; on a busy machine
  // (keyboard maps compiled at start-up) that moment can take many seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < until) {
    if (Xdotool("getdisplaygeometry")) return "";
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return "Xvfb on " + display + " exited";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "nobody answers on " + display;
}

VirtualDisplay::~VirtualDisplay() {
  Stop(pid_);
  if (!started_) return;
  if (oldDisplay_.empty()) unsetenv("DISPLAY");
  else setenv("DISPLAY", oldDisplay_.c_str(), 1);
}

}  // namespace testing_sdl
