// The glowgate program opens SDL, SDL_ttf and fontconfig itself when it first draws: a headless
// run that takes no pictures must not load them, and one that does must still write them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("glowgate-start-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The program's exit status; what it printed in `out`.
  int Run(const std::string& args, std::string& out) const {
    const std::string command = std::string(GLOWGATE_BINARY) + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    return pclose(pipe);
  }

  fs::path dir_;
};

TEST_F(ProgramStartTest, LibrariesLoadOnlyForPicturesAndThePicturesAreWritten) {
  // The libraries the program would map at start, as the loader lists them.
  std::string libraries;
  ASSERT_EQ(Run("--version", libraries), 0) << libraries;
  libraries.clear();
  setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
  const int traced = Run("--version", libraries);
  unsetenv("LD_TRACE_LOADED_OBJECTS");
  ASSERT_EQ(traced, 0) << libraries;
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* late : {"libSDL2", "libfontconfig", "libfreetype", "libX11"}) {
    EXPECT_EQ(libraries.find(late), std::string::npos) << late << " is loaded at start:\n" << libraries;
  }

  // Pictures of a short headless run, drawn through the libraries opened meanwhile.
  const fs::path shot = dir_ / "shot.png";
  std::string out;
  ASSERT_EQ(Run("--headless --frames 90 --seed 3 --data-dir " + (dir_ / "data").string() + " --screenshot " +
                    shot.string() + " --screenshot-at 0.1 --screenshot-every 0.6",
                out),
            0)
      << out;
  for (const char* name : {"shot-0.1s.png", "shot-0.7s.png", "shot-1.3s.png"}) {
    SDL_Surface* picture = IMG_Load((dir_ / name).string().c_str());
    ASSERT_NE(picture, nullptr) << name << ": " << IMG_GetError() << "\n" << out;
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
  }
}

}  // namespace
