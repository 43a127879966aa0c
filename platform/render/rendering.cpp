/*
 * Turns a world's cameras, renderers, masks, lights, volumes and GUI into one flat draw list and
 * hands it to the backend. Install ties this to two frame hooks: the input hook syncs screen and
 * window state, and the render hook drives the cameras, runs the GUI pass, builds the list and
 * presents. List order is paint order: a black clear, then the cameras by depth, each with its
 * masks, sorted quads and overlays, then the canvas and GUI draws. The hooks share the RenderWorld
 * and use its backend, so that must be set before they run.
 */
#include "platform/render/rendering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"

namespace engine::render {

namespace {

// Back-to-front order of one renderer or sorting group.
struct SortLevel {
  int layer = 0;
  int order = 0;
  float depth = 0.0f;  // distance along the camera's view; farther draws first
  std::uint64_t serial = 0;
};

// Sorting groups nest at most this deep; deeper groups sort inside their outer ones.
constexpr int kMaxSortLevels = 4;

struct SortKey {
  std::array<SortLevel, kMaxSortLevels> levels;
  int count = 0;
};

bool Before(const SortLevel& a, const SortLevel& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.serial < b.serial;
}

// Compares level by level, outermost first, and the first difference decides. A renderer of order
// 9 inside a group of order 1 therefore draws before an ungrouped one of order 3 on the same
// layer, because 1 is compared with 3 and the 9 counts only within the group.
bool Before(const SortKey& a, const SortKey& b) {
  const int n = std::min(a.count, b.count);
  for (int i = 0; i < n; ++i) {
    if (Before(a.levels[i], b.levels[i])) return true;
    if (Before(b.levels[i], a.levels[i])) return false;
  }
  return a.count < b.count;
}

SortKey KeyFor(const Renderer& renderer, const CameraView& view, const SortingLayers& layers) {
  // Groups from the outermost inwards, then the renderer itself.
  std::array<const SortingGroup*, kMaxSortLevels> groups{};
  int groupCount = 0;
  for (const GameObject* g = &renderer.gameObject(); g; g = g->parent()) {
    const SortingGroup* group = g->GetComponent<SortingGroup>();
    if (!group || !group->enabled()) continue;
    // The walk goes from the renderer outwards, so index 0 is the innermost group. One level is
    // reserved for the renderer, leaving three for groups: with G1 to G3 held, meeting G4 drops G1
    // and leaves G2, G3, G4.
    if (groupCount == kMaxSortLevels - 1) std::copy(groups.begin() + 1, groups.begin() + groupCount, groups.begin()), --groupCount;
    groups[groupCount++] = group;
  }
  SortKey key;
  for (int i = groupCount - 1; i >= 0; --i) {
    const SortingGroup& group = *groups[i];
    key.levels[key.count++] = {layers.IndexOf(group.sortingLayerName), group.sortingOrder,
                               view.WorldToCamera(group.transform().position()).z, group.serial()};
  }
  key.levels[key.count++] = {layers.IndexOf(renderer.sortingLayerName), renderer.sortingOrder,
                             view.WorldToCamera(renderer.transform().position()).z, renderer.serial()};
  return key;
}

struct Item {
  SortKey key;
  size_t begin, end;  // quads
  int maskId;
};

// The camera's rect in draw-list pixels (top-left origin).
PixelRect Viewport(const CameraView& view) {
  const Rect& r = view.pixelRect;
  const int x = static_cast<int>(r.x), w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  // Camera rects count from the bottom, draw lists from the top. On a 1080-pixel-high screen, a
  // rect at y 0 with height 540 gets y = 1080 - 0 - 540 = 540, the lower half.
  const int y = view.screenHeight - static_cast<int>(r.y) - h;
  return {x, y, w, h};
}

// Fills in the corners and returns false when all four lie nearer than the near plane or all four
// beyond the far plane. A quad that only partly crosses a plane is kept whole.
bool Project(const WorldQuad& quad, const CameraView& view, DrawCommand& out) {
  int behind = 0, beyond = 0;
  for (int i = 0; i < 4; ++i) {
    const float z = view.WorldToCamera(quad.corners[i]).z;
    behind += z < view.nearClipPlane;
    beyond += z > view.farClipPlane;
    out.corners[i] = view.WorldToDrawPoint(quad.corners[i]);
  }
  return behind < 4 && beyond < 4;
}

Color LightTint(const std::vector<Light*>& lights, Vector3 position, int layer) {
  Color sum = Color::Clear();
  for (const Light* light : lights) sum = sum + light->ContributionAt(position, layer);
  // Overlapping lights add up but cannot brighten a quad past its own colour: two reds of 0.7 give
  // 1.4, clamped to 1. The alpha of 1 leaves the quad's transparency alone.
  return {std::clamp(sum.r, 0.0f, 1.0f), std::clamp(sum.g, 0.0f, 1.0f), std::clamp(sum.b, 0.0f, 1.0f), 1.0f};
}

// The quads and items vectors are scratch space, emptied here and reused from camera to camera to
// save allocations. The mask counter is carried over as well, so no two cameras in a frame use the
// same id.
void DrawCamera(RenderWorld& world, const Camera& camera, int& nextMaskId, DrawList& list,
                std::vector<WorldQuad>& quads, std::vector<Item>& items) {
  const CameraView view = camera.View();
  const PixelRect viewport = Viewport(view);
  if (viewport.Empty()) return;
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    DrawCommand clear;
    clear.kind = DrawKind::Clear;
    clear.color = camera.backgroundColor;
    clear.clip = viewport;
    list.commands.push_back(clear);
  }

