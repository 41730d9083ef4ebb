#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/preference_store.h"
#include "engine/core/random.h"
#include "support/engine_fixture.h"

namespace {

using engine::Application;
using engine::PreferenceStore;

class PlatformTest : public testing_support::EngineTest {
 protected:
  // Writes the file without going through the store, then makes the store forget what it holds so
  // the next read parses this text. The stream is a temporary, closed at the end of its statement
  // and so before the Reset.
  void WritePrefs(const std::string& text) {
    std::ofstream(PreferenceStore::FilePath(), std::ios::binary) << text;
    PreferenceStore::Reset();
  }
};

TEST_F(PlatformTest, PreferencesRoundTripThroughTheFile) {
  PreferenceStore::SetInt("Sound", 1);
  PreferenceStore::SetFloat("Volume", 0.25f);
  // Without this the reads below could be answered from memory and would prove nothing about the
  // file.
  PreferenceStore::Reset();
  EXPECT_EQ(PreferenceStore::GetInt("Sound", 7), 1);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Volume", 1.0f), 0.25f);
  EXPECT_FALSE(PreferenceStore::HasKey("Missing"));
  EXPECT_EQ(PreferenceStore::GetInt("Missing", 7), 7);
  PreferenceStore::DeleteKey("Sound");
  PreferenceStore::Reset();
  EXPECT_FALSE(PreferenceStore::HasKey("Sound"));
  EXPECT_FALSE(std::filesystem::exists(PreferenceStore::FilePath() + ".tmp"));
}

// A broken file is kept aside before the next change writes over it; an empty one holds
// nothing to keep.
TEST_F(PlatformTest, UnreadablePreferencesGiveDefaultsAWarningAndAKeptCopy) {
  const std::string oversized = "{\"Sound\": 1, \"pad\": \"" + std::string(1 << 20, 'x') + "\"}";
  const std::string bad[] = {"{\"Sound\": 1", "", "[1, 2]", "\x01\x02garbage", "null", oversized};
  int kept = 0;
  for (const std::string& text : bad) {
    SCOPED_TRACE(text.substr(0, 20));
    WritePrefs(text);
    engine::LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("Sound", 3), 3);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    const std::string& message = log.entries()[0].message;
    EXPECT_NE(message.find(PreferenceStore::FilePath()), std::string::npos) << message;
    if (!text.empty()) {
      ++kept;
      // At most the newest three copies stay.
      const std::string copy = PreferenceStore::FilePath() + ".unreadable-" + std::to_string(kept);
      EXPECT_NE(message.find(copy), std::string::npos) << message;
      std::ifstream in(copy, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
      EXPECT_FALSE(std::filesystem::exists(PreferenceStore::FilePath() + ".unreadable-" + std::to_string(kept - 3)));
    }
    PreferenceStore::SetInt("Sound", 4);  // writing over the broken file works
    PreferenceStore::Reset();
    EXPECT_EQ(PreferenceStore::GetInt("Sound", 3), 4);
  }
  WritePrefs("{\"Sound\": \"loud\", \"Music\": 1}");
  engine::LogCapture log;
  EXPECT_EQ(PreferenceStore::GetInt("Music", 0), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Sound", 3), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PlatformTest, PreferencesDropWhatAKilledWriteLeftBehind) {
  std::ofstream(PreferenceStore::FilePath() + ".tmp", std::ios::binary) << "{\"Sound\": 9";
  PreferenceStore::Reset();
  EXPECT_EQ(PreferenceStore::GetInt("Sound", 3), 3);
  EXPECT_FALSE(std::filesystem::exists(PreferenceStore::FilePath() + ".tmp"));
}

TEST_F(PlatformTest, AtomicWriteReplacesWholeFileAndCreatesFolders) {
  std::string path = (dataDir_ / "a" / "b" / "file.txt").string();
  ASSERT_TRUE(engine::WriteFileAtomically(path, "first version, longer"));
  // Shorter than the first text, so any bytes left over from it would show in the comparison.
  ASSERT_TRUE(engine::WriteFileAtomically(path, "second"));
  EXPECT_EQ(engine::ReadFile(path).value_or(""), "second");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_FALSE(engine::ReadFile((dataDir_ / "none").string()).has_value());

  // A folder in the way: the write fails, says why and leaves no temporary behind.
  std::filesystem::create_directories(dataDir_ / "blocked");
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically((dataDir_ / "blocked").string(), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists((dataDir_ / "blocked").string() + ".tmp"));
}

// The web build copies its files out after each landed write: the listener hears of every write
// that landed, from either path, and of none that failed.
std::atomic<int> g_landed{0};
TEST_F(PlatformTest, WriteListenerHearsOfEveryLandedWrite) {
  g_landed = 0;
  engine::SetFileWriteListener([] { ++g_landed; });
  std::filesystem::create_directories(dataDir_ / "blocked");
  EXPECT_TRUE(engine::WriteFileAtomically((dataDir_ / "now").string(), "1"));
  EXPECT_FALSE(engine::WriteFileAtomically((dataDir_ / "blocked").string(), "x"));
  engine::WriteFileAtomicallyLater((dataDir_ / "later").string(), "2");
  engine::WriteFileAtomicallyLater((dataDir_ / "blocked").string(), "x", [](const std::string&) {});
  engine::FinishFileWrites();
  engine::SetFileWriteListener(nullptr);
  EXPECT_EQ(g_landed.load(), 2);
}

// Many writes handed to the writer at once, to a few paths: every read in between sees the
// newest bytes, and once finished each file holds its newest bytes and nothing else is left.
// A failure reaches its handler on the thread that handed the write over.
TEST_F(PlatformTest, LaterWritesReadBackAtOnceAndLandNewestLast) {
  const std::string paths[] = {(dataDir_ / "x" / "one").string(), (dataDir_ / "two").string(),
                               (dataDir_ / "three").string()};
  for (int round = 0; round < 200; ++round) {
    for (const std::string& path : paths) {
      const std::string bytes = path + " #" + std::to_string(round);
      engine::WriteFileAtomicallyLater(path, bytes, [](const std::string& why) { ADD_FAILURE() << why; });
      // The write may still be waiting at this point; ReadFile must return the bytes handed over
      // last either way.
      ASSERT_EQ(engine::ReadFile(path).value_or(""), bytes);
    }
  }
  engine::FinishFileWrites();
  for (const std::string& path : paths) {
    // Reads through a plain stream, because ReadFile also answers for writes that have not landed
    // and could hide a missing one.
    std::ifstream in(path, std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, path + " #199");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }

  std::filesystem::create_directories(dataDir_ / "blocked");
  const std::thread::id caller = std::this_thread::get_id();
  // The handler holds a reference to this local, so the writes must be finished before the test
  // returns.
  int failures = 0;
  engine::WriteFileAtomicallyLater((dataDir_ / "blocked").string(), "x", [&](const std::string& why) {
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(std::this_thread::get_id(), caller);
    ++failures;
  });
  // Handed over together: the failure stays with its own write.
  const std::string beside = (dataDir_ / "beside").string();
  engine::WriteFileAtomicallyLater(beside, "lands", [](const std::string& why) { ADD_FAILURE() << why; });
  engine::FinishFileWrites();
  // The second call must not report the same failure again; the count stays at 1.
  engine::FinishFileWrites();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(engine::ReadFile(beside).value_or(""), "lands");
  EXPECT_FALSE(std::filesystem::exists(beside + ".tmp"));
}

// A newer write replaces only one still waiting: one begun lands, so a file rewritten without
// pause still reaches the disk.
TEST_F(PlatformTest, AFileRewrittenWithoutPauseStillLands) {
  const std::string path = (dataDir_ / "busy").string();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string onDisk;
  for (int round = 0; onDisk.empty() && std::chrono::steady_clock::now() < giveUp; ++round) {
    engine::WriteFileAtomicallyLater(path, "#" + std::to_string(round));
    std::ifstream in(path, std::ios::binary);
    onDisk.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_FALSE(onDisk.empty()) << "no write landed while newer ones kept coming";
  engine::FinishFileWrites();
}

// Restores an environment variable when the test ends.
class EnvVar {
 public:
  // A null value unsets the variable. The old value is copied before the change, since setenv may
  // invalidate what getenv returned. The name is kept as a bare pointer and must outlive the
  // object, as a literal does.
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Tells a variable that was unset from one that was empty, so each is put back as it was.
  bool had_ = false;
  std::string old_;
};

TEST_F(PlatformTest, DataDirFlagBeatsEnvironmentBeatsXdg) {
  Application::SetPersistentDataPath("");
  EnvVar xdg("XDG_DATA_HOME", "/xdg");
  {
    EnvVar env("GLOWGATE_DATA_DIR", nullptr);
    // The general data folder gets a subfolder of its own, while the specific variable and the
    // flag below are taken as they are.
    EXPECT_EQ(Application::persistentDataPath(), "/xdg/glowgate");
  }
  EnvVar env("GLOWGATE_DATA_DIR", "/from-env");
  EXPECT_EQ(Application::persistentDataPath(), "/from-env");
  const char* argv[] = {"glowgate", "--data-dir", "/from-flag"};
  EXPECT_TRUE(Application::Configure(3, argv));
  EXPECT_EQ(Application::persistentDataPath(), "/from-flag");
  // The flag also accepts its value after an equals sign, and a later Configure replaces the
  // earlier path.
  const char* eq[] = {"glowgate", "--data-dir=/eq"};
  EXPECT_TRUE(Application::Configure(2, eq));
  EXPECT_EQ(Application::persistentDataPath(), "/eq");

  engine::LogCapture log;
  const char* missing[] = {"glowgate", "--data-dir"};
  EXPECT_FALSE(Application::Configure(2, missing));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(PlatformTest, WithoutAHomeTheSavesFolderIsNamedOnce) {
  Application::SetPersistentDataPath("");
  EnvVar env("GLOWGATE_DATA_DIR", nullptr);
  EnvVar xdg("XDG_DATA_HOME", nullptr);
  EnvVar home("HOME", nullptr);
  engine::LogCapture log;
  const std::string path = Application::persistentDataPath();
  EXPECT_EQ(path, (std::filesystem::current_path() / "glowgate-data").string());
  Application::persistentDataPath();
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Neither XDG_DATA_HOME nor HOME is set, so progress is saved in " + path));
}

TEST_F(PlatformTest, SystemLanguageFromLocale) {
  struct Case {
    const char* lcAll;
    const char* lang;
    engine::SystemLanguage expected;
  };
  const Case cases[] = {
      {nullptr, "ru_RU.UTF-8", engine::SystemLanguage::Russian},
      {nullptr, "en_US.UTF-8", engine::SystemLanguage::English},
      {"de_DE", "ru_RU.UTF-8", engine::SystemLanguage::German},
      {nullptr, "uk", engine::SystemLanguage::Ukrainian},
      {nullptr, "C", engine::SystemLanguage::Unknown},
      {nullptr, nullptr, engine::SystemLanguage::Unknown},
  };
  // This variable ranks between the other two, so a value from the host machine could override
  // LANG in the cases.
  EnvVar messages("LC_MESSAGES", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "(none)");
    // Both guards live for one pass, so each case starts from the host's own values again.
    EnvVar all("LC_ALL", c.lcAll);
    EnvVar lang("LANG", c.lang);
    EXPECT_EQ(Application::systemLanguage(), c.expected);
  }
}

TEST_F(PlatformTest, RandomRangesAndDeterminism) {
  std::set<int> seen;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    seen.insert(v);
    float f = engine::Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    float u = engine::Random::Value();
    // Each tail holds about 1% of the range; the chance that 2000 draws all miss one is near 2 in
    // a billion.
    sawLow |= u < 0.01f;
    sawHigh |= u > 0.99f;
  }
  // The upper bound is excluded for integers, so -2 to 2 gives five values; the float version may
  // return its upper bound.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  // With an empty or reversed range the first argument comes back.
  EXPECT_EQ(engine::Random::Range(5, 1), 5);
  EXPECT_FLOAT_EQ(engine::Random::Range(3.0f, 3.0f), 3.0f);

  engine::Random::InitState(42);
  int a[5];
  for (int& x : a) x = engine::Random::Range(0, 1000000);
  engine::Random::InitState(42);
  for (int x : a) EXPECT_EQ(engine::Random::Range(0, 1000000), x);
  engine::Random::InitState(43);
  int differ = 0;
  // Counts differing positions, as single draws from two seeds may agree by chance.
  for (int x : a) differ += engine::Random::Range(0, 1000000) != x;
  EXPECT_GT(differ, 0);
}

TEST_F(PlatformTest, NestedLogCapturesBothRecord) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::Log::Warning("inside");
    EXPECT_TRUE(inner.Contains(engine::LogLevel::Warning, "inside"));
  }
  // The inner capture does not keep messages from the outer one.
  EXPECT_TRUE(outer.Contains(engine::LogLevel::Warning, "inside"));
}

}  // namespace
