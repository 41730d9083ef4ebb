#include "src/progress/static_data_bundle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "src/core/main_constants.h"
#include "src/progress/json_utils.h"
#include "src/progress/language_static_data.h"
#include "src/progress/league_static_datas.h"
#include "src/progress/world_static_data.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Thrown only inside this file and caught by Parse: it turns the checks into one line each.
struct BadBundle {
  std::string why;
};

// Where a check looks, as in "assets[2] (Forest).sprite.gradient": a chain of parts on the stack,
// spelt out only when a check fails, so that a bundle that loads (every start) builds no text.
class Where {
 public:
  static constexpr size_t kNoIndex = static_cast<size_t>(-1);

  // Not explicit on purpose of use: a plain string such as "bundle" can be passed wherever a Where
  // is expected. The name is kept by pointer and must outlive this object.
  Where(const char* root, size_t index = kNoIndex, const std::string* name = nullptr)
      : part_(root), index_(index), name_(name) {}
  // The parent must outlive the child. A temporary child inside a call is fine, since it lives
  // until that call has returned.
  Where(const Where& parent, const char* member, size_t index = kNoIndex)
      : parent_(&parent), part_(member), index_(index) {}
  // A child keeps a pointer to its parent, so a copy could outlive what it points at.
  Where(const Where&) = delete;
  Where& operator=(const Where&) = delete;

  // Recursion spells the outermost part first: "gradient" under "sprite" under assets[2] gives
  // "assets[2].sprite.gradient".
  std::string Text() const {
    std::string out = parent_ != nullptr ? parent_->Text() + "." : std::string();
    out += part_;
    if (index_ != kNoIndex) out += "[" + std::to_string(index_) + "]";
    if (name_ != nullptr) out += " (" + *name_ + ")";
    return out;
  }

 private:
  const Where* parent_ = nullptr;
  const char* part_;
  size_t index_;
  const std::string* name_ = nullptr;
};

// Being noreturn, it lets callers go on as if the check had passed, and lets IntValue end without
// a return.
[[noreturn]] void Bad(const Where& where, const std::string& what) { throw BadBundle{where.Text() + ": " + what}; }

// The result points into the parsed tree, so it is valid only while that tree lives; in Parse that
// is the local root.
const Json& Member(const Json& object, const char* name, const Where& where) {
  auto it = object.find(name);
  if (it == object.end()) Bad(where, std::string("missing member \"") + name + "\"");
  return *it;
}

// `name` is only for the message.
int IntValue(const Json& v, const char* name, const Where& where) {
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
    return static_cast<int>(v.get<uint64_t>());
  }
  // A whole number written as 1.0 is a floating-point value to the JSON library, so it falls
  // through to the error.
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  }
  Bad(where, std::string("\"") + name + "\" is not a 32-bit integer");
}

int Int(const Json& object, const char* name, const Where& where) {
  return IntValue(Member(object, name, where), name, where);
}

const std::string& String(const Json& object, const char* name, const Where& where) {
  const Json& v = Member(object, name, where);
  if (!v.is_string()) Bad(where, std::string("\"") + name + "\" is not a string");
  return v.get_ref<const std::string&>();
}

// The -1 for any other character lets ColorValue test both digits of a pair with a sign check.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

