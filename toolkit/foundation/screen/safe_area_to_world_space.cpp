/*
 * Samples the screen's safe area on a frame counter and writes its four corners to the log as
 * world points. The camera is looked up once at start and kept in a reference, which is tested
 * before anything is projected.
 */
#include "toolkit/foundation/screen/safe_area_to_world_space.h"

#include <cstdio>
#include <string>

#include "platform/engine/base/log.h"
#include "platform/render/screen.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace orvan {

namespace {

// The engine's text form of a point: "(x, y, z)" with two decimals.
std::string PointText(engine::Vector3 p) {
  char text[96];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

}  // namespace

void SafeAreaToWorldSpace::Start() { mainCamera_ = &MainCamera::GetCamera(); }

void SafeAreaToWorldSpace::Update() {
  // The counter rises before the test, so frames 1 to 9 log nothing and frame 10 is the first that
  // can.
  if (++frameCounter_ % 10 != 0 || !mainCamera_) return;
  const engine::Rect safe = engine::render::Screen::safeArea();
  const auto at = [&](float x, float y) { return mainCamera_->ScreenToWorldPoint({x, y, zCoordinate}); };
  engine::Log::Info("Safe Area in World Space:");
  engine::Log::Info("Bottom Left: " + PointText(at(safe.x, safe.y)));
  engine::Log::Info("Top Left: " + PointText(at(safe.x, safe.y + safe.height)));
  engine::Log::Info("Bottom Right: " + PointText(at(safe.x + safe.width, safe.y)));
  engine::Log::Info("Top Right: " + PointText(at(safe.x + safe.width, safe.y + safe.height)));
}

}  // namespace orvan
