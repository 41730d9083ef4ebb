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
#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>
#endif

namespace engine {
namespace {

using ErrorHandler = std::function<void(const std::string& why)>;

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

// One thread writing what the program hands over, started by the first hand-over (or earlier,
// by StartFileWriter).
class Writer {
 public:
  static Writer& Get() {
    static Writer* writer = [] {
      // A child process starts with the lists of its parent but without its thread: forks wait
      // until nothing is being written, and the child begins with nothing queued.
      pthread_atfork([] { Get().BeforeFork(); }, [] { Get().mutex_.unlock(); }, [] { Get().AfterForkInChild(); });
      return new Writer();
    }();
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
    StartLocked();
    wake_.notify_one();
  }

  void Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    StartLocked();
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

  std::vector<Failure> TakeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(failures_);
  }

 private:
  void StartLocked() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !queue_.empty(); });
      current_ = std::move(queue_.front());
      queue_.pop_front();
      writing_ = true;
      lock.unlock();
      std::string why;
      const bool written = WriteFileAtomically(current_.path, current_.bytes, &why);
      lock.lock();
      if (!written) failures_.push_back(Failure{std::move(current_.onError), why});
      writing_ = false;
      current_ = Write{};
      if (queue_.empty()) idle_.notify_all();
    }
  }

  void BeforeFork() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    lock.release();  // held across the fork, let go on both sides
  }

  void AfterForkInChild() {
    // Only the forking thread lives on here; what the parent's thread owned is the parent's.
    new (&mutex_) std::mutex();
    new (&wake_) std::condition_variable();
    new (&idle_) std::condition_variable();
    new (&thread_) std::thread();
    failures_.clear();
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Write> queue_;
  Write current_;
  bool writing_ = false;
  std::vector<Failure> failures_;
  std::thread thread_;
};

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
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  std::error_code ec;
  std::filesystem::path target(path);
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot create folder " + target.parent_path().string() + ": " + ec.message());
  }
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot open " + temp + ": " + std::strerror(errno));
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return fail("cannot write " + temp + ": " + why);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // Close even when the flush failed, or the descriptor leaks.
  int flushed = ::fsync(fd) == 0 ? 0 : errno;
  int closed = ::close(fd) == 0 ? 0 : errno;
  if (flushed != 0 || closed != 0) {
    std::string why = std::strerror(flushed != 0 ? flushed : closed);
    ::unlink(temp.c_str());
    return fail("cannot flush " + temp + ": " + why);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return fail("cannot rename " + temp + " to " + path + ": " + why);
  }
  return true;
}

void WriteFileAtomicallyLater(const std::string& path, std::string bytes, ErrorHandler onError) {
#if GLOWGATE_FILE_WRITER_THREAD
  static FinishAtExit finishAtExit;
  Writer::Get().Hand(path, std::move(bytes), std::move(onError));
  for (Failure& failure : Writer::Get().TakeFailures()) {
    if (failure.onError) failure.onError(failure.why);
  }
#else
  std::string why;
  if (!WriteFileAtomically(path, bytes, &why) && onError) onError(why);
#endif
}

void StartFileWriter() {
#if GLOWGATE_FILE_WRITER_THREAD
  Writer::Get().Start();
#endif
}

void FinishFileWrites() {
#if GLOWGATE_FILE_WRITER_THREAD
  Writer::Get().Finish();
  for (Failure& failure : Writer::Get().TakeFailures()) {
    if (failure.onError) failure.onError(failure.why);
  }
#endif
}

}  // namespace engine
