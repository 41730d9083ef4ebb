#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Parsed {
  bool ok;
  app::CommandLine line;
  std::string error;
};

// The program name goes in front because the parser gets a full argv, so callers list only the
// arguments after it. The vector is taken by value and can be changed freely; its size after the
// insert is the argc passed on.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "glowgate");
  Parsed p;
  p.ok = app::ParseCommandLine(static_cast<int>(args.size()), args.data(), p.line, p.error);
  return p;
}

class CommandLineTest : public ::testing::Test {
 protected:
  // Cleared before the test as well, since a value exported in the shell that runs the tests would
  // otherwise decide the ads field.
  void SetUp() override { unsetenv("GLOWGATE_ADS"); }
  void TearDown() override { unsetenv("GLOWGATE_ADS"); }
};

TEST_F(CommandLineTest, EveryFlagLandsInItsField) {
  const Parsed p = Parse({"--window", "720x1280", "--fullscreen", "--renderer", "software", "--demo", "--frames", "600", "--seed", "42",
                          "--data-dir", "/tmp/gg", "--ads", "slow", "--world=3", "--screenshot", "out/a.PNG",
                          "--screenshot-at", "1.5", "--screenshot-every=2"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.line.windowWidth, 720);
  EXPECT_EQ(p.line.windowHeight, 1280);
  EXPECT_TRUE(p.line.windowGiven);
  EXPECT_TRUE(p.line.fullscreen);
  EXPECT_EQ(p.line.renderer, app::RendererChoice::kSoftware);
  EXPECT_TRUE(p.line.demo);
  EXPECT_EQ(p.line.frames, 600);
  EXPECT_TRUE(p.line.seedGiven);
  EXPECT_EQ(p.line.seed, 42u);
  EXPECT_EQ(p.line.dataDir, "/tmp/gg");
  EXPECT_EQ(p.line.ads, engine::HouseAdBehaviour::SlowLoad);
  EXPECT_EQ(p.line.world, 3);
  EXPECT_EQ(p.line.screenshot, "out/a.PNG");
  EXPECT_FLOAT_EQ(p.line.screenshotAt, 1.5f);
  EXPECT_FLOAT_EQ(p.line.screenshotEvery, 2.0f);

  const Parsed plain = Parse({});
  ASSERT_TRUE(plain.ok);
  EXPECT_FALSE(plain.line.help || plain.line.version || plain.line.headless || plain.line.demo);
  EXPECT_EQ(plain.line.windowWidth, 540);
  EXPECT_EQ(plain.line.windowHeight, 960);
  EXPECT_EQ(plain.line.frames, 0);
  EXPECT_EQ(plain.line.renderer, app::RendererChoice::kAuto);
  EXPECT_EQ(Parse({"--renderer=gpu"}).line.renderer, app::RendererChoice::kGpu);
  EXPECT_TRUE(Parse({"--help"}).line.help);
  EXPECT_TRUE(Parse({"-h"}).line.help);
  EXPECT_TRUE(Parse({"--version"}).line.version);
  EXPECT_TRUE(Parse({"--headless", "--seed", "4294967295"}).line.headless);
  // A folder that starts like a flag is still reachable when the value is joined to its flag.
  EXPECT_EQ(Parse({"--data-dir=--odd"}).line.dataDir, "--odd");
}

TEST_F(CommandLineTest, BadValuesAndUnknownFlagsAreOneLineErrors) {
  const struct {
    std::vector<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"play"}, "unknown argument"},
      {{"--window"}, "--window needs"},
      {{"--window", "540"}, "--window needs"},
      {{"--window", "540x"}, "--window needs"},
      {{"--window", "10x10"}, "--window needs"},
      {{"--window", "-540x960"}, "--window needs"},
      {{"--frames", "0"}, "--frames needs a number of frames from 1 to 100000000"},
      {{"--frames", "99999999999999"}, "--frames needs a number of frames from 1 to 100000000"},
      {{"--frames", "12abc"}, "--frames needs"},
      {{"--seed", "-1"}, "--seed needs"},
      {{"--seed", "4294967296"}, "--seed needs"},
      {{"--world", "x"}, "--world needs"},
      {{"--ads", "sometimes"}, "--ads needs always, never, offline or slow"},
      {{"--data-dir", ""}, "--data-dir needs"},
      {{"--data-dir", "--frames", "3600"}, "--data-dir needs a folder, not the flag \"--frames\""},
      {{"--screenshot", "-h"}, "--screenshot needs a file name ending in .png, not the flag \"-h\""},
      {{"--ads", "--demo"}, "--ads needs always, never, offline or slow, not the flag \"--demo\""},
      {{"--screenshot", "shot.jpg"}, "ending in .png"},
      {{"--screenshot", "dir/.png"}, "ending in .png"},
      {{"--screenshot-at", "2"}, "need --screenshot"},
      {{"--screenshot", "a.png", "--screenshot-every", "0"}, "above 0"},
      {{"--screenshot", "a.png", "--screenshot-at", "nan"}, "--screenshot-at needs"},
      {{"--fullscreen=yes"}, "takes no value"},
      {{"--headless", "--window", "540x960"}, "--headless"},
      {{"--renderer"}, "--renderer needs gpu or software"},
      {{"--renderer", "opengl"}, "--renderer needs gpu or software, not \"opengl\""},
      {{"--renderer", "software", "--headless"}, "--headless"},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.args);
    SCOPED_TRACE(c.args.front());
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << p.error;
  }
}

TEST_F(CommandLineTest, AdsComeFromTheEnvironmentUnlessTheFlagSaysOtherwise) {
  setenv("GLOWGATE_ADS", "offline", 1);
  EXPECT_EQ(Parse({}).line.ads, engine::HouseAdBehaviour::Offline);
  // The variable still says offline here, so NeverFill can only come from the flag.
  EXPECT_EQ(Parse({"--ads", "never"}).line.ads, engine::HouseAdBehaviour::NeverFill);
  // A bad value in the variable fails the parse even with no arguments, and the error names the
  // variable so the user knows where to look.
  setenv("GLOWGATE_ADS", "loud", 1);
  const Parsed bad = Parse({});
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("GLOWGATE_ADS"), std::string::npos);
}

}  // namespace
