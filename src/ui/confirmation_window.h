#pragma once
// The confirm / cancel dialog. Opened with a ConfirmationWindowContext; a background tap closes
// it without an answer, the back key cancels.
#include <memory>

#include "src/core/common.h"
#include "src/ui/confirmation_window_context.h"
#include "src/ui/confirmation_window_view.h"
#include "src/ui/window.h"

namespace game {

class ConfirmationWindow : public Window<ConfirmationWindowView> {
 public:
  ConfirmationWindow();

  void OnActive() override;
  void OnConfirmClicked();
  void OnCancelClicked();
  void HideWindow();
  void OnBackPressed() override;

 private:
  EmptyDelegate _onConfirm;
  EmptyDelegate _onCancel;
  std::shared_ptr<ConfirmationWindowContext> context;
};

}  // namespace game
