#pragma once
// Camera: looks along its transform's forward axis (+Z) and draws the renderers whose layer is in
// its culling mask into its part of the screen. Cameras draw in ascending depth; an orthographic
// camera shows orthographicSize world units above and below its centre.
//
// The main camera is the first enabled camera tagged "MainCamera". A canvas camera for world-space
// UI carries the tag "CanvasCamera" and the layer "UI" (CreateCanvasCamera).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"
#include "platform/render/camera_view.h"

namespace engine::render {

enum class CameraClearFlags {
  SolidColor,  // fill the camera's rect with backgroundColor first
  Nothing,     // draw over what earlier cameras drew
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr const char* kCanvasCameraTag = "CanvasCamera";

  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: draws layer n
  float depth = 0.0f;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};        // normalised part of the screen
  bool postProcessing = true;               // post-processing volumes tint this camera's picture

  // The first enabled camera tagged "MainCamera" in the current world, or null.
  static Camera* main();
  // Enabled cameras in drawing order (depth, then the order they were enabled in).
  static std::vector<Camera*> allCameras();

  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const { return View().aspect(); }
  bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u); }

  // Placement and projection for this frame's screen.
  CameraView View() const;

  Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
  Vector3 WorldToViewportPoint(Vector3 world) const { return View().WorldToViewportPoint(world); }
  Vector3 ViewportToWorldPoint(Vector3 viewport) const { return View().ViewportToWorldPoint(viewport); }
  Vector3 ScreenToViewportPoint(Vector3 screen) const { return View().ScreenToViewportPoint(screen); }
  Vector3 ViewportToScreenPoint(Vector3 viewport) const { return View().ViewportToScreenPoint(viewport); }
  Ray ScreenPointToRay(Vector3 screen) const { return View().ScreenPointToRay(screen); }
  Ray ViewportPointToRay(Vector3 viewport) const { return View().ViewportPointToRay(viewport); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Makes the camera for world-space UI: an object named and tagged "CanvasCamera" on layer
// uiLayer, drawing only that layer over the other cameras (no clear, no post-processing).
Camera* CreateCanvasCamera(int uiLayer, float depth = 10.0f, float orthographicSize = 5.0f);

}  // namespace engine::render