  // Masks this camera sees get this frame's ids and are laid down first.
  std::unordered_map<const SpriteMask*, int> masks;
  for (const SpriteMask* mask : world.masks.items()) {
    WorldQuad shape;
    if (!camera.Draws(mask->gameObject().layer()) || !mask->Shape(shape)) continue;
    DrawCommand command;
    command.kind = DrawKind::Mask;
    command.texture = shape.texture;
    command.source = shape.source;
    command.maskId = nextMaskId++;
    command.clip = viewport;
    // A rejected mask has already used up its number. The gap does no harm, since ids only need to
    // differ, and leaving the mask out of the map hides the renderers that depend on it.
    if (!Project(shape, view, command)) continue;
    masks[mask] = command.maskId;
    list.commands.push_back(command);
  }

  quads.clear();
  items.clear();
  const std::vector<Light*>& lights = world.lights.items();
  for (Renderer* renderer : world.renderers.items()) {
    const int layer = renderer->gameObject().layer();
    if (!camera.Draws(layer)) continue;
    // The range starts at the current end of the shared vector; CollectQuads appends to it, and
    // the end is taken afterwards.
    Item item{KeyFor(*renderer, view, world.sortingLayers), quads.size(), 0, 0};
    if (renderer->maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
      const SpriteMask* mask = renderer->GetComponentInParent<SpriteMask>();
      auto found = mask && mask->enabled() ? masks.find(mask) : masks.end();
      if (found == masks.end()) continue;  // its mask is not drawn here: nothing of it shows
      item.maskId = found->second;
    }
    renderer->CollectQuads(quads);
    item.end = quads.size();
    if (item.begin == item.end) continue;
    // Without any lights the world shows at full colour. Once one is registered, a renderer that
    // gets no contribution turns black, apart from its emission, which the tint does not touch.
    const Color tint = lights.empty() ? Color::White() : LightTint(lights, renderer->transform().position(), layer);
    for (size_t i = item.begin; i < item.end; ++i) {
      renderer->Shade(quads[i]);
      quads[i].color = quads[i].color * tint;
    }
    items.push_back(item);
  }
  // Only the items move; the quads stay where they are, so the index ranges remain valid and each
  // renderer keeps its own drawing order.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return Before(a.key, b.key); });

  for (const Item& item : items) {
    for (size_t i = item.begin; i < item.end; ++i) {
      const WorldQuad& quad = quads[i];
      DrawCommand command;
      command.texture = quad.texture;
      command.source = quad.source;
      command.color = quad.color;
      command.emission = quad.emission;
      command.maskId = item.maskId;
      command.clip = viewport;
      if (!quad.texture || !Project(quad, view, command)) continue;
      if (PixelRect::Intersect(QuadBounds(command.corners), viewport).Empty()) continue;
      list.commands.push_back(command);
    }
  }

