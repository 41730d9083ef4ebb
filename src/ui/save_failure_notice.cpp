#include "src/ui/save_failure_notice.h"

#include <memory>

#include "engine/core/file_io.h"
#include "src/progress/localization.h"
#include "src/progress/save_errors.h"
#include "src/ui/main_window.h"
#include "src/ui/notification_window.h"
#include "src/ui/window_manager.h"

namespace game {

void SaveFailureNotice::Update() {
  if (_told) return;
  // A failed write is otherwise heard of only at the next one, which may be a level away.
  engine::ReportFileWriteFailures();
  if (SaveErrors::count() == 0) return;
  const std::vector<WindowBase*> open = WindowManager::OpenWindows();
  if (open.empty() || dynamic_cast<MainWindow*>(open.back()) == nullptr) return;
  _told = true;
  WindowManager::ShowWindow<NotificationWindow>(
      std::make_shared<NotificationWindowContext>(Localization::Localize(TextKey) + "\n\n" + SaveErrors::first(),
                                                  ENotificationWindowState::Failure, nullptr),
      false);
}

}  // namespace game
