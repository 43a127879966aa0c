#pragma once
// InputField: single-line text entry. Selecting it starts text input (the platform's text
// input is switched through textInputSwitch), typed text is filtered by the content type and
// cut at the character limit (counted in characters, not bytes), Return submits, Escape
// cancels the edit. Its label never interprets markup and shows the caret while editing.
#include <functional>
#include <string>

#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Text;
class Graphic;

class InputField : public Selectable, public ISubmitHandler, public ITextInputHandler, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  // Turns the platform's text input (on-screen keyboard, IME) on and off.
  std::function<void(bool)> textInputSwitch;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Filtered and limited like typed text.
  void SetText(const std::string& value) { Set(value, true); }
  void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
  bool isFocused() const { return focused_; }
  size_t caretPosition() const { return caret_; }

  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect() override;
  void OnDeselect() override;
  void OnSubmit() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnTextInput(const std::string& utf8) override;
  void OnEditKey(EditKey key) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(const std::string& value, bool sendCallback);
  bool Accepts(const std::u32string& current, size_t at, char32_t c) const;
  void Show();

  std::string text_;
  size_t caret_ = 0;  // in characters
  bool focused_ = false;
  std::string textAtFocus_;
};

}  // namespace engine::ui
