#pragma once
// HeadlessBackend: renders into an in-memory frame buffer. Tests set its size, safe area and
// DPI to stand in for any device.
#include "platform/render/render_backend.h"
#include "platform/render/software_rasterizer.h"

namespace engine::render {

class HeadlessBackend final : public RenderBackend {
 public:
  HeadlessBackend(int width, int height, float dpi = 96.0f);

  int width() const override { return frame_.width(); }
  int height() const override { return frame_.height(); }
  float dpi() const override { return dpi_; }
  Rect safeArea() const override;

  void Render(const DrawList& list) override { rasterizer_.Execute(list, frame_); }
  bool drawsEveryFrame() const override { return drawsEveryFrame_; }
  void SetDrawsEveryFrame(bool draws) { drawsEveryFrame_ = draws; }
  void Present() override {}
  Image ReadPixels() const override { return frame_; }
  const Image& frame() const { return frame_; }

  // Sizes are clamped to at least one pixel; the frame buffer is cleared.
  void Resize(int width, int height) override;
  void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
  bool fullscreen() const override { return fullscreen_; }
  bool closeRequested() const override { return closeRequested_; }
  void Close() override { closeRequested_ = true; }
  void PumpEvents() override {}
  bool focused() const override { return focused_; }
  bool minimised() const override { return minimised_; }
  void SetFocused(bool focused) { focused_ = focused; }
  void SetMinimised(bool minimised) { minimised_ = minimised; }

  void SetDpi(float dpi) { dpi_ = dpi; }
  // Insets in pixels from each edge; all zero gives the full screen again.
  void SetSafeAreaInsets(int left, int top, int right, int bottom);

 private:
  Image frame_;
  SoftwareRasterizer rasterizer_;
  float dpi_;
  int insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
  bool fullscreen_ = false;
  bool closeRequested_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool drawsEveryFrame_ = true;
};

}  // namespace engine::render
