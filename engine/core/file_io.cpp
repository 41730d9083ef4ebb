#include "engine/core/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define GLOWGATE_FILE_WRITER_THREAD 1
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace engine {
namespace {

using ErrorHandler = std::function<void(const std::string& why)>;

// Set once, before the first write is handed over.
void (*g_writeListener)() = nullptr;

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

#if GLOWGATE_FILE_WRITER_THREAD
struct Write {
  std::string path;
  std::string bytes;
  ErrorHandler onError;
};

struct Failure {
  ErrorHandler onError;
  std::string why;
};

// One worker thread writing what the program hands over, in order, started by the first
// hand-over. A write still queued is replaced by a newer one of the same path; one begun lands.
class Writer {
 public:
  static Writer& Get() {
    static Writer* writer = new Writer();
    return *writer;
  }

  void Hand(const std::string& path, std::string bytes, ErrorHandler onError) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool replaced = false;
    for (Write& waiting : queue_) {
      if (waiting.path == path) {
        waiting.bytes = std::move(bytes);
        waiting.onError = std::move(onError);
        replaced = true;
        break;
      }
    }
    if (!replaced) queue_.push_back(Write{path, std::move(bytes), std::move(onError)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

  // The newest bytes handed over for `path` that have not landed yet.
  std::optional<std::string> Pending(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
      if (it->path == path) return it->bytes;
    }
    if (writing_ && current_.path == path) return current_.bytes;
    return std::nullopt;
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

  // Asked every frame: without a failure it costs one load, not the writer's lock.
  std::vector<Failure> TakeFailures() {
    if (!failed_.load(std::memory_order_acquire)) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    failed_.store(false, std::memory_order_relaxed);
    return std::move(failures_);
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !queue_.empty(); });
      current_ = std::move(queue_.front());
      queue_.pop_front();
      writing_ = true;
      lock.unlock();
      // current_ is only read while writing_ holds, here and by Pending under the lock.
      std::string why;
      const bool ok = WriteFileAtomically(current_.path, current_.bytes, &why);
      lock.lock();
      if (!ok) {
        failures_.push_back(Failure{std::move(current_.onError), std::move(why)});
        failed_.store(true, std::memory_order_release);
      }
      current_ = Write{};
      writing_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Write> queue_;
  Write current_;  // being written while writing_
  bool writing_ = false;
  std::vector<Failure> failures_;
  std::atomic<bool> failed_{false};  // failures_ holds some
  std::thread thread_;
};

// Hands the failures of finished writes to their handlers, on the caller's thread.
void ReportFailures() {
  for (Failure& failure : Writer::Get().TakeFailures()) {
    if (failure.onError) failure.onError(failure.why);
  }
}

// Whatever is still queued lands before the program ends. The writer itself is never destroyed:
// its thread waits for work until the process is gone.
struct FinishAtExit {
  ~FinishAtExit() { FinishFileWrites(); }
};
#endif

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
#if GLOWGATE_FILE_WRITER_THREAD
  if (std::optional<std::string> pending = Writer::Get().Pending(path)) return pending;
#endif
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  std::error_code ec;
  std::filesystem::path target(path);
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return Fail(error, "cannot create folder " + target.parent_path().string() + ": " + ec.message());
  }
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot open " + temp + ": " + std::strerror(errno));
  // Whatever goes wrong from here, the temporary file goes and `path` stays as it was.
  auto abandon = [&](const std::string& what, int code) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, what + " " + temp + ": " + std::strerror(code));
  };
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write", errno);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // On the disk before it takes the old file's place, so that a crash leaves one or the other.
  if (::fsync(fd) != 0) return abandon("cannot flush", errno);
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot flush " + temp + ": " + std::strerror(code));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot rename " + temp + " to " + path + ": " + std::strerror(code));
  }
  if (g_writeListener != nullptr) g_writeListener();
  return true;
}

void WriteFileAtomicallyLater(const std::string& path, std::string bytes, ErrorHandler onError) {
#if GLOWGATE_FILE_WRITER_THREAD
  static FinishAtExit finishAtExit;
  Writer::Get().Hand(path, std::move(bytes), std::move(onError));
  ReportFailures();
#else
  std::string why;
  if (!WriteFileAtomically(path, bytes, &why) && onError) onError(why);
#endif
}

void SetFileWriteListener(void (*listener)()) { g_writeListener = listener; }

void ReportFileWriteFailures() {
#if GLOWGATE_FILE_WRITER_THREAD
  ReportFailures();
#endif
}

void FinishFileWrites() {
#if GLOWGATE_FILE_WRITER_THREAD
  Writer::Get().Finish();
  ReportFailures();
#endif
}

}  // namespace engine
