/*
 * Finds, orders and describes the enabled cameras of a world. Enabling puts a camera on its
 * world's list, which main and allCameras read; View then freezes a camera's transform, lens and
 * screen area into a value that does the coordinate conversions.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/render_world.h"

namespace engine::render {

Camera* Camera::main() {
  for (Camera* camera : RenderWorld::Current().cameras.items())
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = RenderWorld::Current().cameras.items();
  // Sorts a copy, so the list keeps its enabling order; the stable sort preserves that order among
  // equal depths.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Rect Camera::pixelRect() const {
  const ScreenState& screen = RenderWorld::Of(world()).screen;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // The normalised rect is limited to the screen.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The edges are clamped, not the size: x -0.25 with width 0.5 covers 0 to 0.25, which is 200
  // pixels of an 800 pixel screen. A negative width ends up as zero width at x0.
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x1, x0) * w, std::max(y1, y0) * h);
}

CameraView Camera::View() const {
  CameraView view;
  view.position = transform().position();
  view.rotation = transform().rotation();
  view.orthographic = orthographic;
  view.orthographicSize = orthographicSize;
  view.fieldOfView = fieldOfView;
  view.nearClipPlane = nearClipPlane;
  view.farClipPlane = farClipPlane;
  view.pixelRect = pixelRect();
  view.screenHeight = RenderWorld::Of(world()).screen.height;
  return view;
}

// Add puts the camera last even if it was listed before, so enabling it again can change which
// camera main returns.
void Camera::OnEnable() { RenderWorld::Of(world()).cameras.Add(this); }
void Camera::OnDisable() { RenderWorld::Of(world()).cameras.Remove(this); }

Camera* CreateCanvasCamera(int uiLayer, float depth, float orthographicSize) {
  GameObject* object = GameObject::Create(Camera::kCanvasCameraTag);
  object->SetTag(Camera::kCanvasCameraTag);
  object->SetLayer(uiLayer);
  object->transform().SetPosition({0.0f, 0.0f, -10.0f});
  Camera* camera = object->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::Nothing;
  // Layer 5 gives 0x20. Shifting by 32 or more is undefined, so a layer out of range gets an empty
  // mask and draws nothing.
  camera->cullingMask = (uiLayer >= 0 && uiLayer < 32) ? (1u << uiLayer) : 0u;
  camera->depth = depth;
  camera->orthographicSize = orthographicSize;
  camera->postProcessing = false;
  return camera;
}

}  // namespace engine::render
