#pragma once
// UprightLayout: gives a screen a second arrangement for upright windows. Each entry names a
// rectangle with its offset and size for a wide screen and for a tall one; whenever the
// rectangle of this component's object turns from wide to tall or back, every entry takes the
// matching pair.
#include <vector>

#include "platform/engine/core.h"
#include "platform/ui/rect_transform.h"

namespace zorp {

class UprightLayout : public engine::Component {
 public:
  struct Entry {
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Vector2 wideOffset, wideSize;
    engine::Vector2 tallOffset, tallSize;
  };
  // --- scene data ---
  std::vector<Entry> entries;

  bool tall() const { return tall_; }

 protected:
  void OnEnable() override { applied_ = false; }
  void LateUpdate() override;

 private:
  bool applied_ = false;
  bool tall_ = false;
};

}  // namespace zorp
