// The member rules of the five save bits.
#include "engine/core/application.h"
#include "src/core/main_constants.h"
#include "src/progress/file_utils.h"
#include "src/progress/game_progress_bit.h"
#include "src/progress/game_settings_bit.h"
#include "src/progress/level_progress_bit.h"
#include "src/progress/localization_bit.h"
#include "src/progress/worlds_bit.h"

#include <algorithm>

namespace game {
namespace {

std::vector<int> WithoutRepeats(const std::vector<int>& values) {
  std::vector<int> set;
  for (int v : values) WorldsBit::Add(set, v);
  return set;
}

}  // namespace

// GameSettingsBit

void GameSettingsBit::Load() {
  if (auto stored = FileUtils::Load<GameSettingsBit>(fileName())) {
    hasVibration = stored->hasVibration;
  } else {
    InitDefault();
  }
}

nlohmann::ordered_json GameSettingsBit::ToJsonObject() const {
  nlohmann::ordered_json json;
  json["hasVibration"] = hasVibration;
  return json;
}

std::optional<GameSettingsBit> GameSettingsBit::FromJsonObject(const nlohmann::json& json, std::string* error) {
  GameSettingsBit bit;
  if (!JsonUtils::ReadBool(json, "hasVibration", bit.hasVibration, error)) return std::nullopt;
  return bit;
}

// LevelProgressBit

void LevelProgressBit::Load() {
  if (auto stored = FileUtils::Load<LevelProgressBit>(fileName())) {
    currentLevel = stored->currentLevel;
    currentScore = stored->currentScore;
    bestScore = stored->bestScore;
  } else {
    InitDefault();
  }
}

void LevelProgressBit::InitDefault() {
  currentLevel = 1;
  currentScore = 0;
  bestScore = 0;
}

nlohmann::ordered_json LevelProgressBit::ToJsonObject() const {
  nlohmann::ordered_json json;
  json["currentLevel"] = currentLevel;
  json["currentScore"] = currentScore;
  json["bestScore"] = bestScore;
  return json;
}

std::optional<LevelProgressBit> LevelProgressBit::FromJsonObject(const nlohmann::json& json, std::string* error) {
  LevelProgressBit bit;
  if (!JsonUtils::ReadInt(json, "currentLevel", bit.currentLevel, error) ||
      !JsonUtils::ReadInt(json, "currentScore", bit.currentScore, error) ||
      !JsonUtils::ReadInt(json, "bestScore", bit.bestScore, error)) {
    return std::nullopt;
  }
  return bit;
}

// WorldsBit

bool WorldsBit::Contains(const std::vector<int>& set, int id) {
  return std::find(set.begin(), set.end(), id) != set.end();
}

bool WorldsBit::Add(std::vector<int>& set, int id) {
  if (Contains(set, id)) return false;
  set.push_back(id);
  return true;
}

void WorldsBit::Remove(std::vector<int>& set, int id) { set.erase(std::remove(set.begin(), set.end(), id), set.end()); }

void WorldsBit::Load() {
  if (auto stored = FileUtils::Load<WorldsBit>(fileName())) {
    unlockedWorlds = stored->unlockedWorlds;
    unseenWorlds = stored->unseenWorlds;
    currentWorld = stored->currentWorld;
  } else {
    InitDefault();
  }
}

void WorldsBit::InitDefault() {
  unlockedWorlds = {MainConstants::StartAvailableWorldId};
  unseenWorlds.clear();
  currentWorld = MainConstants::StartAvailableWorldId;
}

nlohmann::ordered_json WorldsBit::ToJsonObject() const {
  nlohmann::ordered_json json;
  json["unlockedWorlds"] = unlockedWorlds;
  json["unseenWorlds"] = unseenWorlds;
  json["currentWorld"] = currentWorld;
  return json;
}

// An absent set of owned worlds still owns the start world; an absent unseen set is empty.
std::optional<WorldsBit> WorldsBit::FromJsonObject(const nlohmann::json& json, std::string* error) {
  WorldsBit bit;
  std::optional<std::vector<int>> unlocked;
  std::optional<std::vector<int>> unseen;
  if (!JsonUtils::ReadIntList(json, "unlockedWorlds", unlocked, error) ||
      !JsonUtils::ReadIntList(json, "unseenWorlds", unseen, error) ||
      !JsonUtils::ReadInt(json, "currentWorld", bit.currentWorld, error)) {
    return std::nullopt;
  }
  bit.unlockedWorlds = unlocked ? WithoutRepeats(*unlocked) : std::vector<int>{MainConstants::StartAvailableWorldId};
  bit.unseenWorlds = unseen ? WithoutRepeats(*unseen) : std::vector<int>{};
  return bit;
}

// GameProgressBit

void GameProgressBit::Load() {
  if (auto stored = FileUtils::Load<GameProgressBit>(fileName())) {
    totalProgress = stored->totalProgress;
    appliedLeagues = stored->appliedLeagues;
  } else {
    InitDefault();
  }
}

void GameProgressBit::InitDefault() {
  totalProgress = 0;
  appliedLeagues.clear();
}

nlohmann::ordered_json GameProgressBit::ToJsonObject() const {
  nlohmann::ordered_json json;
  json["totalProgress"] = totalProgress;
  json["appliedLeagues"] = appliedLeagues;
  return json;
}

std::optional<GameProgressBit> GameProgressBit::FromJsonObject(const nlohmann::json& json, std::string* error) {
  GameProgressBit bit;
  std::optional<std::vector<int>> applied;
  if (!JsonUtils::ReadInt(json, "totalProgress", bit.totalProgress, error) ||
      !JsonUtils::ReadIntList(json, "appliedLeagues", applied, error)) {
    return std::nullopt;
  }
  if (applied) bit.appliedLeagues = std::move(*applied);
  return bit;
}

// LocalizationBit

void LocalizationBit::Load() {
  if (auto stored = FileUtils::Load<LocalizationBit>(fileName())) {
    currentLanguage = stored->currentLanguage;
  } else {
    InitDefault();
  }
}

void LocalizationBit::InitDefault() {
  currentLanguage = engine::Application::systemLanguage() == engine::SystemLanguage::Russian ? Language::Russian
                                                                                             : Language::English;
}

nlohmann::ordered_json LocalizationBit::ToJsonObject() const {
  nlohmann::ordered_json json;
  json["currentLanguage"] = static_cast<int>(currentLanguage);
  return json;
}

// A number that names no language is not this bit's text.
std::optional<LocalizationBit> LocalizationBit::FromJsonObject(const nlohmann::json& json, std::string* error) {
  LocalizationBit bit;
  int value = 0;
  if (!JsonUtils::ReadInt(json, "currentLanguage", value, error)) return std::nullopt;
  if (!IsKnownLanguage(value)) {
    if (error != nullptr) *error = "Member currentLanguage names no language: " + std::to_string(value) + ".";
    return std::nullopt;
  }
  bit.currentLanguage = static_cast<Language>(value);
  return bit;
}

}  // namespace game
