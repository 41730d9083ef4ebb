#pragma once
// What the game flow hands the defeat window: the wall the player died on, whether a continue is
// offered, and the two ways out.
#include <functional>
#include <memory>

#include "src/core/common.h"
#include "src/ui/window_context.h"

namespace game {

struct WallData;

class LevelDefeatWindowContext : public WindowContext {
 public:
  // Called with the resume action once the continue has been granted.
  using HandOver = std::function<void(EmptyDelegate resume)>;

  std::shared_ptr<WallData> lastWall;
  bool canRespawn = false;
  std::function<void(std::shared_ptr<WallData> lastWall, HandOver onSuccess)> onContinue;
  EmptyDelegate onRestart;
};

}  // namespace game
