// The window backend and the headless backend draw the same list to the same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/headless_backend.h"
#include "platform/render/sdl_window_backend.h"

namespace engine::render {
namespace {

// A window without vsync; null when there is no video driver.
std::unique_ptr<SdlWindowBackend> OpenWindow(int width = WindowOptions().width, int height = WindowOptions().height) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  return SdlWindowBackend::Open(options);
}

TEST(BackendParity, WindowAndHeadlessAgreeAwayFromEdges) {
  std::unique_ptr<SdlWindowBackend> window = OpenWindow(64, 48);
  if (!window) GTEST_SKIP() << "no SDL video driver";
  // Sized from the window rather than from the requested 64 by 48, so both frames match even if
  // the window comes out at another size.
  HeadlessBackend headless(window->width(), window->height());

  Image picture(2, 2, Color32(255, 0, 0, 255));
  picture.SetPixel(1, 0, Color32(0, 255, 0, 255));
  // The half-clear blue texel lets the comparison cover blending over the grey background as well
  // as plain copying.
  picture.SetPixel(0, 1, Color32(0, 0, 255, 128));
  auto texture = Texture::Create(std::move(picture), "quad");
  DrawList list;
  DrawCommand clear;
  clear.kind = DrawKind::Clear;
  clear.color = Color(0.2f, 0.2f, 0.2f, 1.0f);
  list.commands.push_back(clear);
  DrawCommand quad;
  // The command holds a raw pointer, so the shared pointer above has to live until both backends
  // have rendered the list.
  quad.texture = texture.get();
  quad.source = {0, 0, 2, 2};
  // The quad is 32 pixels wide for 2 texels, so each texel covers 16 by 16 pixels and the seams
  // lie at 24. The samples at 16 and 32 are 8 pixels from any seam or border, where rounding of
  // edges cannot matter; (2, 2) and (50, 40) show the background.
  quad.corners = {Vector2{8, 8}, Vector2{40, 8}, Vector2{40, 40}, Vector2{8, 40}};
  quad.color = Color(1, 1, 1, 1);
  list.commands.push_back(quad);

  window->Render(list);
  // Read before Present, since SDL does not promise that the back buffer keeps its contents
  // afterwards.
  const Image fromWindow = window->ReadPixels();
  window->Present();
  headless.Render(list);
  const Image& fromMemory = headless.frame();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {16, 16}, {32, 16}, {16, 32}, {32, 32}, {50, 40}}) {
    const Color32 a = fromWindow.GetPixel(x, y), b = fromMemory.GetPixel(x, y);
    EXPECT_NEAR(a.r, b.r, 2) << x << "," << y;
    EXPECT_NEAR(a.g, b.g, 2) << x << "," << y;
    EXPECT_NEAR(a.b, b.b, 2) << x << "," << y;
  }
}

TEST(SdlWindow, CloseRequestsAndResize) {
  std::unique_ptr<SdlWindowBackend> window = OpenWindow(40, 30);
  if (!window) GTEST_SKIP() << "no SDL video driver";
  EXPECT_FALSE(window->closeRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);  // whoever drains the queue, the window's watch has seen it
  EXPECT_TRUE(window->closeRequested());
  // Takes the quit event out of SDL's queue, which the whole process shares, so it is not left for
  // later code to find.
  SDL_FlushEvent(SDL_QUIT);

  window->Resize(50, 20);
  window->PumpEvents();
  // The size is checked after events have been pumped, not straight after Resize.
  EXPECT_EQ(window->width(), 50);
  EXPECT_EQ(window->height(), 20);
}

