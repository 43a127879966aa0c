/*
 * Collects marks for changed layout trees and rebuilds the root canvases they concern, once per
 * RebuildMarkedLayouts call. Marks and watched components live in a per-world RebuildState, and a
 * tree is known by its topmost rectangle. Components enter through WatchLayoutSettings and must
 * leave through UnwatchLayoutSettings; in between their settings are polled for changes.
 */
#include "platform/ui/layout_rebuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_metrics.h"

namespace engine::ui {

namespace {

struct Watched {
  Ref<Component> component;
  // Not owned; used only after the component reference has been found alive.
  ILayoutSettings* settings = nullptr;
};

// One world's marks and watched components.
struct RebuildState {
  std::vector<Ref<RectTransform>> marked;  // tops of marked trees
  std::vector<Watched> watched;
  std::uint64_t metricsVersion = 0;
  // Keeps the first run from taking the initial metrics version for a change.
  bool metricsSeen = false;
};

RebuildState& State(World& world) {
  // Its address, not its value, serves as the key for this state.
  static const char key = 0;
  return world.Local<RebuildState>(&key, [] { return RebuildState{}; });
}

// The highest rectangle above (or at) `rect`: the key under which its tree is marked.
const RectTransform& TopOf(const RectTransform& rect) {
  const RectTransform* top = &rect;
  while (const RectTransform* up = top->parentRect()) top = up;
  return *top;
}

bool Holds(const std::vector<Ref<RectTransform>>& list, const RectTransform& rect) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<RectTransform>& r) { return r.Get() == &rect; });
}

void MarkWatchedChanges(RebuildState& state) {
  for (const Watched& w : state.watched) {
    Component* component = w.component.Get();
    // Asking also records the current values, so a change is reported once.
    if (!component || !w.settings->LayoutSettingsChanged()) continue;
    if (const auto* rect = dynamic_cast<const RectTransform*>(&component->transform())) MarkLayoutForRebuild(*rect);
  }
}

}  // namespace

void MarkLayoutForRebuild(const RectTransform& rect) {
  RebuildState& state = State(rect.world());
  const RectTransform& top = TopOf(rect);
  // Many changes in one tree leave a single entry.
  if (!Holds(state.marked, top)) state.marked.emplace_back(const_cast<RectTransform*>(&top));
}

void WatchLayoutSettings(Component& component, ILayoutSettings& settings) {
  State(component.world()).watched.push_back({Ref<Component>(&component), &settings});
  settings.LayoutSettingsChanged();  // takes the current fields as seen
  if (const auto* rect = dynamic_cast<const RectTransform*>(&component.transform())) MarkLayoutForRebuild(*rect);
}

void UnwatchLayoutSettings(Component& component) {
  // Entries whose component is already gone are swept out too.
  std::erase_if(State(component.world()).watched,
                [&](const Watched& w) { return !w.component || w.component.Get() == &component; });
  if (const auto* rect = dynamic_cast<const RectTransform*>(&component.transform())) MarkLayoutForRebuild(*rect);
}

void RebuildMarkedLayouts(World& world) {
  RebuildState& state = State(world);
  const std::vector<Canvas*> roots = Canvas::RootsInDrawOrder();
  for (Canvas* canvas : roots) canvas->FollowScreen();
  // Must run before the marks are taken below, so that changed settings are rebuilt in this same
  // call.
  MarkWatchedChanges(state);
  // Other text metrics lay every text out anew.
  const std::uint64_t metrics = ITextMetrics::CurrentVersion();
  const bool metricsChanged = state.metricsSeen && metrics != state.metricsVersion;
  state.metricsVersion = metrics;
  state.metricsSeen = true;
  // What a rebuild itself moves is marked again and rebuilt next frame, until nothing moves.
  std::vector<Ref<RectTransform>> marked = std::exchange(state.marked, {});
  for (Canvas* canvas : roots) {
    RectTransform& rect = canvas->rectTransform();
    // Marks are stored under the top rectangle, so the canvas is looked up by its top as well.
    // Changed metrics rebuild all root canvases, marked or not.
    if (!metricsChanged && !Holds(marked, TopOf(rect))) continue;
    rect.Refresh();
    ForceRebuildLayoutImmediate(rect);
  }
}

}  // namespace engine::ui