engine::Color ColorValue(const Json& v, const Where& where) {
  if (!v.is_string()) Bad(where, "a colour is not a string");
  const std::string& s = v.get_ref<const std::string&>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Bad(where, "colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
  // Alpha starts at 1, so the six-digit form gives an opaque colour.
  float channels[4] = {0, 0, 0, 1};
  // i stands just before a digit pair and i / 2 is its channel. "#FF8000" reads FF at i = 0 (1.0),
  // 80 at i = 2 (128 / 255, about 0.5) and 00 at i = 4, then stops; nine characters allow one more
  // round for alpha.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = HexDigit(s[i + 1]);
    int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) Bad(where, "colour \"" + s + "\" is not hexadecimal");
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Color ColorMember(const Json& object, const char* name, const Where& where) {
  return ColorValue(Member(object, name, where), Where(where, name));
}

std::vector<int> IntList(const Json& object, const char* name, const Where& where) {
  const Json& v = Member(object, name, where);
  if (!v.is_array()) Bad(where, std::string("\"") + name + "\" is not an array");
  std::vector<int> out;
  out.reserve(v.size());
  // The index goes into the location, so a bad third entry is reported at "unlockedLevelIds[2]".
  for (size_t i = 0; i < v.size(); ++i) out.push_back(IntValue(v[i], "v", Where(where, name, i)));
  return out;
}

uint32_t Pack(const engine::Color& c) {
  // Clamping comes before rounding so that each channel fits in 8 bits; a larger value would spill
  // into its neighbour when shifted.
  auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  // Red is the highest byte and alpha the lowest: opaque red becomes 0xFF0000FF.
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// The menu picture of a world: its three-stop gradient with a soft glowing point in the middle.
engine::SpritePtr GenerateSprite(const Json& description, const std::string& name, const Where& where) {
  if (!description.is_object()) Bad(where, "\"sprite\" is not an object");
  const Where at(where, "sprite");
  const int width = Int(description, "width", at);
  const int height = Int(description, "height", at);
  // The sides are limited before they are multiplied, which also bounds the memory that the
  // painted picture takes.
  if (width < 1 || height < 1 || width > StaticDataBundle::kMaxSpriteSide || height > StaticDataBundle::kMaxSpriteSide) {
    Bad(at, "sides must be 1 to " + std::to_string(StaticDataBundle::kMaxSpriteSide));
  }
  const Json& gradient = Member(description, "gradient", at);
  if (!gradient.is_array() || gradient.size() != 3) Bad(at, "\"gradient\" needs three colours");
  // The three stops share this location, so an error names the gradient and quotes the colour, not
  // its position.
  const Where stops(at, "gradient");
  const engine::Color top = ColorValue(gradient[0], stops);
  const engine::Color mid = ColorValue(gradient[1], stops);
  const engine::Color bottom = ColorValue(gradient[2], stops);
  const engine::Color glow = ColorMember(description, "glow", at);

  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->width = width;
  sprite->height = height;
  // Drawn when a menu or the renderer first looks: loading the bundle (every start, and every
  // fuzzing input) checks the description but paints nothing.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Everything is captured by value because painting may happen long after the JSON tree and these
  // locals are gone.
  sprite->rgba.SetGenerator(count, [width, height, top, mid, bottom, glow](std::vector<uint32_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The core radius is 18% of the shorter side: a 100 by 200 picture gets 18 pixels. Sides of at
    // least 1 keep it above zero for the division below.
    const float radius = 0.18f * static_cast<float>(std::min(width, height));
    for (int y = 0; y < height; ++y) {
      // t runs from 0 in the first row to 1 in the last. A single row would divide by zero, so it
      // takes the top colour.
      const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
      // Each half of the height is stretched to its own 0 to 1: t = 0.25 lies midway between top
      // and mid, t = 0.75 midway between mid and bottom.
      const engine::Color row =
          t < 0.5f ? engine::math::Lerp(top, mid, t * 2.0f) : engine::math::Lerp(mid, bottom, t * 2.0f - 1.0f);
      for (int x = 0; x < width; ++x) {
        // Adding 0.5 measures from the pixel's centre, which keeps the glow symmetric: at width 4
        // the columns lie at -1.5, -0.5, 0.5 and 1.5.
        const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(width) / 2.0f;
        const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(height) / 2.0f;
        // Distance is counted in core radii. Up to 1 the glow is full, just beyond it drops to
        // 0.6, at 2 it is 0.3, and from 3 on only the gradient shows.
        const float d = std::sqrt(dx * dx + dy * dy) / radius;
        // A solid core and a halo that fades over twice the core's radius.
        const float amount = d <= 1.0f ? 1.0f : std::max(0.0f, 1.0f - (d - 1.0f) / 2.0f) * 0.6f;
        rgba[static_cast<size_t>(y) * width + x] = Pack(engine::math::Lerp(row, glow, amount));
      }
    }
  });
  return sprite;
}

// Rows keep their order from the file. One bad row throws and so rejects the whole bundle, not
// just that row.
std::shared_ptr<DataAsset> ReadLeagues(const Json& asset, const Where& where) {
  auto table = std::make_shared<LeagueStaticDatas>();
  const Json& rows = Member(asset, "leagues", where);
  if (!rows.is_array()) Bad(where, "\"leagues\" is not an array");
  for (size_t i = 0; i < rows.size(); ++i) {
    const Where at(where, "leagues", i);
    if (!rows[i].is_object()) Bad(at, "not an object");
    LeagueStaticData row;
    row.id = Int(rows[i], "id", at);
    row.pointsToComplete = Int(rows[i], "pointsToComplete", at);
    if (row.pointsToComplete < 1) Bad(at, "\"pointsToComplete\" must be at least 1");
    // The ids are only read as integers here; whether such worlds exist is checked in
    // CheckComplete, when all assets are known.
    row.unlockedLevelIds = IntList(rows[i], "unlockedLevelIds", at);
    table->leagues.push_back(std::move(row));
  }
  return table;
}

// Apart from the name, which the caller has already read, each member is required: a missing one
// throws.
std::shared_ptr<DataAsset> ReadWorld(const Json& asset, const std::string& name, const Where& where) {
  auto world = std::make_shared<WorldStaticData>();
  world->id = Int(asset, "id", where);
  world->unlockLeague = Int(asset, "unlockLeague", where);
  world->backgroundTopColor = ColorMember(asset, "backgroundTopColor", where);
  world->backgroundMidColor = ColorMember(asset, "backgroundMidColor", where);
  world->backgroundBottomColor = ColorMember(asset, "backgroundBottomColor", where);
  world->backgroundTemplate = String(asset, "backgroundTemplate", where);
  world->allowColor = ColorMember(asset, "allowColor", where);
  world->wrongColor = ColorMember(asset, "wrongColor", where);
  world->sideParticlesColor = ColorMember(asset, "sideParticlesColor", where);
  world->middleParticlesColor = ColorMember(asset, "middleParticlesColor", where);
  // The sprite takes the asset's own name. A bad description fails here, at load time, although
  // the pixels are made later.
  world->sprite = GenerateSprite(Member(asset, "sprite", where), name, where);
  return world;
}

std::shared_ptr<DataAsset> ReadLanguage(const Json& asset, const Where& where) {
  auto language = std::make_shared<LanguageStaticData>();
  // The id may be left out and is then 0, but one that is present must still be an integer.
  language->id = asset.contains("id") ? Int(asset, "id", where) : 0;
  const int value = Int(asset, "language", where);
  // The number is checked before the cast, so the enum holds only known languages.
  if (!IsKnownLanguage(value)) Bad(where, "\"language\" must be 0 (Russian) or 1 (English)");
  language->language = static_cast<Language>(value);
  const Json& items = Member(asset, "items", where);
  if (!items.is_array()) Bad(where, "\"items\" is not an array");
  for (size_t i = 0; i < items.size(); ++i) {
    const Json& item = items[i];
    // An entry looks like ["key", "text"]. The size is tested before the elements, so item[0] and
    // item[1] exist when they are read.
    if (!item.is_array() || item.size() != 2 || !item[0].is_string() || !item[1].is_string()) {
      Bad(Where(where, "items", i), "not a [key, text] pair of strings");
    }
    language->localizations.items.emplace_back(item[0].get<std::string>(), item[1].get<std::string>());
  }
  return language;
}

// Runs on the finished list because assets may come in any order: a league row can grant a world
// that stands further down.
void CheckComplete(const std::vector<std::shared_ptr<DataAsset>>& assets) {
  std::set<int> worlds;
  std::set<int> granted;
  std::set<Language> languages;
  bool hasLeagues = false;
  for (const auto& asset : assets) {
    // The list holds base pointers, so the casts sort the assets by their real type.
    if (auto* table = dynamic_cast<LeagueStaticDatas*>(asset.get())) {
      hasLeagues = true;
      // Ids from all rows, and from all tables if there are several, gather in one set, so a world
      // granted twice is checked once.
      for (const auto& row : table->leagues) granted.insert(row.unlockedLevelIds.begin(), row.unlockedLevelIds.end());
    } else if (auto* world = dynamic_cast<WorldStaticData*>(asset.get())) {
      // insert reports false when the id is already there, which is how a repeated world is found.
      if (!worlds.insert(world->id).second) Bad("assets", "two worlds have id " + std::to_string(world->id));
    } else if (auto* language = dynamic_cast<LanguageStaticData*>(asset.get())) {
      // Two assets for one language are accepted; the set only records that the language has
      // texts.
      languages.insert(language->language);
    }
  }
  if (!hasLeagues) Bad("assets", "no league table");
  if (!worlds.contains(MainConstants::StartAvailableWorldId)) Bad("assets", "no start world");
  // The set is walked in ascending order, so the lowest unknown id is the one reported.
  for (int id : granted) {
    if (!worlds.contains(id)) Bad("assets", "a league grants world " + std::to_string(id) + ", which does not exist");
  }
  for (Language l : {Language::Russian, Language::English}) {
    if (!languages.contains(l)) Bad("assets", std::string("no texts for ") + LanguageName(l));
  }
}

}  // namespace

std::string StaticDataBundle::Path() {
  return engine::Application::streamingAssetsPath() + kRelativePath + kExtension;
}

std::optional<std::vector<std::shared_ptr<DataAsset>>> StaticDataBundle::Parse(const std::string& text,
                                                                                std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<std::vector<std::shared_ptr<DataAsset>>> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  Json root;
  if (!JsonUtils::ParseValue(text, root, nullptr)) return fail("not JSON text");
  std::vector<std::shared_ptr<DataAsset>> assets;
  try {
    if (!root.is_object()) Bad("bundle", "not an object");
    if (String(root, "bundle", "bundle") != "staticdata") Bad("bundle", "not a static-data bundle");
    if (Int(root, "version", "bundle") != 1) Bad("bundle", "unknown version");
    const Json& list = Member(root, "assets", "bundle");
    if (!list.is_array()) Bad("bundle", "\"assets\" is not an array");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& asset = list[i];
      const Where at("assets", i);
      if (!asset.is_object()) Bad(at, "not an object");
      const std::string& type = String(asset, "type", at);
      const std::string& name = String(asset, "name", at);
      const Where where("assets", i, &name);
      std::shared_ptr<DataAsset> loaded;
      if (type == "LeagueStaticDatas") {
        loaded = ReadLeagues(asset, where);
      } else if (type == "WorldStaticData") {
        loaded = ReadWorld(asset, name, where);
      } else if (type == "LanguageStaticData") {
        loaded = ReadLanguage(asset, where);
      } else {
        Bad(where, "unknown asset type \"" + type + "\"");
      }
      loaded->name = name;
      assets.push_back(std::move(loaded));
    }
    CheckComplete(assets);
  } catch (const BadBundle& bad) {
    return fail(bad.why);
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  return assets;
}

}  // namespace game
