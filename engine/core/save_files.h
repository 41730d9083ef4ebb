#pragma once
// The small files a game keeps for its player, read so that nothing in them is lost: a file too
// large to be one of them is never read into memory, one that cannot be read is moved aside
// before a later write could replace it, and what a killed write left beside a file goes.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// A save file holds a few hundred bytes; far more is not one of ours.
inline constexpr size_t kSaveFileSizeLimit = 1024 * 1024;
// How many copies of an unreadable file are kept beside it, newest first.
inline constexpr int kKeptUnreadableCopies = 3;

// The file's bytes when it holds at most `limit` of them; never reads more than a few thousand
// bytes past the limit. Nothing, saying why, when it cannot be opened or read or is larger;
// `opened` tells the first apart from the others.
std::optional<std::string> ReadFileUpTo(const std::string& path, size_t limit, std::string* error,
                                        bool* opened = nullptr);

// Renames `path` to "<path>.unreadable-<n>", n one above the copies already there, and removes
// all but the newest `keep` copies. The copy's path, or nothing, saying why.
std::optional<std::string> KeepUnreadableFile(const std::string& path, int keep, std::string* error);

// Removes the temporary file a write of `path` killed before its rename left behind. Writes of
// this process still on their way land first, so none of their files is taken.
void RemoveLeftoverWrite(const std::string& path);

}  // namespace engine
