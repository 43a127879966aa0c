#pragma once
// Fit a content rectangle into the screen (LayoutGroupPadding) or its safe area
// (LayoutGroupSafePadding) with minimum margins, by anchors; again on every size change of the
// component's own rectangle. Both are platform dependent: LayoutGroupPadding fits only on a
// ticked platform; the safe variant always fits, using the safe area only on a ticked one.
#include "platform/engine/math/rect.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/foundation/screen/platform_dependant.h"

namespace orvan {

class LayoutPaddingBase : public PlatformDependantBase, public engine::ui::IRectSizeListener {
 public:
  engine::Ref<engine::ui::RectTransform> contentRectTransform;
  float minPaddingTop = 10.0f;
  float minPaddingBottom = 10.0f;
  float minPaddingLeft = 10.0f;
  float minPaddingRight = 10.0f;

  // A size change made by its own fit (the content on its own object) does not fit again.
  void OnRectTransformDimensionsChange() override {
    if (initiated_ && !fitting_) Fit();
  }
  bool initiated() const { return initiated_; }

 protected:
  // Anchors the content into `area` (pixels) with the margins; size and position zero.
  void FitInto(engine::Rect area);
  virtual void Fit() = 0;
  bool initiated_ = false;

 private:
  bool fitting_ = false;
};

class LayoutGroupPadding : public LayoutPaddingBase {
 protected:
  void PlatformDependent(bool onCorrectPlatform) override;
  // The content's own rectangle, logged.
  void Fit() override;
};

class LayoutGroupSafePadding : public LayoutPaddingBase {
 protected:
  void PlatformDependent(bool onCorrectPlatform) override;
  void Fit() override;

 private:
  bool onCorrectPlatform_ = false;
};

}  // namespace orvan
