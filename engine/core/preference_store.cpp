#include "engine/core/preference_store.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/save_files.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Value {
  bool isInt = true;
  int intValue = 0;
  float floatValue = 0.0f;
};

struct Store {
  bool loaded = false;
  std::map<std::string, Value, std::less<>> values;
};

Store& TheStore() {
  static Store store;
  return store;
}

Store& Loaded() {
  Store& store = TheStore();
  if (store.loaded) return store;
  store.loaded = true;
  std::string path = PreferenceStore::FilePath();
  RemoveLeftoverWrite(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return store;  // first run
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("Preferences in " + path + " are not a file; using defaults");
    return store;
  }
  std::string why;
  std::optional<std::string> bytes = ReadFileUpTo(path, kSaveFileSizeLimit, &why);
  if (bytes && bytes->empty()) {
    Log::Warning("Preferences in " + path + " are empty; using defaults");
    return store;
  }
  nlohmann::json doc;
  if (bytes) {
    doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) why = "The file is not a JSON object.";
  }
  if (!bytes || !doc.is_object()) {
    // The next change would write over it: it goes aside first.
    std::string moveError;
    std::optional<std::string> copy = KeepUnreadableFile(path, kKeptUnreadableCopies, &moveError);
    Log::Warning("Preferences in " + path + " are unreadable (" + why + "); " +
                 (copy ? "the file was kept as " + *copy : "the file could not be kept aside: " + moveError) +
                 "; using defaults");
    return store;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it->is_number_integer()) {
      store.values[it.key()] = Value{true, it->get<int>(), 0.0f};
    } else if (it->is_number_float()) {
      store.values[it.key()] = Value{false, 0, it->get<float>()};
    } else {
      Log::Warning("Preference '" + it.key() + "' in " + path + " is not a number; ignored");
    }
  }
  return store;
}

void Save(const Store& store) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : store.values) {
    // The JSON number carries the type: 2.0f is written as 2.0 and loads as a float again, while 2
    // loads as an integer.
    if (value.isInt) doc[key] = value.intValue;
    else doc[key] = value.floatValue;
  }
  std::string error;
  // A failed write is only logged. The map keeps the change, so the next successful save includes
  // it.
  if (!WriteFileAtomically(PreferenceStore::FilePath(), doc.dump(), &error)) {
    Log::Error("Preferences couldn't be saved: " + error);
  }
}

}  // namespace

std::string PreferenceStore::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

bool PreferenceStore::HasKey(std::string_view key) {
  const Store& s = Loaded();
  return s.values.find(key) != s.values.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  const Store& s = Loaded();
  auto it = s.values.find(key);
  return it != s.values.end() && it->second.isInt ? it->second.intValue : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Store& s = Loaded();
  s.values[std::string(key)] = Value{true, value, 0.0f};
  Save(s);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  const Store& s = Loaded();
  auto it = s.values.find(key);
  return it != s.values.end() && !it->second.isInt ? it->second.floatValue : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Store& s = Loaded();
  s.values[std::string(key)] = Value{false, 0, value};
  Save(s);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  // Deleting an absent key changes nothing, so the file isn't rewritten.
  if (it == s.values.end()) return;
  s.values.erase(it);
  Save(s);
}

void PreferenceStore::DeleteAll() {
  Store& s = Loaded();
  s.values.clear();
  Save(s);
}

void PreferenceStore::Reset() { TheStore() = Store{}; }

}  // namespace engine
