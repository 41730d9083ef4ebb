/*
 * Edits one line of UTF-8 text and tracks which field has the keyboard. Every edit builds the
 * whole new text and passes it through Filter in Assign, so text_ holds only complete, accepted
 * code points. Focus is kept both in the field's flag and in g_focused, which change together.
 * Update polls the event system's selection and ends the edit once it has moved elsewhere.
 */
#include "engine/ui/text_input.h"

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

Handle<TextInput> g_focused;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the sequence a lead byte starts; 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Keeps whole code points only, dropping broken sequences and the code points the content
// type refuses, so the limit counts what a reader sees.
std::string Filter(std::string_view in, TextInput::ContentType type, int limit) {
  std::string out;
  int count = 0;
  size_t i = 0;
  while (i < in.size()) {
    size_t len = SequenceLength(static_cast<unsigned char>(in[i]));
    // Counts the lead byte and the continuation bytes found after it. For E2 82 41 it stops at 2
    // of 3, so two bytes are dropped and the 'A' is read next. It is at least 1, so the loop moves
    // on even past a stray byte.
    size_t whole = 1;
    while (whole < len && i + whole < in.size() && IsContinuation(static_cast<unsigned char>(in[i + whole]))) ++whole;
    if (len == 0 || whole < len) {  // stray or cut-off bytes
      i += whole;
      continue;
    }
    std::string_view cp = in.substr(i, len);
    i += len;
    if (type == TextInput::ContentType::IntegerNumber) {
      bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
      // A minus counts only as the first kept character: "1-2" becomes "12".
      bool sign = cp.size() == 1 && cp[0] == '-' && out.empty();
      if (!digit && !sign) continue;
    }
    if (cp.size() == 1 && (cp[0] == '\n' || cp[0] == '\r')) continue;
    // Tested after the refusals, so dropped characters use up none of the limit.
    if (limit > 0 && count >= limit) break;
    out.append(cp);
    ++count;
  }
  return out;
}

}  // namespace

TextInput* TextInput::focused() { return g_focused.Get(); }

bool TextInput::Assign(std::string_view text) {
  std::string filtered = Filter(text, contentType, characterLimit);
  if (filtered == text_) return false;
  text_ = std::move(filtered);
  if (TextLabel* label = textComponent.Get()) label->SetText(text_);
  return true;
}

void TextInput::SetText(std::string_view text) {
  if (Assign(text)) onValueChanged.Invoke(text_);
}

void TextInput::SetTextWithoutNotify(std::string_view text) { Assign(text); }

void TextInput::ActivateInputField() {
  if (!interactable || !isActiveAndEnabled()) return;
  // The other field ends its edit first, so its onEndEdit listeners run before this one takes the
  // focus.
  if (TextInput* other = g_focused.Get(); other != nullptr && other != this) other->DeactivateInputField();
  focused_ = true;
  g_focused = this;
  // Without this selection, the next Update would see another object selected and end the edit.
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void TextInput::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callback, so a listener that deactivates the field again returns early and
  // onEndEdit is not repeated.
  focused_ = false;
  if (g_focused.Get() == this) g_focused.Reset();
  onEndEdit.Invoke(text_);
}

void TextInput::Append(std::string_view utf8) {
  if (!focused_) return;
  SetText(text_ + std::string(utf8));
}

void TextInput::Backspace() {
  if (!focused_ || text_.empty()) return;
  // Steps back from the last byte to its lead byte, removing a whole code point: both bytes of C3
  // A9, for instance.
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
  // The view points into text_, which holds because Filter builds a separate string before text_
  // is replaced.
  SetText(std::string_view(text_).substr(0, end));
}

void TextInput::Submit() { DeactivateInputField(); }

void TextInput::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void TextInput::Update() {
  if (!focused_) return;
  EventSystem* es = EventSystem::current();
  if (es != nullptr && es->selected() != &gameObject()) DeactivateInputField();
}

void TextInput::OnDisable() { DeactivateInputField(); }

}  // namespace engine