// Masked quads show on exactly the same pixels in both backends: a round mask, a turned one
// and a mask that is never defined (nothing of its quad shows).
TEST(BackendParity, MasksAreExactInBoth) {
  std::unique_ptr<SdlWindowBackend> window = OpenWindow(120, 60);
  if (!window) GTEST_SKIP() << "no SDL video driver";
  HeadlessBackend headless(window->width(), window->height());

  // Pixels within 8 of the centre (7.5, 7.5) become opaque white. The corners keep the image's
  // initial value: (0, 0) is about 10.6 from the centre.
  Image disc(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 64.0f) disc.SetPixel(x, y, Color32(255, 255, 255, 255));
  auto discTexture = Texture::Create(std::move(disc), "disc");
  Image stripes(4, 1);
  // Columns 0 and 2 are a partly clear blue, 1 and 3 an opaque orange, so masking is tested with
  // blended and with solid pixels.
  for (int x = 0; x < 4; ++x) stripes.SetPixel(x, 0, x % 2 ? Color32(255, 60, 0, 255) : Color32(0, 120, 255, 200));
  auto stripesTexture = Texture::Create(std::move(stripes), "stripes");

  DrawList list;
  DrawCommand clear;
  clear.kind = DrawKind::Clear;
  clear.color = Color(0.1f, 0.1f, 0.1f, 1.0f);
  list.commands.push_back(clear);
  // Adds a command that defines the mask under an id. Quads name that id later in the list, after
  // both masks have been defined.
  auto mask = [&](int id, std::array<Vector2, 4> corners) {
    DrawCommand m;
    m.kind = DrawKind::Mask;
    m.texture = discTexture.get();
    m.source = {0, 0, 16, 16};
    m.corners = corners;
    m.maskId = id;
    list.commands.push_back(m);
  };
  auto masked = [&](int id, float left) {
    DrawCommand quad;
    quad.texture = stripesTexture.get();
    quad.source = {0, 0, 4, 1};
    // 56 pixels for 4 texels make each stripe 14 wide. The quad starting at x = 2 has its first
    // orange stripe from 16 to 30, which is where the check at (26, 30) looks.
    quad.corners = {Vector2{left, 0}, Vector2{left + 56, 0}, Vector2{left + 56, 60}, Vector2{left, 60}};
    quad.maskId = id;
    list.commands.push_back(quad);
  };
  mask(1, {Vector2{5.3f, 8.6f}, Vector2{47.3f, 8.6f}, Vector2{47.3f, 50.6f}, Vector2{5.3f, 50.6f}});
  // A disc squashed and turned: a leaning ellipse.
  mask(2, {Vector2{70, 20}, Vector2{110, 5}, Vector2{118, 35}, Vector2{78, 50}});
  masked(1, 2);
  masked(2, 62);
  // This quad spans x from 30 to 86, across parts of both masked areas, so a backend that drew it
  // alone would differ from the other there.
  masked(3, 30);  // mask 3 is never defined

  window->Render(list);
  const Image fromWindow = window->ReadPixels();
  window->Present();
  headless.Render(list);
  const Image& fromMemory = headless.frame();
  int differing = 0;
  for (int y = 0; y < fromMemory.height(); ++y)
    for (int x = 0; x < fromMemory.width(); ++x) {
      const Color32 a = fromWindow.GetPixel(x, y), b = fromMemory.GetPixel(x, y);
      // The whole condition adds 0 or 1, so a pixel counts once however many channels differ.
      // Every pixel is compared, mask edges included; the 2 only allows for rounding of colours.
      differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(fromMemory.GetPixel(26, 30), Color32(255, 60, 0, 255)) << "inside the round mask";
  // The mask's corner is at (5.3, 8.6), so the point lies in its box but off the disc, and the
  // clear colour shows: 0.1 * 255 = 25.5, rounded to 26.
  EXPECT_EQ(fromMemory.GetPixel(7, 10), Color32(26, 26, 26, 255)) << "in the mask's box, outside its disc";
}

TEST(SdlWindow, FocusAndMinimisingFollowTheWindowsEvents) {
  std::unique_ptr<SdlWindowBackend> window = OpenWindow();
  if (!window) GTEST_SKIP() << "no SDL video driver";
  // Starts from an empty queue, so events left from opening the window do not mix with the ones
  // sent here.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  auto send = [&](Uint8 what, Uint32 windowId) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = windowId;
    SDL_PushEvent(&event);
  };
  // The window's id is the one whose focus loss it hears.
  Uint32 own = 0;
  // Sends a focus loss to one id after another until focused() turns false. This counts on the
  // window having focus beforehand, as the first id after which it reads false is taken. The state
  // is read straight after the push, with no pumping in between.
  for (Uint32 candidate = 1; candidate < 64 && !own; ++candidate) {
    send(SDL_WINDOWEVENT_FOCUS_LOST, candidate);
    if (!window->focused()) own = candidate;
  }
  ASSERT_NE(own, 0u);
  send(SDL_WINDOWEVENT_FOCUS_GAINED, own + 100);  // another window's
  EXPECT_FALSE(window->focused());
  send(SDL_WINDOWEVENT_FOCUS_GAINED, own);
  EXPECT_TRUE(window->focused());
  send(SDL_WINDOWEVENT_MINIMIZED, own);
  EXPECT_TRUE(window->minimised());
  send(SDL_WINDOWEVENT_RESTORED, own);
  EXPECT_FALSE(window->minimised());
  // Clears out the events made up here, many of them for ids of other windows, before another test
  // uses the shared queue.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(BackendParity, PieFillsAndClipsAgreeAwayFromEdges) {
  std::unique_ptr<SdlWindowBackend> window = OpenWindow(120, 40);
  if (!window) GTEST_SKIP() << "no SDL video driver";
  HeadlessBackend headless(window->width(), window->height());

  DrawList list;
  DrawCommand clear;
  clear.kind = DrawKind::Clear;
  clear.color = Color::Black();
  list.commands.push_back(clear);
  // Three 40 x 40 pies from the top, clockwise: a quarter, a half and three quarters; the last
  // is also clipped to its left 30 columns.
  const float amounts[3] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) {
    DrawCommand pie;
    pie.texture = Texture::White().get();
    pie.source = {0, 0, 1, 1};
    const float left = 40.0f * static_cast<float>(i);
    pie.corners = {Vector2{left, 0}, Vector2{left + 40, 0}, Vector2{left + 40, 40}, Vector2{left, 40}};
    pie.fill = {amounts[i], 0.75f, true};
    if (i == 2) pie.clip = {80, 0, 30, 40};
    list.commands.push_back(pie);
  }
  window->Render(list);
  const Image fromWindow = window->ReadPixels();
  window->Present();
  headless.Render(list);
  const Image& fromMemory = headless.frame();
  for (int i = 0; i < 3; ++i) {
    // The first four points lie one in each quarter of the pie. (35, 20) and (20, 35) lie right
    // beside the cuts at three and six o'clock, where the quarter and the half pie end. Red alone
    // is compared, exactly, because the pies are white on black.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {30, 10}, {30, 30}, {10, 30}, {35, 20}, {20, 35}}) {
      const int px = 40 * i + x;
      EXPECT_EQ(fromWindow.GetPixel(px, y).r, fromMemory.GetPixel(px, y).r) << px << "," << y;
    }
  }
  // The third pie spans x from 80 to 120 with its centre at (100, 20). Clockwise from the top it
  // leaves the top-left quarter empty. (115, 30) is in a filled quarter, but the clip ends at x =
  // 110.
  EXPECT_EQ(fromMemory.GetPixel(90, 30).r, 255) << "three quarters reach the bottom-left";
  EXPECT_EQ(fromMemory.GetPixel(90, 10).r, 0) << "but not the top-left";
  EXPECT_EQ(fromMemory.GetPixel(115, 30).r, 0) << "clipped";
}

