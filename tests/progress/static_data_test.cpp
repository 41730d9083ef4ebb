// The static-data bundle (the shipped one and broken ones), typed lookups and localisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "progress/progress_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "src/core/main_constants.h"
#include "src/progress/language_static_data.h"
#include "src/progress/localize.h"
#include "src/progress/league_static_datas.h"
#include "src/progress/world_static_data.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::AssetManager;
using game::Language;
using game::Localization;

// Relative luminance contrast of two sRGB colours, 1 to 21.
float Contrast(const engine::Color& a, const engine::Color& b) {
  // Stored colour channels are gamma-encoded. They have to be made linear before the weighted sum,
  // or dark colours would count as too bright.
  auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto luminance = [&](const engine::Color& c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  // The offset keeps the ratio finite for black: white against black is 1.05 / 0.05, which is 21.
  const float la = luminance(a) + 0.05f;
  const float lb = luminance(b) + 0.05f;
  // The lighter colour goes on top, so the order of the arguments does not matter and the result
  // is at least 1.
  return la > lb ? la / lb : lb / la;
}

// Gives the hue in degrees from 0 up to 360. Greys have no hue and return 0, which also avoids a
// division by zero.
float Hue(const engine::Color& c) {
  const float hi = std::max({c.r, c.g, c.b});
  const float d = hi - std::min({c.r, c.g, c.b});
  if (d <= 0.0f) return 0.0f;
  // The strongest channel picks the third of the circle and the other two shift the result within
  // it. Pure green gives 0 + 2, so 120 degrees.
  float h = hi == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
  h *= 60.0f;
  // Reds that lean towards blue come out negative: (1, 0, 0.5) gives -30, which becomes 330.
  return h < 0.0f ? h + 360.0f : h;
}

// Takes the shorter way round the circle. Hues 350 and 10 differ by 340 when subtracted, but are
// 20 apart.
float HueDistance(const engine::Color& a, const engine::Color& b) {
  const float d = std::fabs(Hue(a) - Hue(b));
  return std::min(d, 360.0f - d);
}

// Tests here switch LC_ALL to steer the choice of language, so it is unset after each one.
class StaticDataTest : public progress_testing::ProgressTest {
 protected:
  void TearDown() override {
    unsetenv("LC_ALL");
    ProgressTest::TearDown();
  }

  // The shipped bundle's text after `edit`.
  static std::string EditedBundle(const std::function<void(nlohmann::json&)>& edit) {
    // Parsing sorts the members of each object but keeps arrays in order, so edits can address
    // assets by index and the loader has to accept members in any order.
    nlohmann::json doc = nlohmann::json::parse(ReadBytes(game::StaticDataBundle::Path()));
    edit(doc);
    return doc.dump();
  }
};

TEST_F(StaticDataTest, ShippedBundleLoadsThroughTheLoaderWithSixDistinctWorlds) {
  // The fixture has already loaded the shipped data directly. It is dropped here so that the data
  // can arrive through the loader that runs over several frames.
  AssetManager::Reset();
  EXPECT_FALSE(AssetManager::GetStaticData<game::LeagueStaticDatas>());  // nothing before loading
  bool loaded = false;
  LogCapture log;
  AssetManager::LoadStaticData([&] { loaded = true; }, [](const std::string&) { FAIL(); });
  // Read in one frame, unpacked in the next; nothing is there before the callback.
  Step(1);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(AssetManager::isStaticDataReady());
  Step(1);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(log.entries().empty());

  auto worlds = AssetManager::GetStaticDatas<game::WorldStaticData>();
  ASSERT_TRUE(worlds);
  ASSERT_EQ(worlds->size(), 6u);
  // World i opens at leagues[i], from the starting league 40 down to league 1.
  const int leagues[] = {40, 39, 32, 21, 11, 1};
  std::set<std::string> themes;
  for (int i = 0; i < 6; ++i) {
    const auto& w = *(*worlds)[i];
    EXPECT_EQ(w.id, i);
    EXPECT_EQ(w.unlockLeague, leagues[i]);
    ASSERT_TRUE(w.sprite);
    // One packed 32-bit value per pixel. Reading the picture's data is valid only after the
    // assertion above.
    EXPECT_EQ(w.sprite->rgba.size(), static_cast<size_t>(w.sprite->width * w.sprite->height));
    EXPECT_FALSE(w.backgroundTemplate.empty());
    EXPECT_NE(w.allowColor, w.wrongColor);
    // Doors and obstacles must read against the background and apart from each other; the
    // ambient particles glow.
    EXPECT_GE(Contrast(w.allowColor, w.backgroundMidColor), 3.5f) << w.name;
    EXPECT_GE(Contrast(w.wrongColor, w.backgroundMidColor), 3.5f) << w.name;
    EXPECT_GE(HueDistance(w.allowColor, w.wrongColor), 45.0f) << w.name;
    for (const auto& c : {w.sideParticlesColor, w.middleParticlesColor}) {
      EXPECT_GE(std::max({c.r, c.g, c.b}), 0.85f) << w.name;
    }
    std::string theme;
    // All the colours of a world are joined into one string. Six different strings in the set mean
    // that no two worlds share a complete theme, though single colours may repeat.
    for (const auto& c : w.Colors()) theme += std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b) + ";";
    themes.insert(theme);
  }
  EXPECT_EQ(themes.size(), 6u);
  // The menu picture is painted when first looked at: its top row in the gradient's first
  // colour, its centre in the glow (world 0: #1B1040 and #4DF3FF).
  const engine::Sprite& picture = *(*worlds)[0]->sprite;
  // The pixel positions below are worked out for a width of 128, so a different width has to stop
  // the test here.
  ASSERT_EQ(picture.width, 128);
  // Pixels are packed as red, green, blue, alpha, so the theme colour is followed by FF for full
  // opacity.
  EXPECT_EQ(picture.rgba[0], 0x1B1040FFu);
  // Row 64, column 64 of a picture 128 wide.
  EXPECT_EQ(picture.rgba[64 * 128 + 64], 0x4DF3FFFFu);
}

