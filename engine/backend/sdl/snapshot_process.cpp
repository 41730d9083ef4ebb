#include "engine/backend/sdl/snapshot_process.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/backend/sdl/frame_bytes.h"
#include "engine/core/byte_stream.h"

#if defined(__linux__)
#include <dirent.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#define GLOWGATE_PICTURE_PROCESS 1
#else
#define GLOWGATE_PICTURE_PROCESS 0
#endif

namespace engine {
namespace {

// A message: what it is and how many bytes follow. A picture's are its path, then its scene.
enum : uint64_t { kPicture = 1, kClose = 2 };
struct Header {
  uint64_t kind = 0;
  uint64_t size = 0;
};

#if GLOWGATE_PICTURE_PROCESS
bool SendAll(int socket, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    // A picture process that has gone away is an error here, not a signal that ends the game.
    const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

// False at the end of the stream or on an error.
bool ReadAll(int socket, unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t got = read(socket, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool ReadMessage(int socket, Header& header, std::vector<unsigned char>& body) {
  if (!ReadAll(socket, reinterpret_cast<unsigned char*>(&header), sizeof header)) return false;
  // A scene with its sprites is a few megabytes at most; more means the stream is lost.
  constexpr uint64_t kLargest = uint64_t{1} << 30;
  if (header.size > kLargest) return false;
  body.resize(static_cast<size_t>(header.size));
  return ReadAll(socket, body.data(), body.size());
}

// Whether this is the process's only thread, so that a fork copies no lock another one holds.
bool OnlyThread() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  int count = 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(tasks);
  return count == 1;
}

// The picture process: draws what it is handed until the game closes its end, reports how each
// picture went, and ends without running the game's exit handlers, which are the game's.
[[noreturn]] void DrawHandedPictures(int socket, int width, int height, PngSnapshots::LibraryOpener open) {
  // Opened first and by this thread alone, at full speed; the scenes wait in the socket, and
  // the painters learn how the opening went when they ask.
  std::string openError;
  if (open != nullptr) open(&openError);
  {
    PngSnapshots snapshots(width, height, open);
    std::vector<PngSnapshots::Written> reports;
    std::vector<bool> handed;  // per picture: given to the painters, or failed here
    Header header;
    std::vector<unsigned char> body;
    while (ReadMessage(socket, header, body)) {
      if (header.kind == kClose) {
        snapshots.Close();
        continue;
      }
      PngSnapshots::Written report;
      ByteReader in(body.data(), body.size());
      SceneRenderer::Frame frame;
      const bool read = header.kind == kPicture && in.Text(report.path) &&
                        ReadFrameBytes(in.here(), in.Left(), frame);
      bool given = false;
      if (!read) report.error = "the picture's scene came damaged";
      else given = snapshots.SaveLater(report.path, std::move(frame), &report.error);
      handed.push_back(given);
      reports.push_back(std::move(report));
    }
    std::vector<PngSnapshots::Written> drawn = snapshots.Finish();
    size_t next = 0;
    std::vector<unsigned char> out;
    ByteWriter report(out);
    for (size_t i = 0; i < reports.size(); ++i) {
      if (handed[i] && next < drawn.size()) reports[i] = std::move(drawn[next++]);
      report.Put(reports[i].ok);
      report.Text(reports[i].path);
      report.Text(reports[i].error);
    }
    // Every file is written and closed: the game need not wait for the painters to finish.
    SendAll(socket, out.data(), out.size());
    close(socket);
  }
  _exit(0);
}
#endif

}  // namespace

struct SnapshotProcess::Outbox {
  struct Item {
    std::string path;
    std::unique_ptr<SceneRenderer::Frame> frame;  // none: no more pictures follow
  };

  int socket = -1;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Item> queue;
  std::vector<std::unique_ptr<SceneRenderer::Frame>> spare;  // sent scenes, kept for their storage
  bool done = false;
  std::thread sender;
  bool broken = false;  // the picture process can no longer be reached; the sender's alone
  std::vector<unsigned char> message;  // the sender's

  void Send(const Item& item) {
    if (broken) return;
    message.assign(sizeof(Header), 0);
    Header header{kClose, 0};
    if (item.frame != nullptr) {
      ByteWriter(message).Text(item.path);
      WriteFrameBytes(*item.frame, message);
      header = {kPicture, message.size() - sizeof(Header)};
    }
    std::memcpy(message.data(), &header, sizeof header);
#if GLOWGATE_PICTURE_PROCESS
    broken = !SendAll(socket, message.data(), message.size());
#else
    broken = true;
#endif
  }

  // Sends the item, then keeps its scene's storage for the next picture.
  void SendAndKeep(Item item) {
    Send(item);
    if (item.frame == nullptr) return;
    std::lock_guard<std::mutex> lock(mutex);
    spare.push_back(std::move(item.frame));
  }

  void Run() {
    for (;;) {
      Item item;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return done || !queue.empty(); });
        if (queue.empty()) return;
        item = std::move(queue.front());
        queue.pop_front();
      }
      SendAndKeep(std::move(item));
    }
  }

