// The save-file format, the member rules and the bit module's write coalescing.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/file_io.h"
#include "progress/progress_fixture.h"
#include "src/progress/game_progress_bit.h"
#include "src/progress/game_settings_bit.h"
#include "src/progress/level_progress_bit.h"
#include "src/progress/localization_bit.h"
#include "src/progress/worlds_bit.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::FileUtils;
using game::SaveBit;

// Follows a save through its whole life: a bit turns its members into JSON text, FileUtils XORs
// that text with a repeating key behind a length prefix, and loading reverses this or falls back
// to defaults. Expected bytes mostly come from the fixture's Scrambled, so a matching mistake in
// the encoder and decoder still shows. The last tests hand bits to a BitModule, which holds
// changes back until a frame runs the write. LC_ALL is set for each test because the default
// language depends on it.
class SaveFilesTest : public progress_testing::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    setenv("LC_ALL", "en_US.UTF-8", 1);
  }
  void TearDown() override {
    unsetenv("LC_ALL");
    ProgressTest::TearDown();
  }
};

// The removal is a single pass over the lower-cased name. "BitOrbitBit" becomes "bitorbitbit" and
// loses three pieces, leaving "or". "BBITIT" becomes "bbitit", and cutting the middle "bit" leaves
// a new "bit" that must stay. Any namespace qualifier is dropped as well. A change to this rule
// would make existing saves unreachable under their old names.
TEST(SaveBitFileName, LowerCasesDropsEveryBitAndAppendsSuffix) {
  const struct {
    const char* className;
    const char* fileName;
  } cases[] = {
      {"GameSettingsBit", "gamesettings_savedata"},   {"LevelProgressBit", "levelprogress_savedata"},
      {"WorldsBit", "worlds_savedata"},               {"GameProgressBit", "gameprogress_savedata"},
      {"LocalizationBit", "localization_savedata"},   {"game::WorldsBit", "worlds_savedata"},
      {"BitOrbitBit", "or_savedata"},                 {"BBITIT", "bit_savedata"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveBit::FileNameFor(c.className), c.fileName) << c.className;
  // Ties the rule to a real bit, whose constructor has to end up with the same name.
  EXPECT_EQ(game::WorldsBit().fileName(), "worlds_savedata");
}

TEST(SaveKey, IsTwentyEightLettersAndDigits) {
  const std::string& key = FileUtils::key();
  // The scrambling test below relies on this length for its wrap-around. Changing the key at all
  // would make the saves already on players' devices unreadable.
  ASSERT_EQ(key.size(), 28u);
  // The cast matters because std::isalnum is undefined for negative char values.
  for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

TEST(SaveScrambling, IsItsOwnInverseAndWrapsTheKeyAtUnit28) {
  const std::string& key = FileUtils::key();
  // XOR with zero yields the key itself, so a text of zeros lays the key bare. Sixty units are
  // enough to wrap twice, at 28 and at 56.
  std::u16string zeros(60, u'\0');
  std::u16string scrambled = FileUtils::Scramble(zeros);
  for (size_t i = 0; i < zeros.size(); ++i) ASSERT_EQ(scrambled[i], static_cast<char16_t>(key[i % 28])) << i;
  EXPECT_EQ(scrambled[28], static_cast<char16_t>(key[0]));
  EXPECT_EQ(FileUtils::Scramble(scrambled), zeros);
  EXPECT_EQ(FileUtils::Scramble(u""), u"");
  // The Cyrillic letters need more than eight bits each, so this fails if scrambling narrows a
  // UTF-16 unit to a byte.
  std::u16string text = u"{\"x\":\"Привет\"}";
  EXPECT_EQ(FileUtils::Scramble(FileUtils::Scramble(text)), text);
}

// The expected texts also fix the order of the members, since the files are compared byte by byte.
// The language row holds 1, English, only because SetUp chose an English locale.
TEST_F(SaveFilesTest, DefaultFilesOfAllFiveBitsAreByteExact) {
  game::GameSettingsBit settings;
  game::LevelProgressBit level;
  game::WorldsBit worlds;
  game::GameProgressBit progress;
  game::LocalizationBit language;
  const struct {
    SaveBit* bit;
    std::string text;
  } cases[] = {
      {&settings, R"({"hasVibration":true})"},
      {&level, R"({"currentLevel":1,"currentScore":0,"bestScore":0})"},
      {&worlds, R"({"unlockedWorlds":[0],"unseenWorlds":[],"currentWorld":0})"},
      {&progress, R"({"totalProgress":0,"appliedLeagues":[]})"},
      {&language, R"({"currentLanguage":1})"},
  };
  for (const auto& c : cases) {
    c.bit->InitDefault();
    c.bit->Save();
    const std::string bytes = ReadSave(c.bit->fileName());
    ASSERT_EQ(bytes, Scrambled(c.text)) << c.bit->fileName();
    // One byte is enough for the prefix while a text is shorter than 128 bytes. The longest text
    // here, that of the worlds, has 57. The cast to unsigned char keeps the comparison free of
    // sign extension.
    EXPECT_EQ(static_cast<size_t>(static_cast<unsigned char>(bytes[0])), c.text.size());
    // No temporary file may be left beside the save once the write has landed.
    EXPECT_FALSE(std::filesystem::exists(SavePath(c.bit->fileName()) + ".tmp"));
  }
}

TEST_F(SaveFilesTest, CharacterEqualToItsKeyCharacterIsStoredAsZeroByte) {
  const std::string& key = FileUtils::key();
  // The opening {"k":" takes six characters, so the three borrowed key characters start at unit 6
  // and each is XORed with itself, giving zero.
  std::string text = "{\"k\":\"" + key.substr(6, 3) + "\"}";  // units 6..8 meet key units 6..8
  FileUtils::Save(text, "zero_savedata");
  const std::string bytes = ReadSave("zero_savedata");
  ASSERT_EQ(bytes.size(), text.size() + 1);
  EXPECT_EQ(bytes[0], static_cast<char>(text.size()));
  // The extra 1 skips the length prefix, so the zeros sit at file bytes 7 to 9.
  for (int i = 6; i <= 8; ++i) EXPECT_EQ(bytes[1 + i], '\0');
  // Zero bytes inside the file must not end the text, as they would if it were read as a C string.
  EXPECT_EQ(FileUtils::LoadText("zero_savedata"), text);
}

TEST(SaveLengthPrefix, UsesSevenBitGroupsForLongTexts) {
  const std::string text(300, ' ');
  const std::string bytes = FileUtils::Encode(text);
  ASSERT_EQ(bytes.size(), 302u);
  // 300 is split into groups of seven bits, lowest first: 300 & 0x7F is 44, and the high bit, set
  // to say that more follows, makes it 172. The second byte is 300 >> 7, which is 2, and 2 * 128 +
  // 44 gives 300 again. Two prefix bytes and 300 characters make the 302 above.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x80 | (300 & 0x7F));
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 300 >> 7);
  EXPECT_EQ(FileUtils::Decode(bytes, nullptr), text);
}

TEST_F(SaveFilesTest, ChangedValuesSurviveARoundTrip) {
  {
    // The writing bits live in their own block, so the values checked afterwards can only have
    // come from the files.
    game::WorldsBit worlds;
    // Deliberately unsorted: the order of the list has to survive, not just its contents.
    worlds.unlockedWorlds = {0, 3, 1};
    worlds.unseenWorlds = {3};
    worlds.currentWorld = 1;
    worlds.Save();
    game::LevelProgressBit level;
    level.currentLevel = 12;
    // A negative number and the largest int probe the sign and the upper end of the range.
    level.currentScore = -5;
    level.bestScore = 2147483647;
    level.Save();
    game::GameProgressBit progress;
    progress.totalProgress = 100;
    progress.appliedLeagues = {40, 39, 38};
    progress.Save();
    game::GameSettingsBit settings;
    // Differs from the default, as does the Russian below, so a load that quietly fell back to
    // defaults would be noticed.
    settings.hasVibration = false;
    settings.Save();
    game::LocalizationBit language;
    language.currentLanguage = game::Language::Russian;
    language.Save();
  }
  LogCapture log;
  game::WorldsBit worlds;
  // Nothing waits for the file writer first, so Load itself has to see saves that were only just
  // handed over.
  worlds.Load();
  EXPECT_EQ(worlds.unlockedWorlds, (std::vector<int>{0, 3, 1}));
  EXPECT_EQ(worlds.unseenWorlds, (std::vector<int>{3}));
  EXPECT_EQ(worlds.currentWorld, 1);
  game::LevelProgressBit level;
  level.Load();
  EXPECT_EQ(level.currentLevel, 12);
  EXPECT_EQ(level.currentScore, -5);
  EXPECT_EQ(level.bestScore, 2147483647);
  game::GameProgressBit progress;
  progress.Load();
  EXPECT_EQ(progress.totalProgress, 100);
  EXPECT_EQ(progress.appliedLeagues, (std::vector<int>{40, 39, 38}));
  game::GameSettingsBit settings;
  settings.Load();
  EXPECT_FALSE(settings.hasVibration);
  game::LocalizationBit language;
  language.Load();
  EXPECT_EQ(language.currentLanguage, game::Language::Russian);
  EXPECT_TRUE(log.entries().empty());
}

// Every way a file can give nothing ends in the defaults; only the broken ones say so, and a
// broken file is moved aside, before any write could replace it, to a copy the message names.
TEST_F(SaveFilesTest, UnreadableFilesGiveDefaultsTheRightMessageAndAKeptCopy) {
  const std::string good = Scrambled(R"({"currentLevel":7,"currentScore":3,"bestScore":9})");
  const std::string name = "levelprogress_savedata";
  const struct {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    const char* message;  // nullptr: silent
    bool kept;
  } cases[] = {
      {"missing", [](const std::string&) {}, nullptr, false},
      {"empty", [&](const std::string&) { WriteSave(name, ""); }, nullptr, false},
      {"truncated", [&](const std::string&) { WriteSave(name, good.substr(0, 20)); }, FileUtils::kCannotRead, true},
      {"oversized prefix", [&](const std::string&) { WriteSave(name, std::string("\xff\xff\xff\xff\x07", 5) + "{}"); },
       FileUtils::kCannotRead, true},
      {"unterminated prefix", [&](const std::string&) { WriteSave(name, "\x80\x80"); }, FileUtils::kCannotRead, true},
      {"malformed prefix", [&](const std::string&) { WriteSave(name, std::string("\x80\x80\x80\x80\x80\x01", 6)); },
       FileUtils::kCannotRead, true},
      {"not json", [&](const std::string&) { WriteSave(name, Scrambled("{\"currentLevel\":")); }, FileUtils::kCannotRead,
       true},
      {"plain json", [&](const std::string&) { WriteSave(name, "{\"currentLevel\":4}"); }, FileUtils::kCannotRead, true},
      {"json array", [&](const std::string&) { WriteSave(name, Scrambled("[1,2]")); }, FileUtils::kCannotRead, true},
      {"wrong member kind", [&](const std::string&) { WriteSave(name, Scrambled(R"({"currentLevel":"seven"})")); },
       FileUtils::kCannotRead, true},
      {"out of range", [&](const std::string&) { WriteSave(name, Scrambled(R"({"currentLevel":4294967296})")); },
       FileUtils::kCannotRead, true},
      {"deep nesting",
       [&](const std::string&) {
         WriteSave(name, FileUtils::Encode("{\"currentLevel\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
       },
       FileUtils::kCannotRead, true},
      // A well-formed file far larger than any save: never read whole.
      {"over the size limit",
       [&](const std::string&) {
         WriteSave(name, FileUtils::Encode(R"({"currentLevel":7,"pad":")" + std::string(1 << 20, 'x') + "\"}"));
       },
       FileUtils::kCannotRead, true},
      {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); }, FileUtils::kCannotOpen,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetPersistentDataPath((dataDir_ / c.name).string());
    std::filesystem::create_directories(dataDir_ / c.name);
    c.prepare(SavePath(name));
    const std::string before = std::filesystem::is_regular_file(SavePath(name)) ? ReadSave(name) : "";
    LogCapture log;
    game::LevelProgressBit bit;
    bit.currentLevel = 55;
    bit.Load();
    EXPECT_EQ(bit.currentLevel, 1);
    EXPECT_EQ(bit.currentScore, 0);
    EXPECT_EQ(bit.bestScore, 0);
    if (c.message == nullptr) {
      EXPECT_TRUE(log.entries().empty());
      // A missing file is created empty, as at a first start.
      EXPECT_TRUE(std::filesystem::is_regular_file(SavePath(name)));
      EXPECT_EQ(ReadSave(name), "");
    } else {
      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      const std::string& m = log.entries()[0].message;
      EXPECT_EQ(m.rfind(SavePath(name), 0), 0u) << m;  // the file first, then the failure's own message
      EXPECT_EQ(m.substr(m.size() - std::string(c.message).size()), c.message) << m;
    }
    if (c.kept) {
      const std::string copy = SavePath(name + ".unreadable-1");
      EXPECT_EQ(bit.keptCopy(), copy);
      EXPECT_NE(log.entries()[0].message.find(copy), std::string::npos);
      EXPECT_EQ(ReadSave(name + ".unreadable-1"), before);
      EXPECT_FALSE(std::filesystem::exists(SavePath(name)));
    } else {
      EXPECT_EQ(bit.keptCopy(), "");
    }
  }
}

// A write killed before its rename leaves its temporary file; the next start removes it and
// reads the complete file beside it.
TEST_F(SaveFilesTest, TemporaryFilesOfKilledWritesAreRemovedAtLoad) {
  WriteSave("levelprogress_savedata", Scrambled(R"({"currentLevel":7,"currentScore":3,"bestScore":9})"));
  WriteSave("levelprogress_savedata.tmp", Scrambled(R"({"currentLevel":8,"curr)"));
  WriteSave("gamesettings_savedata.tmp", "");
  LogCapture log;
  game::LevelProgressBit level;
  level.Load();
  game::GameSettingsBit settings;
  settings.Load();
  EXPECT_EQ(level.currentLevel, 7);
  EXPECT_TRUE(settings.hasVibration);
  EXPECT_FALSE(std::filesystem::exists(SavePath("levelprogress_savedata.tmp")));
  EXPECT_FALSE(std::filesystem::exists(SavePath("gamesettings_savedata.tmp")));
  EXPECT_TRUE(log.entries().empty());
}

// Missing members keep the fresh value (0, false, absent collection), not the table default.
TEST_F(SaveFilesTest, MissingMembersKeepFreshValues) {
  // The fresh value is false although a new installation starts with vibration on, so an empty
  // object and an empty file give different results.
  WriteSave("gamesettings_savedata", Scrambled("{}"));
  // Three rules in one file: the repeated 2 is stored once, the unknown member is ignored, and the
  // absent list of unlocked worlds comes back as world 0.
  WriteSave("worlds_savedata", Scrambled(R"({"unseenWorlds":[2,2],"extra":5})"));
  WriteSave("levelprogress_savedata", Scrambled(R"({"bestScore":8})"));
  // A null list counts as absent and raises no error, unlike a null number, which fails the whole
  // bit in the next test.
  WriteSave("gameprogress_savedata", Scrambled(R"({"totalProgress":12,"appliedLeagues":null})"));
  WriteSave("localization_savedata", Scrambled("{}"));
  LogCapture log;
  game::GameSettingsBit settings;
  settings.Load();
  EXPECT_FALSE(settings.hasVibration);
  game::WorldsBit worlds;
  worlds.Load();
  EXPECT_EQ(worlds.unlockedWorlds, std::vector<int>{0});
  EXPECT_EQ(worlds.unseenWorlds, std::vector<int>{2});
  EXPECT_EQ(worlds.currentWorld, 0);
  game::LevelProgressBit level;
  level.Load();
  EXPECT_EQ(level.currentLevel, 0);
  EXPECT_EQ(level.bestScore, 8);
  game::GameProgressBit progress;
  progress.Load();
  EXPECT_EQ(progress.totalProgress, 12);
  EXPECT_TRUE(progress.appliedLeagues.empty());
  game::LocalizationBit language;
  language.Load();
  // Russian has the value 0, so a missing member gives Russian even under the English locale.
  EXPECT_EQ(language.currentLanguage, game::Language::Russian);
  EXPECT_TRUE(log.entries().empty());

  // The same object is loaded a second time, so the unseen world 2 from the first load has to
  // disappear. World 0 is not added to a list that is present.
  WriteSave("worlds_savedata", Scrambled(R"({"unlockedWorlds":[1,4],"currentWorld":4})"));
  worlds.Load();
  EXPECT_EQ(worlds.unlockedWorlds, (std::vector<int>{1, 4}));
  EXPECT_TRUE(worlds.unseenWorlds.empty());
  EXPECT_EQ(worlds.currentWorld, 4);
}

// Members are read through the general conversions: what they can read is kept, and only a
// value none can read fails the bit.
TEST_F(SaveFilesTest, MembersAcceptWhatTheGeneralConversionsRead) {
  // Numbers must be whole and fit an int, so 7.0 is read and 7.5 is not. A string may have spaces
  // and a sign but no decimal point, which is why "7.0" in quotes fails. The lowest int is written
  // as a subtraction because 2147483648 is not an int literal that could be negated.
  const struct {
    const char* value;
    std::optional<int> read;  // nothing: the bit fails and takes its defaults
  } ints[] = {
      {"7", 7},         {"7.0", 7},       {"-7e0", -7},     {R"("7")", 7},     {R"(" -12 ")", -12},
      {R"("+3")", 3},   {"true", 1},      {"false", 0},     {"7.5", {}},       {R"("7.0")", {}},
      {R"("seven")", {}}, {R"("")", {}},  {"[7]", {}},      {"null", {}},      {"4294967296", {}},
      {"2147483648.0", {}}, {R"("2147483648")", {}},        {"-2147483648", -2147483647 - 1},
  };
  for (const auto& c : ints) {
    SCOPED_TRACE(c.value);
    // The valid bestScore shows that failure covers the whole bit: after a bad currentLevel it
    // ends as 0, not 9.
    WriteSave("levelprogress_savedata", Scrambled(std::string(R"({"currentLevel":)") + c.value + R"(,"bestScore":9})"));
    LogCapture log;
    game::LevelProgressBit bit;
    bit.Load();
    EXPECT_EQ(bit.currentLevel, c.read.value_or(1));
    EXPECT_EQ(bit.bestScore, c.read ? 9 : 0);
    EXPECT_EQ(log.Count(LogLevel::Error), c.read ? 0 : 1);
  }
  // Any non-zero number counts as true, but a string has to spell the word, in either case shown,
  // so "1" in quotes fails.
  const struct {
    const char* value;
    std::optional<bool> read;
  } bools[] = {
      {"true", true},    {"false", false},   {R"("true")", true}, {R"("False")", false}, {"1", true},
      {"0", false},      {"2.5", true},      {"0.0", false},      {R"("yes")", {}},      {R"("1")", {}},
      {"[true]", {}},    {"null", {}},
  };
  for (const auto& c : bools) {
    SCOPED_TRACE(c.value);
    WriteSave("gamesettings_savedata", Scrambled(std::string(R"({"hasVibration":)") + c.value + "}"));
    LogCapture log;
    game::GameSettingsBit bit;
    bit.Load();
    EXPECT_EQ(bit.hasVibration, c.read.value_or(true));  // the default has vibration
    // A failed read also ends in true, so only the error count tells it apart from a successful
    // one.
    EXPECT_EQ(log.Count(LogLevel::Error), c.read ? 0 : 1);
  }
  // List items go through the same integer conversion.
  WriteSave("worlds_savedata", Scrambled(R"({"unlockedWorlds":[0,1.0,"4"],"currentWorld":"4"})"));
  game::WorldsBit worlds;
  worlds.Load();
  EXPECT_EQ(worlds.unlockedWorlds, (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(worlds.currentWorld, 4);
}

// 7 passes the integer conversion and fails only because no language has that value. The fallback
// is the default for the device, English under this fixture's locale.
TEST_F(SaveFilesTest, LanguageOutsideTheEnumerationIsAReadFailure) {
  WriteSave("localization_savedata", Scrambled(R"({"currentLanguage":7})"));
  LogCapture log;
  game::LocalizationBit language;
  language.Load();
  EXPECT_EQ(language.currentLanguage, game::Language::English);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Ukrainian, and a locale that names no language, both end in English. Nothing has to be deleted
// between rounds: even if the first load leaves an empty file, that gives defaults just as a
// missing one does.
TEST_F(SaveFilesTest, SystemLanguageChoosesTheDefaultLanguage) {
  const struct {
    const char* locale;
    game::Language expected;
  } cases[] = {{"ru_RU.UTF-8", game::Language::Russian},
               {"en_GB.UTF-8", game::Language::English},
               {"uk_UA.UTF-8", game::Language::English},
               {"C", game::Language::English}};
  for (const auto& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    game::LocalizationBit language;
    language.Load();
    EXPECT_EQ(language.currentLanguage, c.expected) << c.locale;
  }
}

// A bit whose writes can be counted: every write serialises it once.
class CountingBit : public SaveBit {
 public:
  // The name follows the usual rule and becomes counting_savedata, which the tests below look for.
  CountingBit() : SaveBit("CountingBit") {}
  int value = 0;
  // Mutable because ToJsonObject, which does the counting, is const.
  mutable int writes = 0;
  void Load() override {}
  void InitDefault() override { value = 0; }
  nlohmann::ordered_json ToJsonObject() const override {
    ++writes;
    // The doubled braces make an object with one member; a list of pairs that start with a string
    // is read as an object.
    return {{"value", value}};
  }
};

TEST_F(SaveFilesTest, BitModuleWritesEachChangedBitOnceAFrame) {
  game::BitModule module;
  auto a = std::make_shared<CountingBit>();
  auto b = std::make_shared<game::GameSettingsBit>();
  module.AddBit(a);
  // Adding the same bit again has no effect, so two bits are expected below, not three.
  module.AddBit(a);
  module.AddBit(b);
  EXPECT_EQ(module.bits().size(), 2u);

  // Three registrations in one frame become one write. The text is made when the write runs, not
  // on registration, so the file holds the last value, 3.
  for (int v = 1; v <= 3; ++v) {
    a->value = v;
    module.RegisterChangeBit(a);
  }
  b->hasVibration = true;
  module.RegisterChangeBit(b);
  EXPECT_EQ(a->writes, 0);  // nothing before the frame ends
  EXPECT_FALSE(std::filesystem::exists(SavePath("counting_savedata")));
  NextFrame();
  EXPECT_EQ(a->writes, 1);
  EXPECT_EQ(ReadSave("counting_savedata"), Scrambled(R"({"value":3})"));
  EXPECT_EQ(ReadSave("gamesettings_savedata"), Scrambled(R"({"hasVibration":true})"));
  EXPECT_TRUE(module.changedBits().empty());

  // After the set of changed bits has been emptied, a new change has to schedule a write of its
  // own.
  a->value = 4;
  module.RegisterChangeBit(a);
  NextFrame();
  EXPECT_EQ(a->writes, 2);
  EXPECT_EQ(ReadSave("counting_savedata"), Scrambled(R"({"value":4})"));
  // A frame without changes must write nothing.
  NextFrame();
  EXPECT_EQ(a->writes, 2);

  // Saving everything needs neither a registered change nor a frame.
  module.SaveAllBits();
  EXPECT_EQ(a->writes, 3);
}

TEST_F(SaveFilesTest, ScheduledWriteAfterTheModuleIsGoneDoesNothing) {
  auto bit = std::make_shared<CountingBit>();
  {
    game::BitModule module;
    // The write is now scheduled, and the module dies before it runs. The scheduled step has to
    // notice this instead of using the dead module. The test still owns the bit, so its counter
    // can be read afterwards.
    module.RegisterChangeBit(bit);
  }
  NextFrame();
  EXPECT_EQ(bit->writes, 0);
}

TEST_F(SaveFilesTest, WriteFailureIsLoggedAndTheBitKeepsItsValues) {
  // A folder with something in it stands where the save belongs, so it can neither be opened as a
  // file nor be replaced by one.
  std::filesystem::create_directories(SavePath("gamesettings_savedata") + "/blocker");
  game::BitModule module;
  auto bit = std::make_shared<game::GameSettingsBit>();
  bit->hasVibration = true;
  LogCapture log;
  module.RegisterChangeBit(bit);
  NextFrame();
  engine::FinishFileWrites();  // the failure comes back from the writer's thread
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(bit->hasVibration);
  // A failed write is not queued again; the bit reaches the disk only with its next change or a
  // full save.
  EXPECT_TRUE(module.changedBits().empty());
}

}  // namespace
