#pragma once
// The save-file format: compact JSON, scrambled unit by unit with the build's key, stored as
// one string behind a 7-bit-encoded byte count. Writes are atomic (temporary file beside the
// target, then rename), so a file is always the old bytes or the new ones.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "src/progress/json_utils.h"

namespace game {

class FileUtils {
 public:
  static constexpr const char* kCannotOpen = "\n Cannot open file.";
  static constexpr const char* kCannotRead = "\n Cannot read from file.";
  static constexpr const char* kCannotCreate = "\n Cannot create file.";
  static constexpr const char* kCannotWrite = "\n Cannot write to file.";

  // The 28-character save-file key, fixed when the game is built.
  static const std::string& key();

  // Scrambles `content` and writes it as a length-prefixed string to `fileName` in the
  // persistent data directory, on the file writer's thread (engine::WriteFileAtomicallyLater):
  // a failure is logged a moment later.
  static void Save(const std::string& content, const std::string& fileName);

  // The stored object, or nothing: a missing or empty file silently. A file that cannot be
  // read is moved aside before any write could replace it; the error in the log names it and
  // its copy, whose path goes to `keptCopy`.
  template <class T>
  static std::optional<T> Load(const std::string& fileName, std::string* keptCopy = nullptr) {
    std::optional<std::string> text = LoadText(fileName, keptCopy);
    if (!text) return std::nullopt;
    return ParseStored<T>(*text, fileName, keptCopy);
  }
  // The same from the bytes of a save file already in memory (empty bytes: a fresh file), with
  // no file to keep.
  template <class T>
  static std::optional<T> FromFileBytes(std::string_view bytes) {
    std::optional<std::string> text = TextOf(bytes);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<T> result = JsonUtils::JsonToObject<T>(*text, &why);
    if (!result) engine::Log::Error(why + kCannotRead);
    return result;
  }
  // The same for a file of plain JSON text.
  template <class T>
  static std::optional<T> LoadAsJson(const std::string& fileName, std::string* keptCopy = nullptr) {
    std::optional<std::string> text = LoadPlainText(fileName, keptCopy);
    if (!text) return std::nullopt;
    return ParseStored<T>(*text, fileName, keptCopy);
  }
  static void SaveAsJson(const std::string& content, const std::string& fileName);

  // The unscrambled text of a save file (plain text when save data is not scrambled).
  // Creates a missing file empty and removes what a killed write left beside it. Nothing for
  // an empty file; nothing, with the file kept aside as Load keeps it, when it cannot be read.
  static std::optional<std::string> LoadText(const std::string& fileName, std::string* keptCopy = nullptr);
  // The file's bytes, as LoadText reads them, but not unscrambled.
  static std::optional<std::string> LoadPlainText(const std::string& fileName, std::string* keptCopy = nullptr);
  // The text held by the bytes of a save file, as LoadText reads them; a failure is logged.
  static std::optional<std::string> TextOf(std::string_view bytes);

  // The bytes of a save file holding `content`.
  static std::string Encode(std::string_view content);
  // The text held by the bytes of a save file; nothing, saying why, when they end early or
  // the length prefix is malformed. Never allocates more than `bytes` holds.
  static std::optional<std::string> Decode(std::string_view bytes, std::string* error);
  // Exclusive-or of every 16-bit unit with the key unit at the same position (modulo the key
  // length). Its own inverse.
  static std::u16string Scramble(std::u16string_view text);

  static std::string PathOf(const std::string& fileName);

 private:
  template <class T>
  static std::optional<T> ParseStored(const std::string& text, const std::string& fileName, std::string* keptCopy) {
    std::string why;
    std::optional<T> result = JsonUtils::JsonToObject<T>(text, &why);
    if (!result) KeepUnreadable(fileName, why, kCannotRead, keptCopy);
    return result;
  }
  // The text held by non-empty file bytes; nothing, saying why, when they hold none.
  static std::optional<std::string> StoredText(std::string_view bytes, std::string* why);
  // Moves the unreadable file aside and logs why, `suffix` last.
  static void KeepUnreadable(const std::string& fileName, const std::string& why, const char* suffix,
                             std::string* keptCopy);
};

}  // namespace game