  if (!camera.postProcessing) return;
  // Each active volume lays a tinted rectangle over everything this camera has drawn so far. A
  // tint alpha of 0.5 at weight 0.5 blends at 0.25. The GUI is appended after all cameras and
  // stays untinted.
  for (const PostProcessVolume* volume : world.volumes.items()) {
    if (!volume->profile || volume->weight() <= 0.0f) continue;
    DrawCommand overlay;
    overlay.texture = Texture::White().get();
    overlay.source = {0, 0, 1, 1};
    const float left = static_cast<float>(viewport.x), top = static_cast<float>(viewport.y);
    const float right = static_cast<float>(viewport.Right()), bottom = static_cast<float>(viewport.Bottom());
    overlay.corners = {Vector2{left, top}, Vector2{right, top}, Vector2{right, bottom}, Vector2{left, bottom}};
    const Color tint = volume->profile->tint;
    overlay.color = tint.WithAlpha(tint.a * volume->weight());
    overlay.clip = viewport;
    list.commands.push_back(overlay);
  }
}

// A GUI clip in whole pixels: the pixels whose centre lies inside it.
PixelRect GuiClipPixels(const Rect& clip) {
  // Far-off edges are clamped so the integer rect cannot overflow.
  auto edge = [](float v) {
    constexpr float kLimit = 1 << 24;
    // Pixel n has its centre at n + 0.5, so ceil(v - 0.5) is the first pixel whose centre is at or
    // past v. A clip from 10.3 to 20.6 gives edges 10 and 21, which covers pixels 10 to 20.
    return static_cast<int>(std::ceil(std::clamp(v, -kLimit, kLimit) - 0.5f));
  };
  const int left = edge(clip.XMin()), top = edge(clip.YMin());
  return {left, top, std::max(edge(clip.XMax()) - left, 0), std::max(edge(clip.YMax()) - top, 0)};
}

void AppendGuiDraw(const GuiDraw& draw, DrawList& list) {
  DrawCommand command;
  command.texture = draw.texture.get();
  command.source = draw.source.value_or(PixelRect{0, 0, draw.texture->width(), draw.texture->height()});
  if (PixelRect::Intersect(command.source, draw.texture->image().Bounds()).Empty()) return;
  if (draw.clip) {
    // An empty command clip would mean "everywhere", so a clip that leaves nothing drops the draw.
    command.clip = GuiClipPixels(*draw.clip);
    if (command.clip.Empty()) return;
  }
  const Rect& r = draw.rect;
  // Shear shifts only the top two corners, slanting the rectangle; an infinite or NaN value counts
  // as none.
  const float s = std::isfinite(draw.shear) ? draw.shear : 0.0f;
  command.corners = {Vector2{r.x + s, r.y}, Vector2{r.x + r.width + s, r.y}, Vector2{r.x + r.width, r.y + r.height},
                     Vector2{r.x, r.y + r.height}};
  command.color = draw.color;
  command.fill = draw.fill;
  list.commands.push_back(command);
}

// The canvas layer, then the immediate-mode draws over it.
void AppendGui(GuiState& gui, DrawList& list) {
  std::stable_sort(gui.canvasDraws.begin(), gui.canvasDraws.end(),
                   [](const CanvasLayerDraw& a, const CanvasLayerDraw& b) { return a.sortingOrder < b.sortingOrder; });
  for (const CanvasLayerDraw& draw : gui.canvasDraws) AppendGuiDraw(draw.draw, list);
  // Higher depth is painted first, so the lowest ends up on top, the reverse of the canvas sorting
  // order above. Equal depths keep the order they were issued in.
  std::stable_sort(gui.draws.begin(), gui.draws.end(), [](const GuiDraw& a, const GuiDraw& b) { return a.depth > b.depth; });
  for (const GuiDraw& draw : gui.draws) AppendGuiDraw(draw, list);
}

void RunGuiPass(World& world, GuiState& gui) {
  gui.canvasDraws.clear();
  gui.draws.clear();
  // Inactive ones too, so switching objects on and off keeps the list valid.
  if (gui.drawersVersion != world.hierarchyVersion()) {
    gui.drawers = world.FindObjectsByType<IGuiDrawer>(true);
    gui.drawersVersion = world.hierarchyVersion();
  }
  // A drawer may destroy another; the destroyed one stays in memory until the frame ends.
  for (IGuiDrawer* drawer : gui.drawers) {
    // The interface alone cannot tell whether its object is alive or enabled, so a drawer that is
    // not a Component is skipped.
    auto* component = dynamic_cast<Component*>(drawer);
    if (component && component->IsAlive() && component->isActiveAndEnabled()) drawer->OnGUI();
  }
}

}  // namespace

