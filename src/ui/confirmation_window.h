#pragma once
// The confirmation dialog's controller. No flow opens it yet; for now a background tap or the
// back key closes it.
#include "src/ui/confirmation_window_view.h"
#include "src/ui/window.h"

namespace game {

class ConfirmationWindow : public Window<ConfirmationWindowView> {
 public:
  ConfirmationWindow();

  void HideWindow();
  void OnBackPressed() override;
};

}  // namespace game
