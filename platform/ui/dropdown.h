#pragma once
// Dropdown: a button showing the chosen option; pressing it opens a list of the options on
// top of its canvas, and choosing one sets the value and closes the list. Cancel closes it.
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct Option {
    std::string text;
    std::string sprite;
  };

  Ref<Text> captionText;
  Ref<Image> captionImage;
  float itemHeight = 30.0f;
  float itemFontSize = 14.0f;
  Event<int> onValueChanged;

  const std::vector<Option>& options() const { return options_; }
  void SetOptions(std::vector<Option> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int value() const { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }

  void Show();
  void Hide();
  bool isExpanded() const { return list_.Get() != nullptr; }
  // The list's entries while it is open, in option order.
  std::vector<Selectable*> ListItems() const;

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;
  void OnCancel() override;

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool sendCallback);
  void RefreshCaption();

  std::vector<Option> options_;
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine::ui
