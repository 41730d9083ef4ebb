#pragma once
// Whole-file reads and crash-safe writes.
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened or read. A write handed to
// WriteFileAtomicallyLater that has not landed yet is read as if it had.
std::optional<std::string> ReadFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader sees the old file or the new one, never a torn one. Creates missing
// folders. On failure returns false and says why in `error`.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// WriteFileAtomically on a worker thread, so that the caller never waits for the disk: a flushed
// write takes a fraction of a millisecond on an idle disk and longer on a busy one
// (BM_WriteSaveFileNow), the hand-over well under a microsecond (BM_WriteSaveFileLater).
// Writes land in the order they were handed over; a newer write of a path whose write has not
// begun yet takes its place. A failure is handed to `onError` on the caller's thread by the next
// call of this or FinishFileWrites.
// Where there are no threads (the web build) the write happens at once.
void WriteFileAtomicallyLater(const std::string& path, std::string bytes,
                              std::function<void(const std::string& why)> onError = {});

// Told after each atomic write has landed, on the thread that wrote it; null for nobody. The web
// build keeps files in memory until it copies them to the browser's storage, which it does then.
void SetFileWriteListener(void (*listener)());  // before the first write

// Hands the failures of the writes that have ended to their handlers now, rather than at the
// next write: for a caller that wants to hear of them while nothing else is being saved.
void ReportFileWriteFailures();

// Waits until every write handed over has landed, then reports their failures. The engine's
// reset calls it, and so does the end of the program.
void FinishFileWrites();

}  // namespace engine
