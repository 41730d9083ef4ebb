#pragma once
// The how-to-play page's controller; a tap anywhere or the back key returns to the main window.
#include "src/ui/info_window_view.h"
#include "src/ui/window.h"

namespace game {

class InfoWindow : public Window<InfoWindowView> {
 public:
  InfoWindow();

  void OnActive() override;
  void OnCloseClicked();
  void OnBackPressed() override;
};

}  // namespace game
