#pragma once
// Immediate-mode GUI pass: after the cameras, every active and enabled component that implements
// IGuiDrawer gets OnGUI() exactly once per frame and may draw textures straight onto the screen.
// GUI rects are in pixels from the screen's top-left corner (y down).
//
// The frame is drawn in layers: the cameras (the world), then the canvas layer (UI canvases by
// sorting order, higher on top; one canvas's draws in call order), then the immediate-mode
// draws by depth (a lower depth is drawn later, so it lies on top; equal depths keep call
// order). Any immediate-mode draw, a full-screen fade among them, covers every canvas.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"
#include "platform/render/draw_list.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace engine::render {

class IGuiDrawer {
 public:
  virtual ~IGuiDrawer() = default;
  virtual void OnGUI() = 0;
};

struct GuiDraw {
  Rect rect;
  std::shared_ptr<const Texture> texture;
  Color color;
  int depth = 0;
  // The texels shown, inside the texture; none shows the whole texture.
  std::optional<PixelRect> source;
  // Screen pixels (y down) outside which nothing of the draw shows; a pixel shows when its
  // centre lies inside. None draws everywhere.
  std::optional<Rect> clip;
  // Pixels the top edge lies to the right of the bottom edge (slanted, italic text).
  float shear = 0.0f;
  // Below a whole turn, only a pie of the rect shows (see RadialFill).
  RadialFill fill;
};

struct CanvasLayerDraw {
  int sortingOrder = 0;
  GuiDraw draw;  // its depth is unused
};

// The GUI state of one world: the current colour and the draws of this frame's pass.
struct GuiState {
  Color color = Color::White();
  std::vector<CanvasLayerDraw> canvasDraws;
  std::vector<GuiDraw> draws;
};

// Static view of the current world's GUI, for use inside OnGUI.
class Gui {
 public:
  static Color color();
  static void SetColor(Color color);
  // Draws texture stretched over rect, tinted by color. A null texture draws plain colour.
  static void DrawTexture(Rect rect, std::shared_ptr<const Texture> texture, Color color, int depth);
  // The same with a source part, clip, shear or pie fill; a null texture draws plain colour.
  static void Draw(GuiDraw draw);
  // A draw of a UI canvas with this sorting order, in the canvas layer.
  static void DrawOnCanvasLayer(int sortingOrder, GuiDraw draw);
};

}  // namespace engine::render
