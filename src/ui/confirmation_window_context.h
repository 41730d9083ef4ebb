#pragma once
// What the confirmation dialog asks and what each answer does.
#include <string>
#include <utility>

#include "src/core/common.h"
#include "src/ui/window_context.h"

namespace game {

class ConfirmationWindowContext : public WindowContext {
 public:
  ConfirmationWindowContext(std::string descriptionText, EmptyDelegate confirm, EmptyDelegate cancel)
      : description(std::move(descriptionText)), onConfirm(std::move(confirm)), onCancel(std::move(cancel)) {}

  std::string description;
  EmptyDelegate onConfirm;
  EmptyDelegate onCancel;
};

}  // namespace game
