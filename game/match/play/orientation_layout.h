#pragma once
// OrientationLayout: places UI elements for a landscape or an upright screen. Each entry names a
// rect and its two placements (anchor point, offset from it, size, scale); the screen's orientation
// events pick one, so the HUD keeps clear of the arena in both shapes. Any other two-way switch
// of placements (the options card closing up for a quick game) uses the same pair.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/ui/rect_transform.h"

namespace zorp {

class OrientationLayout : public engine::Component {
 public:
  struct Placement {
    engine::Vector2 anchor;
    engine::Vector2 offset;
    engine::Vector2 size;
    float scale = 1.0f;  // for groups whose children have fixed sizes (the splat's blobs)
  };
  struct Entry {
    engine::Ref<engine::ui::RectTransform> rect;
    Placement landscape;
    Placement portrait;
  };

  std::vector<Entry> entries;

  void Add(engine::ui::RectTransform& rect, Placement landscape, Placement portrait);
  void Apply(bool portrait);
  bool portrait() const { return portrait_; }

 private:
  bool portrait_ = false;
};

}  // namespace zorp
