#pragma once
// Canvas: the root of a UI tree. A screen-space canvas spans the screen: its world units are
// screen pixels (origin bottom-left, y up) divided by nothing, its rectangle is the screen
// size divided by the scale factor, and its scale is the scale factor. A world-space canvas is
// placed by its own rect transform.
//
// UiScreen holds the screen size of the world's UI; the app sets it from the window, tests set
// it directly. Canvases follow it in Refresh, run by the UI frame hook.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // From the canvas scaler when there is one, else as set.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float value);

  // For a world-space canvas: the ray (origin, direction) of the camera that sees it through a
  // screen point. Without one the canvas takes no pointer events.
  std::function<std::pair<Vector3, Vector3>(Vector2 screen)> eventCameraRay;

  RectTransform& rectTransform() const;
  bool isRootCanvas() const;
  // The nearest canvas above (or on) an object.
  static Canvas* Of(const GameObject& object);

  // Re-reads the screen size and scaler, then the layout of the whole tree.
  void Refresh();

  // Every enabled canvas of the current world, in creation order.
  static std::vector<Canvas*> All();
  // Enabled root canvases on active objects, in drawing order: by sorting order, then creation.
  static std::vector<Canvas*> RootsInDrawOrder();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
};

// Scales a screen-space canvas so that a layout made for referenceResolution fits: the factor
// blends the width and height ratios logarithmically by matchWidthOrHeight (0 width, 1 height).
class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;
  bool scaleWithScreenSize = true;
  float constantScaleFactor = 1.0f;

  float ScaleFor(Vector2 screenSize) const;
};

// The world's UI screen size in pixels.
class UiScreen {
 public:
  static Vector2 Size();
  static void SetSize(Vector2 pixels);
};

}  // namespace engine::ui
