#pragma once
// Screen: the drawable area of the current world's window (or headless frame buffer).
//
// Updated once per frame, before Update, from the backend. Positions in screen space are pixels
// from the bottom-left corner, y up; the safe area uses the same space. A size change raises
// `resized` with the new width and height.
#include "platform/engine/event.h"
#include "platform/engine/math/rect.h"

namespace engine {
class World;
}

namespace engine::render {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct ScreenState {
  int width = 960;
  int height = 540;
  float dpi = 96.0f;
  Rect safeArea{0.0f, 0.0f, 960.0f, 540.0f};
  bool fullScreen = false;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  Event<int, int> resized;

  // Takes the backend's values; raises `resized` when the size moved. The orientation follows
  // the shape: narrower than tall is portrait.
  void Apply(int newWidth, int newHeight, float newDpi, Rect newSafeArea, bool newFullScreen);
};

// Static view of the current world's screen.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static ScreenOrientation orientation();
  static bool fullScreen();
  // Asks the backend for (or out of) full-screen mode; takes effect with the next frame.
  static void SetFullScreen(bool fullScreen);
  static Event<int, int>& resized();

  static ScreenState& Of(World& world);
};

}  // namespace engine::render
