#pragma once
// Shared pieces of the UI layer's tests: a recording tween backend, a world with a 1000 x 1000
// screen-space canvas at scale 1 (UI units are pixels), and object builders.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/interface/ui/ui_tweens.h"

namespace orvan::testing {

// Records every tween; tests finish them by hand. Cancelled tweens never complete.
class RecordingTweens : public IUITweenBackend {
 public:
  struct Entry {
    int id = 0;
    UITween tween;
    const engine::GameObject* ownerObject = nullptr;
    bool running = true;
    bool cancelled = false;
  };

  int Start(UITween tween) override {
    Entry entry;
    entry.id = nextId_++;
    if (auto* c = dynamic_cast<engine::Component*>(tween.owner)) entry.ownerObject = &c->gameObject();
    entry.tween = std::move(tween);
    entries.push_back(std::move(entry));
    return entries.back().id;
  }
  void Cancel(int id) override {
    for (Entry& e : entries)
      if (e.id == id && e.running) {
        e.running = false;
        e.cancelled = true;
      }
  }
  void Cancel(const engine::Object& owner) override {
    for (Entry& e : entries)
      if (e.running && (e.tween.owner == &owner || e.ownerObject == &owner)) {
        e.running = false;
        e.cancelled = true;
      }
  }

  // Writes the tween's end value and runs its completion; nothing for an ended tween.
  void Finish(int id) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].id != id || !entries[i].running) continue;
      entries[i].running = false;
      // Copies: the completion may start tweens and grow the list.
      const UITween tween = entries[i].tween;
      tween.set(tween.to);
      if (tween.settings.onComplete) tween.settings.onComplete();
      return;
    }
  }
  void FinishAll() {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].running) Finish(entries[i].id);
  }

  const Entry* Find(int id) const {
    for (const Entry& e : entries)
      if (e.id == id) return &e;
    return nullptr;
  }
  // Pointers into `entries`: valid until the next tween starts.
  std::vector<const Entry*> Running() const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries)
      if (e.running) out.push_back(&e);
    return out;
  }
  const Entry& Last() const { return entries.back(); }
  void Clear() { entries.clear(); }

  std::vector<Entry> entries;

 private:
  int nextId_ = 1;
};

class UiWorld {
 public:
  UiWorld() {
    engine::ui::UiScreen::SetSize({1000.0f, 1000.0f});
    canvasObject = engine::GameObject::Create<engine::ui::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    tweens = std::make_shared<RecordingTweens>();
    UITweens::SetBackend(tweens);
  }

  // An inactive rectangle under `parent` (the canvas when none), so components can be authored
  // before they wake; switch it on with SetActive(true).
  engine::GameObject* Authored(const std::string& name, engine::Transform* parent = nullptr,
                               engine::Vector2 size = {100.0f, 100.0f}) {
    engine::GameObject* g =
        engine::GameObject::Create<engine::ui::RectTransform>(name, parent ? parent : &canvasObject->transform());
    g->SetActive(false);
    static_cast<engine::ui::RectTransform&>(g->transform()).SetSizeDelta(size);
    return g;
  }
  engine::ui::EventSystem* AddEventSystem() {
    return engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  }

  engine::TestDriver driver;
  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  std::shared_ptr<RecordingTweens> tweens;
};

}  // namespace orvan::testing
