#pragma once
// The one-button notification dialog. Opened with a NotificationWindowContext; while its state is
// Processing it shows a loading indicator instead of the button and cannot be closed.
#include <memory>

#include "src/core/common.h"
#include "src/ui/notification_window_context.h"
#include "src/ui/notification_window_view.h"
#include "src/ui/window.h"

namespace game {

class NotificationWindow : public Window<NotificationWindowView> {
 public:
  static constexpr const char* SuccessKey = "#notification_window_confirm_good";
  static constexpr const char* FailureKey = "#notification_window_confirm_bad";

  NotificationWindow();

  void OnActive() override;
  void OnButtonClicked();
  void HideWindow();
  void OnBackPressed() override;

 private:
  EmptyDelegate _onClick;
  std::shared_ptr<NotificationWindowContext> context;
};

}  // namespace game
