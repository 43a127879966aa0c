#include "platform/services/overlay/stand_in_overlay.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::services {

using namespace engine::ui;

namespace {

constexpr int kSortingOrder = 2000;  // above every game canvas (the painter allows up to 2047)
const Color kBackdrop(0x1d / 255.0f, 0x1b / 255.0f, 0x2e / 255.0f, 0.95f);  // the art's outline colour
const Color kTitle(1.0f, 0.85f, 0.3f, 1.0f);

// With a zero size delta the rectangle matches its anchor area exactly. The cast needs an object
// created with a RectTransform, as those in this code are.
RectTransform& Fill(GameObject* object, Vector2 anchorMin, Vector2 anchorMax) {
  auto& rt = static_cast<RectTransform&>(object->transform());
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  return rt;
}

Text* AddText(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, float size, Color color) {
  GameObject* object = GameObject::Create<RectTransform>(name, &parent->transform());
  // The anchors span the parent's full width and -48 is taken off it: a parent 800 wide leaves 752
  // for the text.
  Fill(object, anchorMin, anchorMax).SetSizeDelta({-48, 0});
  Text* text = object->AddComponent<Text>();
  text->fontSize = size;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = color;
  text->richText = false;
  text->raycastTarget = false;
  return text;
}

}  // namespace

StandInOverlay::StandInOverlay() {
  GameObject* root = GameObject::Create<RectTransform>("Stand-in screen");
  // Without this, loading another scene would destroy the canvas while the overlay still refers to
  // it.
  World::Current().scenes().DontDestroyOnLoad(*root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kSortingOrder);
  GameObject* backdrop = GameObject::Create<RectTransform>("Backdrop", &root->transform());
  Fill(backdrop, {0, 0}, {1, 1});
  Image* image = backdrop->AddComponent<Image>();
  image->color = kBackdrop;
  image->raycastTarget = true;  // takes every pointer hit while shown
  title_ = Ref<Text>(AddText(root, "Title", {0, 0.6f}, {1, 0.8f}, 34, kTitle));
  body_ = Ref<Text>(AddText(root, "Lines", {0, 0.2f}, {1, 0.6f}, 20, Color::White()));
  root->SetActive(false);
  root_ = Ref<GameObject>(root);
}

StandInOverlay::~StandInOverlay() {
  // Hiding first switches a paused event system back on; otherwise destroying the overlay during a
  // screen would leave the game without input.
  Hide();
  if (GameObject* root = root_.Get()) GameObject::Destroy(root);
}

void StandInOverlay::Show(const StandInScreen& screen) {
  GameObject* root = root_.Get();
  // Leaving before the event system is touched matters: with no canvas to show, input must not be
  // paused.
  if (!root) return;
  std::string lines;
  // Joins with line breaks between lines and none at the ends: "a" and "b" become "a\nb".
  for (const std::string& line : screen.lines) lines += (lines.empty() ? "" : "\n") + line;
  if (Text* t = title_.Get()) t->SetText(screen.title);
  if (Text* b = body_.Get()) b->SetText(lines);
  root->SetActive(true);
  // Keys and pads drive the UI through the event system: off while the screen shows.
  if (EventSystem* events = EventSystem::current()) {
    events->SetEnabled(false);
    // Remembers the very system that was switched off, since another may be current by the time
    // Hide runs.
    pausedEvents_ = Ref<EventSystem>(events);
  }
}

void StandInOverlay::Hide() {
  if (GameObject* root = root_.Get()) root->SetActive(false);
  if (EventSystem* events = pausedEvents_.Get()) events->SetEnabled(true);
  // Forgetting it makes a second Hide harmless: it cannot enable a system that someone else
  // disabled later.
  pausedEvents_ = Ref<EventSystem>();
}

void StandInOverlay::Install() { StandInStage::Current().SetPresenter(std::make_shared<StandInOverlay>()); }

}  // namespace engine::services
