#include <cstdio>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  if (!engine::Application::Configure(argc, argv)) return 2;
  std::printf("glowgate %s: no window front end yet, running headless\n", engine::Application::version().c_str());
  engine::HeadlessBackend backend;
  backend.Run(60);
  return 0;
}
