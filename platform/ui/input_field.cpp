/*
 * Edits a single line of text with a caret and shows it through a Text and a placeholder. Typing
 * and keys work on a decoded copy of text_, are filtered by Accepts, and are then encoded back,
 * shown and announced, in that order. Editing runs from ActivateInputField to
 * DeactivateInputField, and outside it text and key events are ignored. The caret counts decoded
 * characters, not bytes.
 */
#include "platform/ui/input_field.h"

#include "platform/engine/data/utf8.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

// Judges one character against the text as it stands before the insertion, with at as its index
// there. For an integer field, a minus typed into "12" is taken at index 0 and refused at index 1.
bool InputField::Accepts(const std::u32string& current, size_t at, char32_t c) const {
  // Control characters (and line breaks: the field is one line) never enter.
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
  switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber: return IsDigit(c) || (c == U'-' && at == 0 && current.find(U'-') == std::u32string::npos);
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return true;
      if (c == U'-') return at == 0 && current.find(U'-') == std::u32string::npos;
      return c == U'.' && current.find(U'.') == std::u32string::npos;
    case ContentType::Alphanumeric: return IsDigit(c) || IsLetter(c);
    case ContentType::Name: return IsLetter(c) || c == U' ' || c == U'\'' || c == U'-' || c >= 0xC0;
    case ContentType::EmailAddress:
      if (IsDigit(c) || IsLetter(c)) return true;
      if (c == U'@') return current.find(U'@') == std::u32string::npos;
      return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
  }
  return false;
}

// Refused characters are dropped and do not use up the limit: an integer field with limit 3 turns
// "1a234" into "123". A limit of 0 or less means no limit.
void InputField::Set(const std::string& value, bool sendCallback) {
  const std::u32string typed = Utf8::Decode(value);
  std::u32string kept;
  for (char32_t c : typed) {
    if (characterLimit > 0 && kept.size() >= static_cast<size_t>(characterLimit)) break;
    if (Accepts(kept, kept.size(), c)) kept.push_back(c);
  }
  const std::string next = Utf8::Encode(kept);
  // A shorter text could leave the caret past its end, where the next insertion would be out of
  // range.
  caret_ = std::min(caret_, kept.size());
  if (next == text_) {
    Show();
    return;
  }
  text_ = next;
  Show();
  if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Text* label = textComponent.Get()) {
    // Typed markup must appear as plain characters, and the caret index must match what is shown.
    label->richText = false;
    label->SetText(text_);
    label->caret = focused_ ? std::optional<size_t>(caret_) : std::nullopt;
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  // Ends the edit while the field still counts as focused, so listeners get onEndEdit when a field
  // is disabled in mid-edit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  // Kept for Escape; later changes to the text during the edit do not touch it.
  textAtFocus_ = text_;
  caret_ = Utf8::Decode(text_).size();
  Show();
  if (textInputSwitch) textInputSwitch(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callbacks, so a nested or later call, such as the deselect that follows
  // Return, does not raise onEndEdit twice.
  focused_ = false;
  Show();
  if (textInputSwitch) textInputSwitch(false);
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit() {
  if (!focused_) ActivateInputField();
}

// Inserts at the caret: "ab" with the caret at 1 and input "xy" gives "axyb" and caret 3.
// Listeners hear of the whole input once, not per character.
void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_) return;
  std::u32string current = Utf8::Decode(text_);
  bool changed = false;
  for (char32_t c : Utf8::Decode(utf8)) {
    if (characterLimit > 0 && current.size() >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(current, caret_, c)) continue;
    current.insert(current.begin() + static_cast<long>(caret_), c);
    ++caret_;
    changed = true;
  }
  if (!changed) {
    Show();  // the caret may have moved
    return;
  }
  text_ = Utf8::Encode(current);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_) return;
  std::u32string current = Utf8::Decode(text_);
  bool changed = false;
  switch (key) {
    case EditKey::Backspace:
      if (caret_ > 0) {
        // Steps back first, then erases there: "abc" with the caret at 2 becomes "ac" with the
        // caret at 1.
        current.erase(--caret_, 1);
        changed = true;
      }
      break;
    case EditKey::Delete:
      if (caret_ < current.size()) {
        current.erase(caret_, 1);
        changed = true;
      }
      break;
    case EditKey::Left: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
    case EditKey::Right: caret_ = std::min(current.size(), caret_ + 1); break;
    case EditKey::Home: caret_ = 0; break;
    case EditKey::End: caret_ = current.size(); break;
    case EditKey::Return:
      // Submit is raised before the end of the edit. The field stays selected, so OnSubmit can
      // start editing again.
      onSubmit.Invoke(text_);
      DeactivateInputField();
      return;
    case EditKey::Escape:
      // Cancelling restores the text from when editing began.
      if (text_ != textAtFocus_) {
        text_ = textAtFocus_;
        Show();
        // Listeners first hear of the restored text, then get onEndEdit from the deactivation.
        onValueChanged.Invoke(text_);
      }
      DeactivateInputField();
      return;
  }
  if (!changed) {
    Show();  // the caret may have moved
    return;
  }
  text_ = Utf8::Encode(current);
  Show();
  onValueChanged.Invoke(text_);
}

}  // namespace engine::ui