  // Without a sender thread, sent by the caller.
  void Post(Item item) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (sender.joinable()) {
        queue.push_back(std::move(item));
        wake.notify_one();
        return;
      }
    }
    SendAndKeep(std::move(item));
  }

  std::unique_ptr<SceneRenderer::Frame> SpareFrame() {
    std::lock_guard<std::mutex> lock(mutex);
    if (spare.empty()) return std::make_unique<SceneRenderer::Frame>();
    std::unique_ptr<SceneRenderer::Frame> frame = std::move(spare.back());
    spare.pop_back();
    return frame;
  }

  // Sends what is queued and lets the sender go.
  void Drain() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    wake.notify_all();
    if (sender.joinable()) sender.join();
  }
};

SnapshotProcess::SnapshotProcess(int width, int height, PngSnapshots::LibraryOpener open, LibraryPreloader preload)
    : width_(width), height_(height) {
#if GLOWGATE_PICTURE_PROCESS
  int ends[2];
  if (width > 0 && height > 0 && OnlyThread() && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0) {
    // What is buffered would otherwise be written twice if the child ever flushed it.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      DrawHandedPictures(ends[1], width, height, open);
    }
    close(ends[1]);
    if (child > 0) {
      child_ = child;
      socket_ = ends[0];
      outbox_ = std::make_unique<Outbox>();
      outbox_->socket = socket_;
      try {
        outbox_->sender = std::thread([outbox = outbox_.get()] { outbox->Run(); });
      } catch (const std::system_error&) {
        // Each scene is then packed and sent by the caller.
      }
      return;
    }
    close(ends[0]);
  }
#endif
  if (preload != nullptr) preload();
  here_ = std::make_unique<PngSnapshots>(width, height, open);
}

SnapshotProcess::~SnapshotProcess() { Finish(); }

bool SnapshotProcess::SaveLater(const std::string& path, std::string* error) {
  if (here_ != nullptr) return here_->SaveLater(path, error);
  if (!PngSnapshots::Check(width_, height_, path, error)) return false;
  if (socket_ < 0) {
    if (error != nullptr) *error = "the pictures were finished";
    return false;
  }
  std::unique_ptr<SceneRenderer::Frame> frame = outbox_->SpareFrame();
  PngSnapshots::CaptureScene(*frame, width_, height_);
  given_.push_back(path);
  outbox_->Post({path, std::move(frame)});
  return true;
}

void SnapshotProcess::Close() {
  if (here_ != nullptr) {
    here_->Close();
    return;
  }
  if (socket_ >= 0) outbox_->Post({});
}

std::vector<PngSnapshots::Written> SnapshotProcess::Collect() {
  std::vector<PngSnapshots::Written> reports;
#if GLOWGATE_PICTURE_PROCESS
  outbox_->Drain();
  // Told there is no more, the picture process finishes, reports and closes its end.
  shutdown(socket_, SHUT_WR);
  std::vector<unsigned char> in;
  unsigned char buffer[4096];
  for (;;) {
    const ssize_t got = read(socket_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    in.insert(in.end(), buffer, buffer + got);
  }
  close(socket_);
  socket_ = -1;
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  ByteReader report(in.data(), in.size());
  PngSnapshots::Written each;
  while (report.Get(each.ok) && report.Text(each.path) && report.Text(each.error)) reports.push_back(each);
#endif
  return reports;
}

std::vector<PngSnapshots::Written> SnapshotProcess::Finish() {
  if (here_ != nullptr) return here_->Finish();
  std::vector<PngSnapshots::Written> reported;
  if (socket_ >= 0) reported = Collect();
  std::vector<PngSnapshots::Written> written;
  for (size_t i = 0; i < given_.size(); ++i) {
    if (i < reported.size() && reported[i].path == given_[i]) {
      written.push_back(std::move(reported[i]));
    } else {
      written.push_back({given_[i], false, "the picture process ended before writing it"});
    }
  }
  given_.clear();
  return written;
}

}  // namespace engine
