#pragma once
// Small key-value store of player preferences, kept as "prefs.json" in the persistent data
// directory. Every change is written at once, atomically (temporary file, then rename).
// A file that cannot be read is moved aside, before a change could write over it, and leaves
// the defaults and a warning naming both files.
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static std::string FilePath();
  // Forgets what was read; the next access reads the file again.
  static void Reset();
};

}  // namespace engine
