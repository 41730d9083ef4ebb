#pragma once
// What the notification dialog says, in which state, and what its button does.
#include <string>
#include <utility>

#include "src/core/common.h"
#include "src/ui/e_notification_window_state.h"
#include "src/ui/window_context.h"

namespace game {

class NotificationWindowContext : public WindowContext {
 public:
  NotificationWindowContext(std::string descriptionText, ENotificationWindowState windowState, EmptyDelegate click)
      : description(std::move(descriptionText)), onClick(std::move(click)), state(windowState) {}

  std::string description;
  EmptyDelegate onClick;
  ENotificationWindowState state;
};

}  // namespace game
