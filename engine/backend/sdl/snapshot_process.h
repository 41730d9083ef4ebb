#pragma once
// Pictures of the headless game, drawn by a process of their own when it can be had.
// Opening SDL and the fifty libraries behind it takes about twice as long while another thread
// of the same process runs, since every page the loader changes must then be flushed from that
// thread's processor too; play runs all the while. So a picture process is forked before any
// thread starts: it opens the libraries alone and draws, packs and writes each scene it is
// handed, with the threads of a PngSnapshots of its own. Where no process can be forked, or
// threads already run (a fork would copy their locks as they stand), this process draws them.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/png_snapshot.h"
#include "engine/backend/sdl/scene_renderer.h"

namespace engine {

class SnapshotProcess {
 public:
  // Whatever opens the SDL libraries ahead of their first use, on a thread of its own.
  using LibraryPreloader = void (*)();

  // Pictures of width x height pixels, drawn through the libraries that `open` opens (when
  // given): first thing in the picture process, or here, where `preload` (when given) starts
  // opening them at once, when there is no picture process.
  SnapshotProcess(int width, int height, PngSnapshots::LibraryOpener open = nullptr,
                  LibraryPreloader preload = nullptr);
  // Waits for the pictures handed over, as Finish does, without reporting them.
  ~SnapshotProcess();
  SnapshotProcess(const SnapshotProcess&) = delete;
  SnapshotProcess& operator=(const SnapshotProcess&) = delete;

  // Reads the scene as it is now and hands it over; false, with `error` set, when nothing can
  // be taken. How the writing went is told by Finish.
  bool SaveLater(const std::string& path, std::string* error);
  // No more pictures follow: the painters let go of their renderers once the last is drawn.
  void Close();
  // Waits for every picture handed over and reports each, in the order given.
  std::vector<PngSnapshots::Written> Finish();

  // The picture process, or -1 when threads of this process draw the pictures.
  pid_t process() const { return child_; }

 private:
  struct Outbox;
  // The picture process's reports, read until it closes its end, in the order given.
  std::vector<PngSnapshots::Written> Collect();

  int width_, height_;
  pid_t child_ = -1;
  int socket_ = -1;
  std::unique_ptr<PngSnapshots> here_;  // when there is no picture process
  // Scenes on their way: packed and sent by a thread of their own, so that play only pauses
  // to read them.
  std::unique_ptr<Outbox> outbox_;
  std::vector<std::string> given_;  // paths, in the order handed over
};

}  // namespace engine
