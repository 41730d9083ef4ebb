#include "src/progress/file_utils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/save_files.h"
#include "src/progress/save_errors.h"
#include "src/progress/text_encoding.h"
#include "src/core/test_util_functions.h"

#ifndef GLOWGATE_SAVE_KEY
#error "GLOWGATE_SAVE_KEY is a build setting of the game library"
#endif

namespace game {
namespace {

static_assert(sizeof(GLOWGATE_SAVE_KEY) - 1 == 28, "the save-file key has 28 characters");

// A missing file is created empty, as at the first start.
bool CreateIfMissing(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::path target(path);
  if (std::filesystem::exists(target, ec)) return true;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::ofstream create(path, std::ios::binary | std::ios::app);
  if (!create) {
    *error = "Cannot create " + path + ": " + std::strerror(errno);
    // What cannot be made now cannot be saved later either.
    SaveErrors::Record(*error);
    return false;
  }
  return true;
}

}  // namespace

const std::string& FileUtils::key() {
  static const std::string s_key = GLOWGATE_SAVE_KEY;
  return s_key;
}

std::string FileUtils::PathOf(const std::string& fileName) {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
}

std::u16string FileUtils::Scramble(std::u16string_view text) {
  const std::string& k = key();
  std::u16string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    // Unit 28 starts again at key character 0. The step through unsigned char keeps a key byte of
    // 0x80 or more from being sign-extended into the unit's high byte.
    out[i] = static_cast<char16_t>(out[i] ^ static_cast<char16_t>(static_cast<unsigned char>(k[i % k.size()])));
  }
  return out;
}

std::string FileUtils::Encode(std::string_view content) {
  const std::string body = XorUtf16Units(content, key());
  std::string bytes;
  bytes.reserve(5 + body.size());
  // The low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC 0x02. A
  // length of 0 still writes one byte, so encoded data is never an empty file, which TextOf takes
  // for no save.
  for (size_t n = body.size(); true; n >>= 7) {
    if (n < 0x80) {
      bytes.push_back(static_cast<char>(n));
      break;
    }
    bytes.push_back(static_cast<char>(0x80 | (n & 0x7F)));
  }
  return bytes.append(body);
}

std::optional<std::string> FileUtils::Decode(std::string_view bytes, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  // At most five groups of seven bits make a 32-bit count.
  uint64_t count = 0;
  size_t pos = 0;
  for (int shift = 0;; shift += 7) {
    if (pos >= bytes.size()) return fail("The file ends inside its length prefix.");
    if (shift > 28) return fail("The length prefix is malformed.");
    const auto byte = static_cast<uint8_t>(bytes[pos++]);
    // 0xAC 0x02 gives 44 + (2 << 7) = 300. The 64-bit count has room for the fifth group, whose
    // shift of 28 reaches past bit 31.
    count |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  if (count > 0x7FFFFFFFu) return fail("The length prefix is malformed.");
  const size_t available = bytes.size() - pos;
  if (count > available) {
    return fail("The file announces " + std::to_string(count) + " bytes but holds only " +
                std::to_string(available) + ".");
  }
  // Bytes after the announced count are ignored.
  return XorUtf16Units(bytes.substr(pos, static_cast<size_t>(count)), key());
}

void FileUtils::Save(const std::string& content, const std::string& fileName) {
  engine::WriteFileAtomicallyLater(PathOf(fileName), Encode(content), [](const std::string& why) {
    // Failing to make the file differs from failing to fill it.
    const bool creating = why.rfind("cannot open", 0) == 0 || why.rfind("cannot create", 0) == 0;
    engine::Log::Error(why + (creating ? kCannotCreate : kCannotWrite));
    SaveErrors::Record(why);
  });
}

void FileUtils::SaveAsJson(const std::string& content, const std::string& fileName) {
  engine::WriteFileAtomicallyLater(PathOf(fileName), content, [](const std::string& why) {
    engine::Log::Error("Can't create or write to file\n" + why);
    SaveErrors::Record(why);
  });
}

std::optional<std::string> FileUtils::LoadText(const std::string& fileName, std::string* keptCopy) {
  std::optional<std::string> bytes = LoadPlainText(fileName, keptCopy);
  if (!bytes) return bytes;
  std::string why;
  std::optional<std::string> text = StoredText(*bytes, &why);
  if (!text) KeepUnreadable(fileName, why, kCannotRead, keptCopy);
  return text;
}

std::optional<std::string> FileUtils::TextOf(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  std::string why;
  std::optional<std::string> text = StoredText(bytes, &why);
  if (!text) engine::Log::Error(why + kCannotRead);
  return text;
}

std::optional<std::string> FileUtils::StoredText(std::string_view bytes, std::string* why) {
  if (!TestUtilFunctions::EncryptData()) return std::string(bytes);
  return Decode(bytes, why);
}

std::optional<std::string> FileUtils::LoadPlainText(const std::string& fileName, std::string* keptCopy) {
  const std::string path = PathOf(fileName);
  engine::RemoveLeftoverWrite(path);
  std::string why;
  if (!CreateIfMissing(path, &why)) {
    engine::Log::Error(why + kCannotOpen);
    return std::nullopt;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    // Nothing a write could replace: it fails on the folder as well.
    engine::Log::Error(path + " is a folder" + kCannotOpen);
    return std::nullopt;
  }
  bool opened = false;
  std::optional<std::string> bytes = engine::ReadFileUpTo(path, engine::kSaveFileSizeLimit, &why, &opened);
  if (!bytes) {
    KeepUnreadable(fileName, why, opened ? kCannotRead : kCannotOpen, keptCopy);
    return std::nullopt;
  }
  if (bytes->empty()) return std::nullopt;
  return bytes;
}

void FileUtils::KeepUnreadable(const std::string& fileName, const std::string& why, const char* suffix,
                               std::string* keptCopy) {
  const std::string path = PathOf(fileName);
  std::string moveError;
  if (std::optional<std::string> copy = engine::KeepUnreadableFile(path, engine::kKeptUnreadableCopies, &moveError)) {
    engine::Log::Error(path + ": " + why + " The file was kept as " + *copy + "; the game goes on without it." +
                       suffix);
    if (keptCopy != nullptr) *keptCopy = *copy;
  } else {
    engine::Log::Error(path + ": " + why + " The file could not be kept aside: " + moveError + "." + suffix);
  }
}

}  // namespace game
