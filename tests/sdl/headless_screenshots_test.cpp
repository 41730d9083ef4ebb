// The glowgate program without a window writes the screenshots asked for, at their times.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class HeadlessScreenshotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("glowgate-headless-shots-" + std::to_string(getpid()));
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

TEST_F(HeadlessScreenshotsTest, ASeriesIsWrittenAtItsTimes) {
  const fs::path shot = dir_ / "shot.png";
  std::string out;
  ASSERT_EQ(Run("--headless --frames 90 --seed 3 --data-dir " + (dir_ / "data").string() + " --screenshot " +
                    shot.string() + " --screenshot-at 0.1 --screenshot-every 0.6",
                out),
            0)
      << out;
  for (const char* name : {"shot-0.1s.png", "shot-0.7s.png", "shot-1.3s.png"}) {
    SDL_Surface* loaded = IMG_Load((dir_ / name).string().c_str());
    ASSERT_NE(loaded, nullptr) << name << ": " << IMG_GetError() << "\n" << out;
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    SDL_FreeSurface(loaded);
  }
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 3) << "nothing but the screenshots beside them";
}

}  // namespace
