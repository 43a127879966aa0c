#pragma once
// CrateCounterUI: a label of the saved crate stock ("x" and the count) with a crate icon. It
// follows every change of the stock while enabled; at its first frame it waits for the game to
// be ready and then shows the stock.
#include "platform/engine/core.h"
#include "toolkit/interface/ui/text_image_modifier.h"

namespace zorp {

class CrateCounterUI : public engine::Component {
 public:
  engine::Ref<orvan::TextImageModifier> textModifier;

  void UpdateCounter(int count);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowWhenReady();

  engine::SubscriptionId subscription_ = 0;
};

}  // namespace zorp