// Consecutive quads of one texture share a geometry call; a texture change, a clear and an
// emission pass end the batch. Every overlap below shows which quad came last, so a batch that
// drew out of list order would show.
TEST(BackendParity, BatchedQuadsKeepTheListOrder) {
  std::unique_ptr<SdlWindowBackend> window = OpenWindow(64, 48);
  if (!window) GTEST_SKIP() << "no SDL video driver";
  HeadlessBackend headless(window->width(), window->height());
  auto white = Texture::Create(Image(2, 2, Color32(255, 255, 255, 255)), "white");
  auto green = Texture::Create(Image(2, 2, Color32(0, 255, 0, 128)), "green");
  // Takes two opposite corners and lists the four in the same order as the other tests. The
  // command keeps only a raw pointer, so white and green must outlive the rendering.
  auto quad = [](const std::shared_ptr<Texture>& texture, float x0, float y0, float x1, float y1, Color tint) {
    DrawCommand c;
    c.texture = texture.get();
    c.source = {0, 0, 2, 2};
    c.corners = {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
    c.color = tint;
    return c;
  };
  // A clear uses the clip as its area; the empty one passed first below stands for the whole
  // frame.
  auto clear = [](PixelRect area, Color color) {
    DrawCommand c;
    c.kind = DrawKind::Clear;
    c.clip = area;
    c.color = color;
    return c;
  };
  const Color red(1, 0, 0, 1), darkRed(0.5f, 0, 0, 1), grey(0.25f, 0.25f, 0.25f, 1), plain(1, 1, 1, 1);
  DrawList list;
  list.commands.push_back(clear({}, Color(0.2f, 0.2f, 0.2f, 1)));
  list.commands.push_back(quad(white, 4, 4, 28, 28, red));        // batch 1
  list.commands.push_back(quad(white, 16, 16, 40, 40, darkRed));  // batch 1, over the first
  list.commands.push_back(quad(green, 20, 4, 36, 20, plain));     // batch 2
  list.commands.push_back(quad(white, 30, 2, 46, 14, red));       // batch 3, over the green
  // The quad itself shares its texture with the red one before it and can join that batch. Its
  // emission needs a pass of its own, which has to be drawn before the next quad, or the glow
  // would end up over it.
  DrawCommand glowing = quad(white, 44, 20, 60, 36, grey);         // batch 3, then its glow: 4
  glowing.emission = Color(0, 0, 1, 0);
  list.commands.push_back(glowing);
  list.commands.push_back(quad(white, 52, 28, 62, 44, red));      // batch 5, over the glow
  // Covers x 2 to 12 and y 20 to 30, part of the first red quad, so quads still waiting in a batch
  // must be drawn before it.
  list.commands.push_back(clear({2, 20, 10, 10}, Color::Black()));
  list.commands.push_back(quad(green, 6, 22, 10, 28, plain));     // batch 6, over the clear

  window->Render(list);
  const Image fromWindow = window->ReadPixels();
  window->Present();
  // The calls are the first two whites, the green, the next two whites, the glow, one white, and
  // the last green. The clears are not part of the count.
  EXPECT_EQ(window->geometryCalls(), 6) << "eight quads and one glow in six batches";
  headless.Render(list);
  const Image& fromMemory = headless.frame();
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {10, 10}, {22, 22}, {34, 34}, {24, 10}, {32, 18}, {33, 8}, {42, 8}, {56, 32}, {58, 40}, {4, 24}, {8, 25}}) {
    const Color32 a = fromWindow.GetPixel(x, y), b = fromMemory.GetPixel(x, y);
    EXPECT_NEAR(a.r, b.r, 2) << x << "," << y;
    EXPECT_NEAR(a.g, b.g, 2) << x << "," << y;
    EXPECT_NEAR(a.b, b.b, 2) << x << "," << y;
  }
  // Dark red is 0.5 * 255 = 127.5, rounded to 128; a 255 here would mean that the first red quad
  // was drawn last.
  EXPECT_EQ(fromMemory.GetPixel(22, 22).r, 128) << "the later dark red quad is on top";
  EXPECT_EQ(fromMemory.GetPixel(56, 32), Color32(255, 0, 0, 255)) << "the red quad covers the earlier glow";
  EXPECT_EQ(fromMemory.GetPixel(4, 24), Color32(0, 0, 0, 255)) << "the clear came after the red quad";
}

}  // namespace
}  // namespace engine::render
