#pragma once
// RenderBackend: where frames go. The window backend shows them through SDL_Renderer; the
// headless backend rasterises them into memory. Both take the same DrawList and both can read
// the frame back for a screenshot.
#include <string>

#include "platform/engine/math/rect.h"
#include "platform/render/cursor.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"

namespace engine::render {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual int width() const = 0;   // drawable size in pixels
  virtual int height() const = 0;
  virtual float dpi() const = 0;
  // The part of the screen clear of notches and rounded corners, in pixels from the bottom-left.
  virtual Rect safeArea() const = 0;

  // Draws a frame. It stays readable through ReadPixels until Present.
  virtual void Render(const DrawList& list) = 0;
  // False: frames are built and drawn only when a screenshot asks for one (headless runs that
  // nobody looks at).
  virtual bool drawsEveryFrame() const { return true; }
  virtual void Present() = 0;
  virtual Image ReadPixels() const = 0;

  // Window management; the headless backend keeps the values so tests can drive resizes.
  virtual void Resize(int width, int height) = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool fullscreen() const = 0;
  // True once the user asked to close the window (or Close was called).
  virtual bool closeRequested() const = 0;
  virtual void Close() = 0;
  // Lets the window system deliver resize, close, focus and minimise notifications.
  virtual void PumpEvents() = 0;
  // Whether the window has the input focus, and whether it is minimised (or the application
  // is in the background).
  virtual bool focused() const = 0;
  virtual bool minimised() const = 0;
  // Grabs or frees the pointer (see Cursor); nothing to do without a window.
  virtual void ApplyCursorLock(CursorLockMode) {}

  // Writes the frame that ReadPixels gives as a PNG; false (logged) on failure.
  bool SaveScreenshot(const std::string& path) const { return ReadPixels().SavePng(path); }
};

}  // namespace engine::render