RenderWorld& Rendering::Install(World& world, std::unique_ptr<RenderBackend> backend, const RenderSettings& settings) {
  if (!backend) throw std::invalid_argument("Rendering::Install needs a backend");
  RenderWorld& rw = RenderWorld::Of(world);
  rw.backend = std::move(backend);
  rw.SetFont(settings.fontPath, settings.fontPixelSize);
  if (!settings.spriteFolder.empty()) rw.sprites.SetAtlas(SpriteAtlas::LoadFolderShared(settings.spriteFolder));
  RenderWorld* state = &rw;
  World* owner = &world;
  auto syncScreen = [state] {
    // The backend is looked up on each call rather than captured, so the existing hooks follow a
    // later install to the new one.
    RenderBackend& b = *state->backend;
    state->screen.Apply(b.width(), b.height(), b.dpi(), b.safeArea(), b.fullscreen());
  };
  syncScreen();
  // A second install swaps the backend and sprites; the frame hooks stay as they are.
  if (rw.frameHooksAdded) return rw;
  rw.frameHooksAdded = true;
  world.AddFrameHook(FramePhase::Input, -1000, [state, owner, syncScreen] {
    // Events go first, so the size, focus and minimised state read below are already up to date.
    state->backend->PumpEvents();
    syncScreen();
    // Only the window's own changes reach the world, so others may set its focus too.
    if (const bool focused = state->backend->focused(); focused != state->windowFocused) {
      state->windowFocused = focused;
      owner->SetApplicationFocus(focused);
    }
    if (const bool minimised = state->backend->minimised(); minimised != state->windowMinimised) {
      state->windowMinimised = minimised;
      owner->SetApplicationPaused(minimised);
    }
    state->sprites.CompleteRequests(owner->time().frameCount());
  });
  world.AddFrameHook(FramePhase::Render, kRenderHookOrder, [state, owner] {
    // Iterates over a copy, because a driver that enables or disables another would change the
    // registered list during the loop.
    for (CameraDriver* driver : std::vector<CameraDriver*>(state->cameraDrivers.items())) driver->Drive();
    // Runs even when no frame is drawn, so OnGUI code still gets its call in headless runs.
    RunGuiPass(*owner, state->gui);
    if (DrawsThisFrame(*owner)) {
      BuildFrame(*state, state->frame);
      state->backend->Render(state->frame);
      // Has to come before Present, after which the frame's pixels are no longer guaranteed to be
      // readable.
      for (const std::string& path : state->screenshotRequests) state->backend->SaveScreenshot(path);
      state->screenshotRequests.clear();
    }
    state->backend->Present();
  });
  return rw;
}

void Rendering::BuildFrame(RenderWorld& world, DrawList& list) {
  list.Clear();
  // Black first, so a screen no camera clears shows nothing of earlier frames.
  DrawCommand black;
  black.kind = DrawKind::Clear;
  black.color = Color::Black();
  list.commands.push_back(black);
  int nextMaskId = 1;
  std::vector<WorldQuad> quads;
  std::vector<Item> items;
  // Sorted as a copy, leaving the registration order intact to settle equal depths. Cameras of
  // higher depth draw later, over the others.
  std::vector<Camera*> cameras = world.cameras.items();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) DrawCamera(world, *camera, nextMaskId, list, quads, items);
  AppendGui(world.gui, list);
}

void Rendering::RequestScreenshot(World& world, std::string path) {
  RenderWorld::Of(world).screenshotRequests.push_back(std::move(path));
}

bool Rendering::DrawsThisFrame(World& world) {
  const RenderWorld& rw = RenderWorld::Of(world);
  // A pending request is enough to get a frame drawn; the render hook then clears the requests, so
  // a backend that skips frames goes back to skipping.
  return !rw.backend || rw.backend->drawsEveryFrame() || !rw.screenshotRequests.empty();
}

}  // namespace engine::render
