#include "engine/core/save_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/file_io.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopyMark = ".unreadable-";

bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

// The numbers n of the "<name>.unreadable-<n>" files in `folder`.
std::vector<unsigned long> CopyNumbers(const fs::path& folder, const std::string& name, std::error_code& ec) {
  std::vector<unsigned long> numbers;
  const std::string prefix = name + kCopyMark;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
    unsigned long n = 0;
    const char* first = entry.data() + prefix.size();
    const char* last = entry.data() + entry.size();
    const auto [stop, parsed] = std::from_chars(first, last, n);
    if (parsed == std::errc() && stop == last) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace

std::optional<std::string> ReadFileUpTo(const std::string& path, size_t limit, std::string* error, bool* opened) {
  std::ifstream in(path, std::ios::binary);
  if (opened != nullptr) *opened = static_cast<bool>(in);
  if (!in) {
    Fail(error, std::string("The file cannot be opened: ") + std::strerror(errno) + ".");
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  while (in) {
    in.read(chunk, sizeof chunk);
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (bytes.size() > limit) {
      Fail(error, "The file holds more than " + std::to_string(limit) + " bytes, more than a save file ever does.");
      return std::nullopt;
    }
  }
  if (in.bad()) {
    Fail(error, std::string("The file cannot be read: ") + std::strerror(errno) + ".");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> KeepUnreadableFile(const std::string& path, int keep, std::string* error) {
  const fs::path file(path);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string name = file.filename().string();
  std::error_code ec;
  std::vector<unsigned long> numbers = CopyNumbers(folder, name, ec);
  if (ec) {
    Fail(error, "cannot list " + folder.string() + ": " + ec.message());
    return std::nullopt;
  }
  unsigned long next = 1;
  for (unsigned long n : numbers) next = std::max(next, n + 1);
  const fs::path copy = folder / (name + kCopyMark + std::to_string(next));
  fs::rename(file, copy, ec);
  if (ec) {
    Fail(error, "cannot rename " + path + " to " + copy.string() + ": " + ec.message());
    return std::nullopt;
  }
  // The oldest go; a copy that cannot be removed only takes room.
  for (unsigned long n : numbers) {
    if (n + static_cast<unsigned long>(keep) <= next) fs::remove(folder / (name + kCopyMark + std::to_string(n)), ec);
  }
  return copy.string();
}

void RemoveLeftoverWrite(const std::string& path) {
  FinishFileWrites();
  // The writer's temporary file (WriteFileAtomically) sits beside its target.
  const fs::path temp(path + ".tmp");
  std::error_code ec;
  if (fs::is_regular_file(temp, ec)) fs::remove(temp, ec);
}

}  // namespace engine