TEST_F(StaticDataTest, BothLanguagesHaveEveryKeyAndTheNumberPlaceholders) {
  auto languages = AssetManager::GetStaticDatas<game::LanguageStaticData>();
  ASSERT_TRUE(languages);
  ASSERT_EQ(languages->size(), 2u);
  std::map<Language, std::map<std::string, std::string>> tables;
  for (const auto& l : *languages) {
    for (const auto& item : l->localizations.items) tables[l->language][item.key] = item.text;
  }
  ASSERT_EQ(tables.size(), 2u);
  // Each Russian key must exist in English, and further down the two tables must be equally long.
  // Together these prove that both have the same keys without a second loop.
  for (const auto& [key, text] : tables[Language::Russian]) {
    ASSERT_TRUE(tables[Language::English].contains(key)) << key;
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(key[0], '#');
  }
  EXPECT_EQ(tables[Language::Russian].size(), tables[Language::English].size());
  for (const char* key : {"#level_number", "#best_score", "#league_number", "#world_lock"}) {
    // Indexing a map with a missing key inserts an empty text, which then fails the search for the
    // placeholder. This has to come after the size comparison, since it can add entries.
    for (auto& [language, table] : tables) EXPECT_NE(table[key].find("%val%"), std::string::npos) << key;
  }
  // Looking in the English table is enough, because the checks above have shown that the key sets
  // match.
  for (const char* key : {"#notification_window_confirm_good", "#notification_window_confirm_bad"}) {
    EXPECT_TRUE(tables[Language::English].contains(key)) << key;
  }
}

