#pragma once
// CenteredLayout: places its active items in a row along local x, `spacing` apart, starting at
// the left, centred, or ending at the right; y and z stay. Items that are gone or inactive
// hold no place.
#include <vector>

#include "platform/engine/core.h"

namespace zorp {

class CenteredLayout : public engine::Component {
 public:
  enum class Alignment : int { Left = 0, Center = 1, Right = 2 };

  std::vector<engine::Ref<engine::Transform>> items;
  float spacing = 1.0f;
  Alignment alignment = Alignment::Center;
  bool updateContinuously = false;

  void Layout();

 protected:
  void Start() override { Layout(); }
  void Update() override {
    if (updateContinuously) Layout();
  }
};

}  // namespace zorp
