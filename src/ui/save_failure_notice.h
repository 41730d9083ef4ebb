#pragma once
// Tells the player once a run, in a notification over the main window, that progress cannot be
// saved, where, and why (the first failure). It waits for the main window, so no level is
// broken off.
#include "src/core/component_ext.h"

namespace game {

class SaveFailureNotice : public ComponentExt {
 public:
  static constexpr const char* TextKey = "#progress_not_saved";

  void Update() override;

 private:
  bool _told = false;
};

}  // namespace game