TEST_F(StaticDataTest, TextsSayWhatTheGameDoesInBothLanguages) {
  const auto languages = AssetManager::GetStaticDatas<game::LanguageStaticData>();
  const auto worlds = AssetManager::GetStaticDatas<game::WorldStaticData>();
  ASSERT_TRUE(languages && worlds);
  std::map<Language, std::map<std::string, std::string>> tables;
  for (const auto& l : *languages) {
    for (const auto& item : l->localizations.items) tables[l->language][item.key] = item.text;
  }
  const struct {
    Language language;
    const char* key;
    const char* holds;
  } cases[] = {
      {Language::Russian, "#info_text", "Водите пальцем влево-вправо"},
      {Language::Russian, "#info_text", "пролетайте сквозь проёмы в стенах"},
      {Language::Russian, "#info_text", "продвигает вас по лигам"},
      {Language::Russian, "#defeat_title", "Авария!"},
      {Language::English, "#world_lock", "Unlocks at league %val%"},
      {Language::English, "#ad_test_rewarded_video", "Test rewarded video"},
      {Language::Russian, "#ad_test_rewarded_video", "Тестовое видео с наградой"},
      {Language::English, "#ad_reward_in", "Reward in %val% s"},
      {Language::Russian, "#ad_reward_in", "Награда через %val% с"},
      {Language::English, "#ad_reward_earned", "Reward earned"},
      {Language::Russian, "#ad_reward_earned", "Награда получена"},
      {Language::English, "#ad_thanks", "Thanks for playing"},
      {Language::Russian, "#ad_thanks", "Спасибо за игру"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(tables[c.language][c.key].find(c.holds), std::string::npos)
        << game::LanguageName(c.language) << " " << c.key << ": " << tables[c.language][c.key];
  }
  // How to play: the numbers it gives are the league points of a win and of a loss, and the
  // leagues where worlds open (the first world is owned from the start), and no others.
  std::set<int> facts = {game::MainConstants::IncreaseLeagueProgressStep,
                         game::MainConstants::DecreaseLeagueProgressStep};
  for (const auto& world : *worlds) {
    if (world->id != 0) facts.insert(world->unlockLeague);
  }
  ASSERT_EQ(facts.size(), 6u);
  for (auto& [language, table] : tables) {
    const std::string& text = table["#info_text"];
    std::set<int> numbers;
    for (size_t at = text.find_first_of("0123456789"); at != std::string::npos;
         at = text.find_first_of("0123456789", text.find_first_not_of("0123456789", at))) {
      numbers.insert(std::stoi(text.substr(at)));
    }
    EXPECT_EQ(numbers, facts) << game::LanguageName(language) << ": " << text;
  }
}

TEST_F(StaticDataTest, FailedLoadIsAnErrorNamingThePathAndNeverReportsLoaded) {
  const std::string nowhere = (dataDir_ / "nowhere").string();
  // The cases build on each other: the path set by the first stays in force for the second, so
  // both failures must name the folder that does not exist. The last check of the test relies on
  // this too.
  const struct {
    const char* name;
    std::function<void()> arrange;
  } cases[] = {
      {"missing bundle", [&] { engine::Application::SetStreamingAssetsPath(nowhere); }},
      {"nothing runs the loading",
       [] {
         game::ProcedureCreator::Reset();
         // Without this component nothing advances the loading steps. It is destroyed at once so
         // that it is already gone when the load is requested.
         engine::DestroyImmediate(&engine::FindFirstActive<game::ProcedureCreator>()->gameObject());
       }},
  };
  for (const auto& c : cases) {
    AssetManager::Reset();
    c.arrange();
    LogCapture log;
    bool loaded = false;
    std::string failure;
    AssetManager::LoadStaticData([&] { loaded = true; }, [&](const std::string& why) { failure = why; });
    // A successful load takes two frames, so three leave enough time for a false success to show.
    Step(3);
    EXPECT_FALSE(loaded) << c.name;
    EXPECT_FALSE(AssetManager::isStaticDataReady()) << c.name;
    const std::string path = game::StaticDataBundle::Path();
    EXPECT_NE(failure.find(path), std::string::npos) << c.name << ": " << failure;
    ASSERT_GE(log.Count(LogLevel::Error), 1) << c.name;
    // Other errors may come first, so the path is looked for in the last one.
    EXPECT_NE(log.entries().back().message.find(path), std::string::npos) << c.name;
  }
  EXPECT_EQ(game::StaticDataBundle::Path(), nowhere + "/Bundles/Android/staticdata.json");
}

TEST_F(StaticDataTest, BrokenBundlesAreRejectedWithTheReason) {
  const std::string shipped = ReadBytes(game::StaticDataBundle::Path());
  const auto edited = EditedBundle;
  // Builds an edit that removes all assets of one type.
  auto removeType = [](const char* type) {
    return [type](nlohmann::json& doc) {
      auto& a = doc["assets"];
      // Runs from the end because erasing shifts the later items, which have then been visited
      // already. Testing before the decrement keeps the unsigned index from running below zero.
      for (size_t i = a.size(); i-- > 0;) {
        if (a[i]["type"] == type) a.erase(i);
      }
    };
  };
  // The league table is asset 0 and the worlds follow it, so erasing asset 6 removes world 5 while
  // a league still grants it. Each reason is a fragment that must occur in the logged message, not
  // the whole message.
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "not JSON"},
      {"cut short", shipped.substr(0, shipped.size() / 2), "not JSON"},
      {"array", "[]", "not an object"},
      {"other document", R"({"bundle":"x","version":1,"assets":[]})", "not a static-data bundle"},
      {"no league table", edited(removeType("LeagueStaticDatas")), "no league table"},
      {"no languages", edited(removeType("LanguageStaticData")), "no texts for Russian"},
      {"granted world missing", edited([](nlohmann::json& d) { d["assets"].erase(6); }), "grants world 5"},
      {"bad colour", edited([](nlohmann::json& d) { d["assets"][1]["allowColor"] = "#12"; }), "colour"},
      {"huge picture", edited([](nlohmann::json& d) { d["assets"][1]["sprite"]["width"] = 100000; }), "sides"},
      {"unknown type", edited([](nlohmann::json& d) { d["assets"][0]["type"] = "Mystery"; }), "unknown asset type"},
      {"league of no points", edited([](nlohmann::json& d) { d["assets"][0]["leagues"][3]["pointsToComplete"] = 0; }),
       "pointsToComplete"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Starts each case with no data, so the readiness check below cannot be satisfied by an
    // earlier load.
    AssetManager::Reset();
    EXPECT_FALSE(AssetManager::LoadStaticDataFromText(c.text, "test.json")) << c.name;
    EXPECT_FALSE(AssetManager::isStaticDataReady());
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.name;
    const std::string& m = log.entries()[0].message;
    EXPECT_NE(m.find("test.json"), std::string::npos) << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << c.name << ": " << m;
  }
}

