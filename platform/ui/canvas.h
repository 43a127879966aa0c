#pragma once
// Canvas: the root of a UI tree. A screen-space canvas spans the screen: its world units are
// screen pixels (origin bottom-left, y up) divided by nothing, its rectangle is the screen
// size divided by the scale factor, and its scale is the scale factor. A world-space canvas is
// placed by its own rect transform.
//
// UiScreen holds the screen size of the world's UI; the app sets it from the window, tests set
// it directly. Canvases follow it in the UI frame hook, which then rebuilds the layout of the
// canvases something changed (see layout_rebuilder.h).
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/render/immediate_gui.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Screen-space canvases draw themselves in the GUI pass, after the cameras.
class Canvas : public Component, public render::IGuiDrawer {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // From the canvas scaler when there is one, else as set.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float value);

  // For a world-space canvas: the camera that sees it. The canvas is drawn through it and the
  // pointer is cast through it. Without one the canvas is neither drawn nor hit.
  Ref<render::Camera> worldCamera;
  // Replaces the world camera's ray through a screen point (origin, direction), for tests and
  // tools that have no camera.
  std::function<std::pair<Vector3, Vector3>(Vector2 screen)> eventCameraRay;

  RectTransform& rectTransform() const;
  bool isRootCanvas() const;
  // The nearest canvas above (or on) an object.
  static Canvas* Of(const GameObject& object);

  // Where a screen point meets a rectangle of this canvas, in world space and in the
  // rectangle's local space; empty when the point does not reach the rectangle's plane.
  // WorldToScreen is the other way: a world point of this canvas in screen pixels.
  std::optional<Vector3> ScreenToWorldOnPlane(const RectTransform& rect, Vector2 screen) const;
  std::optional<Vector2> ScreenToLocalPoint(const RectTransform& rect, Vector2 screen) const;
  std::optional<Vector2> WorldToScreen(Vector3 world) const;

  // Re-reads the screen size and scaler, re-applies the whole tree and marks its layout.
  void Refresh();
  // For a screen-space root: sets its rectangle from the screen size and scaler; only what
  // changed is re-applied (and marks the layout).
  void FollowScreen();
  void OnGUI() override;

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

// The world's UI screen size in pixels. Once rendering is installed it follows the screen.
class UiScreen {
 public:
  static Vector2 Size();
  static void SetSize(Vector2 pixels);
};

}  // namespace engine::ui
