// Plays the real glowgate in a real window on a virtual X server, with the mouse moved and
// pressed by the X server's own test input (xdotool), and looks at what the window shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sdl/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using testing_sdl::Stop;
using testing_sdl::VirtualDisplay;
using testing_sdl::Xdotool;
using Clock = std::chrono::steady_clock;

// `errors`, when given, is the file the child's standard error goes to.
pid_t Spawn(const std::vector<std::string>& args, int keepFd = -1, const std::string& errors = "") {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Quiet children: the test reads screenshots, not their chatter.
  if (std::FILE* null = std::fopen("/dev/null", "w")) {
    dup2(fileno(null), STDERR_FILENO);
    if (keepFd != STDOUT_FILENO) dup2(fileno(null), STDOUT_FILENO);
  }
  if (!errors.empty()) {
    if (std::FILE* log = std::fopen(errors.c_str(), "w")) dup2(fileno(log), STDERR_FILENO);
  }
  execvp(argv[0], argv.data());
  _exit(127);
}

// A virtual screen of its own on a free display number, gone with the fixture.
class WindowPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string trouble = display_.Start();
    ASSERT_TRUE(trouble.empty()) << trouble;
    dir_ = fs::temp_directory_path() / ("glowgate-window-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    Stop(game_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  int ShotCount() const {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) count += entry.path().extension() == ".png" ? 1 : 0;
    return count;
  }
  // The newest finished screenshot: the one before the newest, which may still be being written.
  SDL_Surface* LatestShot() const {
    const int count = ShotCount();
    if (count < 2) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "shot-%03d.png", count - 1);
    SDL_Surface* loaded = IMG_Load((dir_ / name).string().c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
  }
  // Looks at each new screenshot until `seen` holds for one; a slow machine only takes longer.
  template <class Seen>
  bool WaitToSee(Seen seen, int seconds = 30) {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    int looked = -1;
    while (Clock::now() < until) {
      const int count = ShotCount();
      if (count != looked) {
        looked = count;
        if (SDL_Surface* shot = LatestShot()) {
          const bool yes = seen(shot);
          SDL_FreeSurface(shot);
          if (yes) return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  VirtualDisplay display_;
  pid_t game_ = -1;
  fs::path dir_;
};

struct Look {
  int wallPixels = 0;     // the obstacles' red
  int buttonBorders = 0;  // the main window's glowing button frames along the bottom
  float playerX = -1.0f;  // the player's white core, -1 when not seen
};

Look LookAt(SDL_Surface* s) {
  Look look;
  double sumX = 0.0;
  int white = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const int r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
      if (r > 150 && g < 110 && b < 170 && r > b + 40) ++look.wallPixels;
      if (y > s->h * 85 / 100 && r < 140 && g > 190 && b > 190) ++look.buttonBorders;
      if (y > s->h / 2 && y < s->h * 80 / 100 && r > 245 && g > 245 && b > 245) sumX += x, ++white;
    }
  }
  if (white > 20) look.playerX = static_cast<float>(sumX / white);
  return look;
}

TEST_F(WindowPlayTest, AClickStartsALevelAndADragSteersThePlayer) {
  // No sound card on a test machine; our rasteriser is the same everywhere, and chosen as a player
  // chooses it, it shows its frames without loading any GPU driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  game_ = Spawn({GLOWGATE_BINARY, "--window", "540x960", "--renderer", "software", "--data-dir",
                 (dir_ / "data").string(), "--screenshot", (dir_ / "shot.png").string(), "--screenshot-at", "0",
                 "--screenshot-every", "0.2"});
  ASSERT_TRUE(Xdotool("search --sync --onlyvisible --name Glowgate")) << "no window";
  const std::string window = "--window $(xdotool search --onlyvisible --name Glowgate | head -1)";

  // The loading screen, then the main window with no walls behind it.
  ASSERT_TRUE(WaitToSee([](SDL_Surface* s) { return s->w == 540 && LookAt(s).buttonBorders > 300; }))
      << "the main window never showed";
  SDL_Surface* idle = LatestShot();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(LookAt(idle).wallPixels, 0) << "walls before the level started";
  SDL_FreeSurface(idle);

  // "Tap to play", on the main window's background button.
  ASSERT_TRUE(Xdotool("mousemove " + window + " 270 700 click 1"));
  Look before;
  ASSERT_TRUE(WaitToSee([&](SDL_Surface* s) {
    before = LookAt(s);
    return before.wallPixels > 500 && before.playerX >= 0.0f;
  })) << "no walls and player after the click on the play button";

  // Press low on the screen and drag to the right, holding until the player has followed.
  ASSERT_TRUE(Xdotool("mousemove " + window + " 200 850 mousedown 1"));
  for (int step = 1; step <= 10; ++step) {
    ASSERT_TRUE(Xdotool("mousemove " + window + " " + std::to_string(200 + step * 25) + " 850"));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  float seenX = -1.0f;
  const bool moved = WaitToSee(
      [&](SDL_Surface* s) {
        seenX = LookAt(s).playerX;
        return seenX > before.playerX + 40.0f;
      },
      15);
  ASSERT_TRUE(Xdotool("mouseup 1"));
  EXPECT_TRUE(moved) << "the drag did not move the player to the right: " << before.playerX << " -> " << seenX;

  EXPECT_EQ(Stop(game_), 0) << "the game did not close cleanly";
  game_ = -1;
  unsetenv("SDL_AUDIODRIVER");
}

// A GPU driver that draws on the processor (Xvfb's OpenGL is Mesa's llvmpipe, or there is none)
// leaves the frames to our own rasteriser unless the player asks for the GPU.
TEST_F(WindowPlayTest, ASoftwareGpuDriverLeavesTheFramesToOurRasteriser) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  int launches = 0;
  auto rendererLine = [&](const std::vector<std::string>& extra) {
    const fs::path log = dir_ / ("log-" + std::to_string(++launches) + ".txt");
    std::vector<std::string> args = {GLOWGATE_BINARY, "--data-dir", (dir_ / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    game_ = Spawn(args, -1, log.string());
    std::string line;
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (line.empty() && Clock::now() < until) {
      std::ifstream in(log);
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      const size_t at = text.find("Window renderer:");
      if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
        line = text.substr(at, text.find('\n', at) - at);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop(game_);
    game_ = -1;
    return line;
  };
  const std::string gpu = rendererLine({"--renderer", "gpu"});
  const std::string automatic = rendererLine({});
  EXPECT_NE(automatic.find("frames drawn by our own rasteriser"), std::string::npos) << automatic;
  const std::string software = rendererLine({"--renderer", "software"});
  EXPECT_NE(software.find("frames drawn by our own rasteriser"), std::string::npos) << software;
  ASSERT_FALSE(gpu.empty());
  if (gpu.find("GPU driver:") != std::string::npos) {
    EXPECT_EQ(gpu.find("our own rasteriser"), std::string::npos) << "asked for the GPU: " << gpu << " / " << automatic;
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