// A failure names where it was found, all the way down, in the same words as ever.
TEST_F(StaticDataTest, BundleErrorsSayWhereTheyWereFound) {
  const auto edited = EditedBundle;
  // The position is built up on the way down: the asset's index, its name in brackets once that
  // has been read, then the members and list indexes. When the name itself is broken, only the
  // index can be given, as in the second row.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {R"({"bundle":"staticdata","version":1})", "bundle: missing member \"assets\""},
      {edited([](nlohmann::json& d) { d["assets"][1]["name"] = 5; }), "assets[1]: \"name\" is not a string"},
      {edited([](nlohmann::json& d) { d["assets"][3]["wrongColor"] = 7; }),
       "assets[3] (World2_Abyss).wrongColor: a colour is not a string"},
      {edited([](nlohmann::json& d) { d["assets"][2]["sprite"]["gradient"][1] = "#12"; }),
       "assets[2] (World1_Ember).sprite.gradient: colour \"#12\" is not #RRGGBB or #RRGGBBAA"},
      {edited([](nlohmann::json& d) { d["assets"][1]["sprite"]["glow"] = "#GG0000"; }),
       "assets[1] (World0_NeonDusk).sprite.glow: colour \"#GG0000\" is not hexadecimal"},
      {edited([](nlohmann::json& d) { d["assets"][1]["sprite"].erase("height"); }),
       "assets[1] (World0_NeonDusk).sprite: missing member \"height\""},
      {edited([](nlohmann::json& d) { d["assets"][0]["leagues"][8]["unlockedLevelIds"][0] = "2"; }),
       "assets[0] (Leagues).leagues[8].unlockedLevelIds[0]: \"v\" is not a 32-bit integer"},
      {edited([](nlohmann::json& d) { d["assets"][0]["leagues"][3]["pointsToComplete"] = 0; }),
       "assets[0] (Leagues).leagues[3]: \"pointsToComplete\" must be at least 1"},
      {edited([](nlohmann::json& d) { d["assets"][8]["items"][2] = {1, 2}; }),
       "assets[8] (English).items[2]: not a [key, text] pair of strings"},
      {edited([](nlohmann::json& d) { d["assets"].erase(0); }), "assets: no league table"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Calls the parser directly, without the asset manager or its log, and compares the whole
    // error. Any change of wording therefore fails here, while the test above would accept it.
    EXPECT_FALSE(game::StaticDataBundle::Parse(c.text, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(StaticDataTest, SingleLookupOfARepeatedTypeWarnsAndTakesTheFirst) {
  auto first = std::make_shared<game::LeagueStaticDatas>();
  first->InitByDefault();
  auto second = std::make_shared<game::LeagueStaticDatas>();
  // Replaces everything the fixture loaded, which is why no worlds are found below.
  AssetManager::SetStaticData({first, second});
  LogCapture log;
  // Compares the shared pointers, so it has to be the very same object and not an equal one.
  EXPECT_EQ(AssetManager::GetStaticData<game::LeagueStaticDatas>(), first);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "There are more then one staticData of type = game::LeagueStaticDatas"));
  // A type with no data gives a null pointer, not an empty list, so callers have to test the
  // result before using it.
  EXPECT_FALSE(AssetManager::GetStaticDatas<game::WorldStaticData>());
  EXPECT_EQ(AssetManager::GetStaticDatas<game::LeagueStaticDatas>()->size(), 2u);
}

TEST_F(StaticDataTest, LocalisationFollowsTheDeviceThenThePlayersChoice) {
  // German is not among the languages, so the device's choice falls back to English.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  {
    // The first run gets a block of its own. Its module is destroyed at the end, which makes the
    // second Init behave like a restart that has only the files to go by.
    game::BitModule bits;
    Localization::Init(bits);
    EXPECT_EQ(Localization::currentLanguage(), Language::English);
    EXPECT_EQ(Localization::Localize("#level_number"), "Level %val%");
    int refreshed = 0;
    Localization::OnLocalize += [&] { ++refreshed; };
    Localization::SetCurrentLanguage(Language::Russian);
    EXPECT_EQ(Localization::Localize("#level_number"), "Уровень %val%");
    Localization::SetCurrentLanguage(Language::Russian);  // the same language still refreshes
    EXPECT_EQ(refreshed, 2);
    // The choice is written when a frame passes, and a write whose module is gone does nothing.
    // Without this step the Russian setting would never reach the disk.
    NextFrame();
  }
  setenv("LC_ALL", "en_US.UTF-8", 1);
  game::BitModule bits;
  Localization::Init(bits);  // a restart: the stored choice wins over the device
  EXPECT_EQ(Localization::currentLanguage(), Language::Russian);
  // Init leaves no subscribers behind. The one added above refers to a counter that no longer
  // exists, so calling it now would be an error.
  EXPECT_TRUE(Localization::OnLocalize.empty());

  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  // With the stored choice gone, the device's language decides again.
  std::filesystem::remove(SavePath("localization_savedata"));
  Localization::Init(bits);
  EXPECT_EQ(Localization::currentLanguage(), Language::Russian);
}

TEST_F(StaticDataTest, LanguageChangeAfterTheCompositionIsGoneIsAnErrorUntilTheNextInit) {
  setenv("LC_ALL", "en_US.UTF-8", 1);
  {
    // The module dies with this block while Localization, which is process-wide, lives on. It has
    // to detect this rather than register the change with a dead module.
    game::BitModule bits;
    Localization::Init(bits);
  }
  {
    LogCapture log;
    Localization::SetCurrentLanguage(Language::Russian);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization: no live bit module; the language change is not stored"));
    EXPECT_EQ(Localization::currentLanguage(), Language::Russian);  // still shown
  }
  // The scene built again: its own module stores the next change.
  game::BitModule bits;
  Localization::Init(bits);
  LogCapture log;
  Localization::SetCurrentLanguage(Language::Russian);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // The change waits in the module until the next frame. The assertion shows that it reached the
  // new module, and the file check after the frame shows that it was stored.
  ASSERT_EQ(bits.changedBits().size(), 1u);
  NextFrame();
  EXPECT_EQ(ReadSave("localization_savedata"), Scrambled(R"({"currentLanguage":0})"));  // Russian
}

TEST_F(StaticDataTest, MissingTextsShowTheKeyAndSayWhy) {
  setenv("LC_ALL", "en_US.UTF-8", 1);
  game::BitModule bits;
  Localization::Init(bits);
  const struct {
    std::string key;
    std::string message;
  } cases[] = {{"#no_such_key", "There is no localization with key = #no_such_key"},
               {"", "There is no localization with key = "}};
  for (const auto& c : cases) {
    LogCapture log;
    // A missing text never yields an empty label: the key itself is returned, so the gap can be
    // seen on screen.
    EXPECT_EQ(Localization::Localize(c.key), c.key);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.entries()[0].message, c.message);
  }

  // Static data with English texts only.
  auto english = std::make_shared<game::LanguageStaticData>();
  english->language = Language::English;
  // A single text is enough, because the lookup below must fail on the language before it gets to
  // the key.
  english->localizations.items.emplace_back("#a", "A");
  AssetManager::SetStaticData({english});
  Localization::Init(bits);
  Localization::SetCurrentLanguage(Language::Russian);
  LogCapture log;
  // There is no fallback to another language: the English text exists, yet the key is returned.
  // The log blames the missing language here, not the missing key.
  EXPECT_EQ(Localization::Localize("#a"), "#a");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no localization for language = Russian"));
}

