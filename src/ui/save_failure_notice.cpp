#include "src/ui/save_failure_notice.h"

#include <memory>
#include <string>

#include "engine/core/application.h"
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
  // The dialog holds a few lines: the folder and what the system said, not the whole message.
  const std::string& why = SaveErrors::first();
  const size_t colon = why.rfind(": ");
  const std::string said = colon != std::string::npos ? why.substr(colon + 2) : why;
  const std::string text =
      Localization::Localize(TextKey) + "\n" + engine::Application::persistentDataPath() + "\n" + said;
  WindowManager::ShowWindow<NotificationWindow>(
      std::make_shared<NotificationWindowContext>(text, ENotificationWindowState::Failure, nullptr), false);
}

}  // namespace game
