#pragma once
// The templates of the info, settings, confirmation and notification views.
namespace game {

void RegisterDialogWindowTemplates();

}  // namespace game
