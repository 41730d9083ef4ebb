// A player's progress against damaged save files: one of the five files is damaged before the
// game starts, the player plays a little (so that every file is written again), and starts once
// more. Either the progress is intact, or the damaged file was kept aside untouched and the
// player was told, once; nothing is lost without a word.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "src/audio/vibration_controller.h"
#include "src/progress/file_utils.h"
#include "src/progress/game_progress_controller.h"
#include "src/progress/localization.h"
#include "src/progress/world_module.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/main_window_view.h"
#include "src/ui/notification_window_view.h"
#include "src/ui/settings_window_view.h"
#include "tools/bot/careless_player_bot.h"
#include "tools/play_fixture.h"

namespace {

using demo::LevelEnd;
using demo::ShownWindow;
using play_testing::kSecond;

// What the player sees of their progress, and which file holds each part.
struct Progress {
  int level = 0;        // levelprogress
  int bestScore = 0;    // levelprogress
  int league = 0;       // gameprogress
  int world = -1;       // worlds
  int worldsOwned = 0;  // worlds
  bool vibration = false;           // gamesettings
  game::Language language{};        // localization
};

struct SaveFile {
  const char* name;
  const char* text;         // the progress before the damage
  const char* firstMember;  // where a damaged value goes
};

const SaveFile kFiles[] = {
    {"gamesettings_savedata", R"({"hasVibration":false})", "hasVibration"},
    {"levelprogress_savedata", R"({"currentLevel":31,"currentScore":120,"bestScore":900})", "currentLevel"},
    {"worlds_savedata", R"({"unlockedWorlds":[0,1,2],"unseenWorlds":[],"currentWorld":2})", "currentWorld"},
    {"gameprogress_savedata", R"({"totalProgress":100,"appliedLeagues":[40,39,38,37,36,35,34,33,32,31,30]})",
     "totalProgress"},
    {"localization_savedata", R"({"currentLanguage":0})", "currentLanguage"},
};

// After one lost level (which takes a league point, 100 to 99, still league 30).
const Progress kIntact{31, 900, 30, 2, 3, false, game::Language::Russian};

// The damaged bytes of a file, or nothing when the damage does not apply to it.
struct Damage {
  const char* name;
  std::optional<std::string> (*bytes)(const SaveFile& file);
  bool unreadable;  // false: the file stays readable and the progress must be intact
};

std::string Encoded(const std::string& text) { return game::FileUtils::Encode(text); }
// `text` with its last "}" replaced by `tail`.
std::string Opened(const SaveFile& file, const std::string& tail) {
  const std::string text = file.text;
  return text.substr(0, text.size() - 1) + tail;
}
bool IsSettings(const SaveFile& file) { return std::string(file.name) == "gamesettings_savedata"; }

const Damage kDamages[] = {
    {"truncated", [](const SaveFile& f) -> std::optional<std::string> {
       const std::string bytes = Encoded(f.text);
       return bytes.substr(0, bytes.size() / 2);
     }, true},
    {"random bytes", [](const SaveFile& f) -> std::optional<std::string> {
       std::mt19937 random(static_cast<uint32_t>(std::string(f.name).size()));
       std::string bytes(64, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       bytes[0] = '\x40';  // a length the rest cannot fill: sure to be unreadable
       return bytes;
     }, true},
    {"unencoded json", [](const SaveFile& f) -> std::optional<std::string> { return std::string(f.text); }, true},
    {"wrong shape", [](const SaveFile& f) -> std::optional<std::string> {
       return Encoded("[" + std::string(f.text) + "]");
     }, true},
    {"out-of-range number", [](const SaveFile& f) -> std::optional<std::string> {
       // Any number is a boolean to the settings, but none is beyond every double.
       return Encoded(std::string("{\"") + f.firstMember + "\":" + (IsSettings(f) ? "1e999" : "4294967296") + "}");
     }, true},
    {"deep nesting", [](const SaveFile& f) -> std::optional<std::string> {
       return Encoded(std::string("{\"") + f.firstMember + "\":" + std::string(100000, '[') +
                      std::string(100000, ']') + "}");
     }, true},
    {"unknown language", [](const SaveFile& f) -> std::optional<std::string> {
       if (std::string(f.name) != "localization_savedata") return std::nullopt;
       return Encoded(R"({"currentLanguage":7})");
     }, true},
    {"over the size limit", [](const SaveFile& f) -> std::optional<std::string> {
       return Encoded(Opened(f, ",\"pad\":\"" + std::string(1 << 20, ' ') + "\"}"));
     }, true},
    // What a write killed before its rename leaves: the file itself is whole.
    {"temporary file", [](const SaveFile& f) -> std::optional<std::string> {
       const std::string bytes = Encoded(f.text);
       return bytes.substr(0, bytes.size() / 2);
     }, false},
};

class DamagedSavesPlayTest : public play_testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    if (const char* value = std::getenv("LC_ALL")) savedLocale_ = value;
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
  }
  void TearDown() override {
    if (savedLocale_) {
      ::setenv("LC_ALL", savedLocale_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
    PlayTest::TearDown();
  }

  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Starts the game and, when a notice is up, reads it and closes it with its button as a
  // player would. The notice's text, or nothing when there was none.
  std::optional<std::string> StartAndReadAnyNotice() {
    EXPECT_TRUE(StartGame());
    EXPECT_TRUE(player_->StepUntil(
        [] {
          const ShownWindow shown = demo::GamePlayer::Shown();
          return shown == ShownWindow::Main || shown == ShownWindow::Notification;
        },
        20 * kSecond));
    player_->StepUntil([] { return false; }, 2);  // a notice opens over the main window
    if (demo::GamePlayer::Shown() != ShownWindow::Notification) return std::nullopt;
    auto* notice = View<game::NotificationWindowView>();
    std::string text = notice->_descriptionText->text();
    EXPECT_TRUE(player_->Tap(notice->button));
    EXPECT_TRUE(WaitFor(ShownWindow::Main, kSecond));
    return text;
  }

  // Play that writes every file: both switches of the settings, the language in use, and one
  // level lost and given up.
  void PlayALittle() {
    player_->StepUntil([] { return false; }, kSecond);
    ASSERT_TRUE(player_->Tap(View<game::MainWindowView>()->settingsBtn));
    ASSERT_TRUE(WaitFor(ShownWindow::Other, kSecond));
    auto* settings = View<game::SettingsWindowView>();
    ASSERT_TRUE(player_->Tap(settings->vibrationButton));
    ASSERT_TRUE(player_->Tap(settings->vibrationButton));
    ASSERT_TRUE(player_->Tap(game::Localization::currentLanguage() == game::Language::Russian ? settings->rusButton
                                                                                              : settings->engButton));
    ASSERT_TRUE(player_->Tap(settings->fadeButton));
    ASSERT_TRUE(WaitFor(ShownWindow::Main, kSecond));
    const engine::SceneObject* badge = View<game::MainWindowView>()->_leagueSlider->_newCurrentLeagueContainer;
    ASSERT_TRUE(player_->StepUntil([badge] { return !badge->activeInHierarchy(); }, 20 * kSecond));
    ASSERT_TRUE(player_->Tap(View<game::MainWindowView>()->bgBtn));
    ASSERT_TRUE(WaitFor(ShownWindow::Game, 5));
    bot::CarelessPlayerBot careless(backend_, 7);
    ASSERT_EQ(player_->PlayLevel(careless, 150 * kSecond), LevelEnd::Defeated);
    ASSERT_TRUE(player_->Tap(View<game::LevelDefeatWindowView>()->fadeBtn));
    ASSERT_TRUE(WaitFor(ShownWindow::Main));
    player_->StepUntil([] { return false; }, 5);  // the last change reaches its file
  }

  Progress Seen() {
    game::IGameProgressController& progress = *initializer().gameProgressController();
    Progress seen;
    seen.level = progress.levelProgress().GetCurrentLevel();
    seen.bestScore = progress.levelProgress().GetBestScore();
    seen.league = progress.leagueProgress().GetCurrentLeagueId();
    if (auto world = initializer().worldModule()->GetCurrentWorld()) seen.world = world->ID();
    for (const auto& world : initializer().worldModule()->GetAllWorlds()) seen.worldsOwned += world->isAvailable ? 1 : 0;
    seen.vibration = game::VibrationController::hasVibration();
    seen.language = game::Localization::currentLanguage();
    return seen;
  }

  // The parts of the progress that the other files hold are what they were.
  static void ExpectIntactBesides(const Progress& seen, const std::string& damaged) {
    if (damaged != "levelprogress_savedata") {
      EXPECT_EQ(seen.level, kIntact.level);
      EXPECT_EQ(seen.bestScore, kIntact.bestScore);
    }
    if (damaged != "gameprogress_savedata") {
      EXPECT_EQ(seen.league, kIntact.league);
    }
    if (damaged != "worlds_savedata") {
      EXPECT_EQ(seen.world, kIntact.world);
      EXPECT_EQ(seen.worldsOwned, kIntact.worldsOwned);
    }
    if (damaged != "gamesettings_savedata") {
      EXPECT_EQ(seen.vibration, kIntact.vibration);
    }
    if (damaged != "localization_savedata") {
      EXPECT_EQ(seen.language, kIntact.language);
    }
  }

  std::optional<std::string> savedLocale_;
};

TEST_F(DamagedSavesPlayTest, EveryDamageOfEveryFileKeepsTheProgressOrKeepsTheFileAndSaysSo) {
  for (const SaveFile& file : kFiles) {
    for (const Damage& damage : kDamages) {
      const std::optional<std::string> damaged = damage.bytes(file);
      if (!damaged) continue;
      SCOPED_TRACE(std::string(file.name) + ", " + damage.name);
      const std::filesystem::path folder = dataDir_ / (std::string(file.name) + "-" + damage.name);
      std::filesystem::create_directories(folder);
      engine::Application::SetPersistentDataPath(folder.string());
      for (const SaveFile& other : kFiles) WriteFile(folder / other.name, Encoded(other.text));
      const std::filesystem::path target =
          damage.unreadable ? folder / file.name : folder / (std::string(file.name) + ".tmp");
      WriteFile(target, *damaged);

      engine::LogCapture badLog;
      const std::optional<std::string> badNotice = StartAndReadAnyNotice();
      const game::Language badLanguage = game::Localization::currentLanguage();
      PlayALittle();
      QuitGame();
      engine::FinishFileWrites();

      engine::LogCapture goodLog;
      const std::optional<std::string> goodNotice = StartAndReadAnyNotice();
      const Progress seen = Seen();
      QuitGame();
      engine::FinishFileWrites();

      const std::filesystem::path copy = folder / (std::string(file.name) + ".unreadable-1");
      EXPECT_FALSE(goodNotice) << "told again: " << *goodNotice;
      EXPECT_EQ(goodLog.Count(engine::LogLevel::Error), 0);
      if (std::filesystem::exists(copy)) {
        // Kept aside as it was, named in the log, and the player told in their language.
        EXPECT_EQ(ReadFile(copy), *damaged);
        ASSERT_TRUE(badNotice);
        EXPECT_EQ(*badNotice, badLanguage == game::Language::Russian
                                  ? "Не удалось прочитать сохранённый прогресс. Копия сохранена."
                                  : "Your saved progress could not be read. A copy was kept.");
        int naming = 0;
        for (const auto& entry : badLog.entries()) {
          naming += entry.level == engine::LogLevel::Error && entry.message.find(copy.string()) != std::string::npos;
        }
        EXPECT_EQ(naming, 1);
        ExpectIntactBesides(seen, file.name);
      } else {
        EXPECT_FALSE(badNotice) << *badNotice;
        ExpectIntactBesides(seen, "");
      }
      EXPECT_EQ(std::filesystem::exists(copy), damage.unreadable);
      if (!damage.unreadable) {
        EXPECT_FALSE(std::filesystem::exists(target));
      }
    }
  }
}

}  // namespace
