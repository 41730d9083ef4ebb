#pragma once
// A one-line text field. A click focuses it; the front end then feeds typed text with
// Append, Backspace and Submit (the key model stays that simple). Losing the selection or
// submitting ends the edit. The shown text is mirrored into `textComponent`.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text_label.h"
#include "engine/core/event.h"

namespace engine {

class TextInput : public Component, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  Handle<TextLabel> textComponent;
  ContentType contentType = ContentType::Standard;
  // Largest number of characters (code points); 0 for no limit.
  int characterLimit = 0;
  bool interactable = true;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Keyboard feed for the focused field; ignored when not focused.
  void Append(std::string_view utf8);
  void Backspace();
  void Submit();

  // The field that has the keyboard, or nullptr.
  static TextInput* focused();

  void OnPointerClick(PointerEventData& data) override;
  void Update() override;
  void OnDisable() override;

 private:
  // Applies the content type and the limit; returns whether the text changed.
  bool Assign(std::string_view text);

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
