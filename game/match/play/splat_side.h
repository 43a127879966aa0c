#pragma once
// SplatSide: a splat overlay is drawn over the victim's own half of the screen. The blob group
// sits left of the middle for the left seat and as far right of it for the right seat.
#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"

namespace zorp {

class SplatSide : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> blobs;  // the blob group, placed from the screen's centre

  // Puts the blobs over `seat`'s half: right for seat 1, left for any other.
  void Face(int seat);
};

}  // namespace zorp
