#pragma once
// What every screen must keep in every window shape, checked on a client of the game harness:
// each shown label fits its box (no wrap past its height, no line wider than its box), each
// shown control lies inside the window, and during a match no control covers the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/math/rect.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "tests/support/game_harness.h"

namespace zorp::testing {

// The arena's frame in world units (the floor sprite is 17.2 x 8.6).
inline constexpr float kArenaHalfWidth = 8.6f;
inline constexpr float kArenaHalfHeight = 4.3f;

// Shown: active, and no canvas group above it fades it out.
inline bool Shown(engine::Transform& t) {
  if (!t.gameObject().activeInHierarchy()) return false;
  for (engine::GameObject* at = &t.gameObject(); at; at = at->parent())
    if (auto* group = at->GetComponent<engine::ui::CanvasGroup>())
      if (group->alpha < 0.05f) return false;
  return true;
}

// The rect of a UI element in window pixels.
inline engine::Rect ScreenRect(engine::Transform& t) {
  const auto corners = static_cast<engine::ui::RectTransform&>(t).GetWorldCorners();
  return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// The arena's frame in window pixels, as the main camera shows it.
inline engine::Rect ArenaOnScreen() {
  const engine::render::Camera* camera = engine::render::Camera::main();
  const engine::Vector3 low = camera->WorldToScreenPoint({-kArenaHalfWidth, -kArenaHalfHeight, 0});
  const engine::Vector3 high = camera->WorldToScreenPoint({kArenaHalfWidth, kArenaHalfHeight, 0});
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Checks the client's current screen; `where` names it in failures.
inline void ExpectScreenFits(GameClient& c, const std::string& where, bool arenaShown) {
  const auto width = static_cast<float>(c.In([] { return engine::render::Screen::width(); }));
  const auto height = static_cast<float>(c.In([] { return engine::render::Screen::height(); }));
  c.In([&] {
    for (engine::ui::Text* text : c.world().FindObjectsByType<engine::ui::Text>(false)) {
      if (text->text().empty() || !Shown(text->transform())) continue;
      const engine::Vector2 box = static_cast<engine::ui::RectTransform&>(text->transform()).size();
      float widest = 0.0f;
      for (const auto& line : text->Lines()) widest = std::max(widest, line.width);
      EXPECT_LE(text->preferredHeight(), box.y + 1.0f)
          << where << ": \"" << text->text() << "\" wraps past its box (" << text->gameObject().name() << ")";
      EXPECT_LE(widest, box.x + 1.0f) << where << ": \"" << text->text() << "\" is wider than its box";
      const engine::Rect shown = ScreenRect(text->transform());
      EXPECT_TRUE(shown.XMin() >= -1.0f && shown.YMin() >= -1.0f && shown.XMax() <= width + 1.0f && shown.YMax() <= height + 1.0f)
          << where << ": \"" << text->text() << "\" leaves the window";
    }
    const engine::Rect arena = ArenaOnScreen();
    if (arenaShown) {
      EXPECT_GE(arena.XMin(), -1.0f) << where << ": the arena's left edge is cut off";
      EXPECT_LE(arena.XMax(), width + 1.0f) << where << ": the arena's right edge is cut off";
      EXPECT_GE(arena.YMin(), -1.0f) << where;
      EXPECT_LE(arena.YMax(), height + 1.0f) << where;
    }
    for (engine::ui::Selectable* control : c.world().FindObjectsByType<engine::ui::Selectable>(false)) {
      if (!Shown(control->transform())) continue;
      const engine::Rect box = ScreenRect(control->transform());
      const std::string name = control->gameObject().name();
      EXPECT_GE(box.XMin(), -1.0f) << where << ": " << name << " leaves the window";
      EXPECT_GE(box.YMin(), -1.0f) << where << ": " << name << " leaves the window";
      EXPECT_LE(box.XMax(), width + 1.0f) << where << ": " << name << " leaves the window";
      EXPECT_LE(box.YMax(), height + 1.0f) << where << ": " << name << " leaves the window";
      if (arenaShown) {
        EXPECT_FALSE(box.Overlaps(arena)) << where << ": " << name << " covers the arena";
      }
    }
  });
}

}  // namespace zorp::testing
