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

// Set once, before the first write is handed over.
void (*g_writeListener)() = nullptr;

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

// An atomic write between its two steps: the bytes are in the temporary file, which is neither
// flushed nor renamed yet.
struct OpenWrite {
  int fd = -1;
  std::string temp;
};

// The first step: folders, the temporary file and its bytes. The disk starts taking them at once,
// so that a later flush has little left to wait for.
bool BeginWrite(const std::string& path, const std::string& bytes, OpenWrite& open, std::string* error) {
  std::error_code ec;
  std::filesystem::path target(path);
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return Fail(error, "cannot create folder " + target.parent_path().string() + ": " + ec.message());
  }
  open.temp = path + ".tmp";
  open.fd = ::open(open.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (open.fd < 0) return Fail(error, "cannot open " + open.temp + ": " + std::strerror(errno));
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(open.fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::strerror(errno);
      ::close(open.fd);
      ::unlink(open.temp.c_str());
      return Fail(error, "cannot write " + open.temp + ": " + why);
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  (void)::sync_file_range(open.fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // only a head start: the flush decides
#endif
  return true;
}

// The second step: the bytes reach the disk.
bool FlushWrite(OpenWrite& open, std::string* error) {
  // Close even when the flush failed, or the descriptor leaks.
  int flushed = ::fsync(open.fd) == 0 ? 0 : errno;
  int closed = ::close(open.fd) == 0 ? 0 : errno;
  open.fd = -1;
  if (flushed != 0 || closed != 0) {
    std::string why = std::strerror(flushed != 0 ? flushed : closed);
    ::unlink(open.temp.c_str());
    return Fail(error, "cannot flush " + open.temp + ": " + why);
  }
  return true;
}

// The last step, once flushed: the new file takes the place of the old.
bool RenameWrite(const std::string& path, const OpenWrite& open, std::string* error) {
  if (::rename(open.temp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(open.temp.c_str());
    return Fail(error, "cannot rename " + open.temp + " to " + path + ": " + why);
  }
  if (g_writeListener != nullptr) g_writeListener();
  return true;
}

#if GLOWGATE_FILE_WRITER_THREAD
// A write started but overtaken before its flush: its bytes never reach `path`.
void DropWrite(OpenWrite& open) {
  ::close(open.fd);
  ::unlink(open.temp.c_str());
}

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
    for (auto it = batch_.rbegin(); it != batch_.rend(); ++it) {
      if (it->path == path) return it->bytes;
    }
    return std::nullopt;
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return IdleLocked(); });
  }

  std::vector<Failure> TakeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(failures_);
  }

 private:
  // Nothing queued and nothing being written.
  bool IdleLocked() const { return queue_.empty() && batch_.empty(); }

  void StartLocked() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }

  // Takes everything queued at once, and puts all of it on the disk before the first flush and
  // every flush before the first rename: then one commit of the disk's journal carries the whole
  // batch, where a flush after each rename would commit that rename again. Each file is still
  // flushed before its rename, and the renames keep the order of hand-over.
  void Run() {
    struct Step {
      OpenWrite open;
      std::string why;
      bool failed = false;
      bool dropped = false;
    };
    std::vector<Step> steps;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !queue_.empty(); });
      for (Write& write : queue_) batch_.push_back(std::move(write));
      queue_.clear();
      lock.unlock();
      steps.assign(batch_.size(), Step{});
      for (size_t i = 0; i < batch_.size(); ++i) {
        steps[i].failed = !BeginWrite(batch_[i].path, batch_[i].bytes, steps[i].open, &steps[i].why);
      }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
      for (const Step& step : steps) {
        if (!step.failed) {
          (void)::sync_file_range(step.open.fd, 0, 0,
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        }
      }
#endif
      for (size_t i = 0; i < batch_.size(); ++i) {
        if (steps[i].failed) continue;
        steps[i].dropped = Overtaken(batch_[i].path);
        if (steps[i].dropped) {
          DropWrite(steps[i].open);
        } else {
          steps[i].failed = !FlushWrite(steps[i].open, &steps[i].why);
        }
      }
      for (size_t i = 0; i < batch_.size(); ++i) {
        if (!steps[i].failed && !steps[i].dropped) steps[i].failed = !RenameWrite(batch_[i].path, steps[i].open, &steps[i].why);
      }
      lock.lock();
      for (size_t i = 0; i < batch_.size(); ++i) {
        if (steps[i].failed) failures_.push_back(Failure{std::move(batch_[i].onError), std::move(steps[i].why)});
      }
      batch_.clear();
      if (queue_.empty()) idle_.notify_all();
    }
  }

  // Newer bytes for `path` wait in the queue: only they need to land.
  bool Overtaken(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Write& waiting : queue_) {
      if (waiting.path == path) return true;
    }
    return false;
  }

  void BeforeFork() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return IdleLocked(); });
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
  std::vector<Write> batch_;  // taken from the queue, being written
  std::vector<Failure> failures_;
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
  OpenWrite open;
  return BeginWrite(path, bytes, open, error) && FlushWrite(open, error) && RenameWrite(path, open, error);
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

void StartFileWriter() {
#if GLOWGATE_FILE_WRITER_THREAD
  Writer::Get().Start();
#endif
}

void FinishFileWrites() {
#if GLOWGATE_FILE_WRITER_THREAD
  Writer::Get().Finish();
  ReportFailures();
#endif
}

}  // namespace engine