// The match is exact and case-sensitive. Anything else, even the full word "Russian", gives
// English.
TEST(LocalizationUtilsTest, OnlyRuIsRussian) {
  EXPECT_EQ(game::LocalizationUtils::GetLanguageFromString("Ru"), Language::Russian);
  for (const char* other : {"ru", "RU", "En", "", "Russian"}) {
    EXPECT_EQ(game::LocalizationUtils::GetLanguageFromString(other), Language::English) << other;
  }
}

}  // namespace

namespace {

// Runs real labels in the scene against the shipped texts, with the language fixed to English at
// the start.
class LocalizeLabelTest : public progress_testing::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // Has to follow the base SetUp, which loads the texts and resets Localization; done earlier,
    // this would be wiped out again.
    game::Localization::Init(bits_);
  }
  void TearDown() override {
    unsetenv("LC_ALL");
    ProgressTest::TearDown();
  }
  // A text label localized by `key`; it starts on the next frame.
  static engine::TextLabel* AddLabel(const char* name, const char* key) {
    auto* object = engine::SceneObject::Create(name);
    auto* text = object->AddComponent<engine::TextLabel>();
    // The key is set after the component is added but before its first frame, so it is in place
    // when the label looks up its text.
    object->AddComponent<game::Localize>()->_key = key;
    return text;
  }
  // A member rather than a local of SetUp, so that language changes made in a test still find a
  // live module.
  game::BitModule bits_;
};

