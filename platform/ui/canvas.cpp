/*
 * Fits canvases to the screen, tracks the enabled ones per world and converts points between
 * screen and canvas. Enabling a canvas registers it and makes sure the world has its late layout
 * hook, which follows the render screen and then rebuilds marked layouts. Changes of screen size,
 * render mode or scale go through Refresh, which fits a root screen-space canvas before refreshing
 * its rectangle and marking its layout.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/game_object.h"
#include "platform/engine/world_local.h"
#include "platform/render/rendering.h"
#include "platform/ui/canvas_painter.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

namespace {
WorldLocal<Vector2> gScreenSize(Vector2{1280.0f, 720.0f});
WorldLocal<std::vector<Ref<Canvas>>> gCanvases;
WorldLocal<bool> gHookInstalled(false);

// Late in the frame, after every script moved things: screen size, rectangles and layout.
constexpr int kLayoutHookOrder = 1000;

void InstallLayoutHook(World& world) {
  // The flag is per world, so each world gets one hook however many canvases are enabled.
  if (gHookInstalled.Get()) return;
  gHookInstalled = true;
  world.AddFrameHook(FramePhase::LateUpdate, kLayoutHookOrder, [] {
    // The size is taken over first, so the layouts below are rebuilt against this frame's screen.
    FollowRenderScreen();
    RebuildMarkedLayouts(World::Current());
  });
}
}  // namespace

Vector2 UiScreen::Size() { return gScreenSize.Get(); }

void UiScreen::SetSize(Vector2 pixels) {
  // The negated comparisons also reject NaN. A zero side would break the logarithms in ScaleFor
  // and the fitting that depends on it.
  if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  gScreenSize = pixels;
  for (Canvas* canvas : Canvas::All()) canvas->Refresh();
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (!scaleWithScreenSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
  // Blending in log space makes doubling and halving cancel out. With a 1280x720 reference and
  // match 0.5, a 2560x360 screen gives logs 1 and -1, so the scale is 1; a plain average of 2 and
  // 0.5 would give 1.25.
  const float widthLog = std::log2(screen.x / referenceResolution.x);
  const float heightLog = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(widthLog + (heightLog - widthLog) * match);
}

// Needs a canvas whose transform is a RectTransform, since the cast is unchecked.
RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  Refresh();
}

// On a root screen-space canvas with a CanvasScaler, the refresh replaces this value with the
// scaler's result.
void Canvas::SetScaleFactor(float value) {
  if (!(value > 0.0f) || !std::isfinite(value)) return;
  scaleFactor_ = value;
  Refresh();
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parent();
  // Of skips disabled canvases, so a nested canvas becomes a root when the canvases above it are
  // disabled.
  return !parent || !Of(*parent);
}

Canvas* Canvas::Of(const GameObject& object) {
  // The search starts at the object itself, so its own enabled canvas wins over one further up.
  for (const GameObject* g = &object; g; g = g->parent()) {
    if (Canvas* canvas = g->GetComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
  }
  return nullptr;
}

// Returns a separate list, so a caller's loop stays valid if canvases are enabled or disabled
// meanwhile. Destroyed canvases are skipped.
std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& canvas : gCanvases.Get()) {
    if (canvas) out.push_back(canvas.Get());
  }
  return out;
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : All()) {
    if (canvas->isRootCanvas() && canvas->gameObject().activeInHierarchy()) roots.push_back(canvas);
  }
  // Stable, so canvases with equal sorting order stay in the order they were enabled.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return roots;
}

void Canvas::OnEnable() {
  InstallLayoutHook(world());
  gCanvases->emplace_back(this);
  // Catches up with screen changes missed while disabled, as SetSize refreshes only listed
  // canvases.
  Refresh();
}

void Canvas::OnDisable() {
  std::erase_if(*gCanvases, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

std::optional<Vector3> Canvas::ScreenToWorldOnPlane(const RectTransform& rect, Vector2 screen) const {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return std::nullopt;
  // Screen-space canvases measure in screen pixels.
  if (renderMode_ != RenderMode::WorldSpace) return Vector3{screen.x, screen.y, rect.position().z};
  Vector3 origin, direction;
  // A custom ray takes precedence over the camera; with neither, there is no answer.
  if (eventCameraRay) {
    std::tie(origin, direction) = eventCameraRay(screen);
  } else if (const render::Camera* camera = worldCamera.Get()) {
    const render::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    origin = ray.origin;
    direction = ray.direction;
  } else {
    return std::nullopt;
  }
  const Vector3 normal = rect.forward();
  const float along = Vector3::Dot(direction, normal);
  // A ray nearly parallel to the plane has no usable crossing, and dividing by `along` would blow
  // up.
  if (std::fabs(along) < 1e-6f) return std::nullopt;
  // Distance along the ray in units of `direction`: from z = -10 towards +z, a plane at z = 0
  // gives 10. A negative result lies behind the origin.
  const float t = Vector3::Dot(rect.position() - origin, normal) / along;
  if (t < 0.0f) return std::nullopt;
  return origin + direction * t;
}

std::optional<Vector2> Canvas::ScreenToLocalPoint(const RectTransform& rect, Vector2 screen) const {
  const std::optional<Vector3> world = ScreenToWorldOnPlane(rect, screen);
  if (!world) return std::nullopt;
  return rect.WorldToLocal(*world);
}

std::optional<Vector2> Canvas::WorldToScreen(Vector3 world) const {
  if (renderMode_ != RenderMode::WorldSpace) return Vector2{world.x, world.y};
  // Only worldCamera can project back to the screen; eventCameraRay works one way.
  const render::Camera* camera = worldCamera.Get();
  if (!camera) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(world);
  return Vector2{screen.x, screen.y};
}

void Canvas::OnGUI() {
  if (isRootCanvas() && render::Rendering::DrawsThisFrame(world())) PaintCanvas(*this);
}

void Canvas::Refresh() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  // Must come first, so that the rectangle refresh and the layout use the new scale and size.
  FollowScreen();
  rt->Refresh();
  MarkLayoutForRebuild(*rt);
}

void Canvas::FollowScreen() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  const Vector2 screen = UiScreen::Size();
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>()) {
    const float scale = scaler->ScaleFor(screen);
    // An unusable result keeps the previous factor, which the size below is divided by.
    if (scale > 0.0f && std::isfinite(scale)) scaleFactor_ = scale;
  }
  const Vector3 scale{scaleFactor_, scaleFactor_, 1.0f};
  const Vector3 was = rt->localScale();
  if (was.x != scale.x || was.y != scale.y || was.z != scale.z) rt->SetLocalScale(scale);
  const Quaternion turn = rt->localRotation();
  if (turn.x != 0.0f || turn.y != 0.0f || turn.z != 0.0f || turn.w != 1.0f) rt->SetLocalRotation(Quaternion::Identity());
  rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
  rt->SetPivot({0.5f, 0.5f});
  // Size in canvas units: a 2560x1440 screen at scale 2 gives 1280x720, which the local scale
  // enlarges to fill the screen. The centred pivot goes with the half-screen position below.
  rt->SetSizeDelta(screen / scaleFactor_);
  // The root has no parent rectangle, so its anchored position is its local position.
  rt->SetAnchoredPosition({screen.x * 0.5f, screen.y * 0.5f});
}

}  // namespace engine::ui
