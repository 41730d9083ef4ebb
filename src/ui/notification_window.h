#pragma once
// The notification dialog's controller. No flow opens it yet; for now its button or the back key
// closes it.
#include "src/ui/notification_window_view.h"
#include "src/ui/window.h"

namespace game {

class NotificationWindow : public Window<NotificationWindowView> {
 public:
  NotificationWindow();

  void HideWindow();
  void OnBackPressed() override;
};

}  // namespace game