TEST_F(LocalizeLabelTest, LiveLabelsFollowTheLanguageAndDestroyedOnesAreLeftAlone) {
  engine::TextLabel* text = AddLabel("Title", "#settings_title");
  engine::TextLabel* gone = AddLabel("Gone", "#pause");
  Step(1);
  EXPECT_EQ(text->text(), "Settings");
  // The label has started and subscribed by now. If its subscription outlived it, the language
  // change below would call into a destroyed object.
  engine::DestroyImmediate(&gone->gameObject());

  game::Localization::SetCurrentLanguage(game::Language::Russian);
  EXPECT_EQ(text->text(), "Настройки");  // at once, not a frame later

  engine::TextLabel* emptyText = AddLabel("Empty", "");
  engine::LogCapture log;
  // The lookup happens when the label starts, so the error appears in this frame and not when the
  // key was set.
  Step(1);
  EXPECT_EQ(emptyText->text(), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no localization with key = "));
}

TEST_F(LocalizeLabelTest, ALabelTakesItsSubscriptionAlongWhenItGoes) {
  engine::TextLabel* text = AddLabel("Title", "#settings_title");
  Step(1);
  // The baseline includes the label that stays alive, so the count must return to this number and
  // not to zero.
  const size_t subscribers = game::Localization::OnLocalize.size();
  for (int i = 0; i < 1000; ++i) {
    engine::TextLabel* label = AddLabel("Label", "#pause");
    // A label subscribes only when it starts, so it needs a frame before it is destroyed;
    // otherwise there would be no subscription to give back.
    Step(1);
    engine::Destroy(&label->gameObject());
    // Destroy takes effect with the frame, not at the call, so the count is compared only after
    // another step.
    Step(1);
    // Checked in each round, so a leaked subscription stops the test at the first label that
    // leaves one.
    ASSERT_EQ(game::Localization::OnLocalize.size(), subscribers) << "after " << i + 1 << " labels";
  }
  game::Localization::SetCurrentLanguage(game::Language::Russian);
  EXPECT_EQ(text->text(), "Настройки");  // the live label still follows
}

}  // namespace
