/*
 * Static screen queries read the ScreenState held by the current world's RenderWorld, which Apply
 * alone fills here. SetFullScreen goes the other way: it asks the backend and leaves the stored
 * flag as it was.
 */
#include "platform/render/screen.h"

#include "platform/engine/world.h"
#include "platform/render/render_world.h"

namespace engine::render {

void ScreenState::Apply(int newWidth, int newHeight, float newDpi, Rect newSafeArea, bool newFullScreen) {
  const bool sizeChanged = newWidth != width || newHeight != height;
  width = newWidth;
  height = newHeight;
  dpi = newDpi;
  safeArea = newSafeArea;
  fullScreen = newFullScreen;
  orientation = width < height ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
  // Raised last, so a listener reads the new size, safe area and orientation together. A change of
  // dpi or safe area alone raises nothing.
  if (sizeChanged) resized.Invoke(width, height);
}

ScreenState& Screen::Of(World& world) { return RenderWorld::Of(world).screen; }

int Screen::width() { return Of(World::Current()).width; }
int Screen::height() { return Of(World::Current()).height; }
float Screen::dpi() { return Of(World::Current()).dpi; }
Rect Screen::safeArea() { return Of(World::Current()).safeArea; }
ScreenOrientation Screen::orientation() { return Of(World::Current()).orientation; }
bool Screen::fullScreen() { return Of(World::Current()).fullScreen; }
Event<int, int>& Screen::resized() { return Of(World::Current()).resized; }

void Screen::SetFullScreen(bool fullScreen) {
  RenderWorld& world = RenderWorld::Current();
  if (world.backend) world.backend->SetFullscreen(fullScreen);
}

}  // namespace engine::render
