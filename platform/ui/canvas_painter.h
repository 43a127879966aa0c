#pragma once
// Drawing of canvases into the render module's canvas layer, after the cameras and under every
// immediate-mode draw: images as (sprite or plain) quads, text as font glyphs, in hierarchy
// order, faded by canvas groups and cut exactly at the edges of rect masks. Filled images show their filled part (radial fills as
// a pie), sliced images with a sprite border draw as nine slices, italic text leans. World-space
// canvases are projected through their world camera. The GUI pass draws axis-aligned quads, so
// rotated UI is drawn by its screen bounds.
namespace engine::ui {

class Canvas;

void PaintCanvas(const Canvas& canvas);

// Takes the render screen's size into the UI screen, and the render font's metrics into text
// layout, when rendering is installed in the current world.
void FollowRenderScreen();

}  // namespace engine::ui
