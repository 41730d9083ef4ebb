#pragma once
// What a caller hands a window when it opens it. Windows that take nothing are opened with null.
namespace game {

class WindowContext {
 public:
  virtual ~WindowContext() = default;
};

}  // namespace game
