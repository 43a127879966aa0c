#pragma once
// The building blocks every front-end screen is made of, in the game's look: canvases on the
// 1280 x 720 reference, the violet backdrop, cream cards that pop in, outlined buttons that react
// and click, check boxes, text fields and labels. Positions are from the parent's centre, y up.
#include <string>

#include "game/match/play/orientation_layout.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/ui_builders.h"

namespace zorp::ui_kit {

enum class Style { Primary, Secondary, Danger, Quiet };

using orvan::builders::Fill;
using orvan::builders::Label;
using orvan::builders::Node;
using orvan::builders::Rect;
// A screen canvas on the 1280 x 720 reference, left inactive so its subtree can be authored
// before it wakes.
engine::GameObject* CanvasRoot(const std::string& name, int sortingOrder);
// The violet backdrop with its soft vertical shade and a few floating dots.
void Backdrop(engine::Transform* parent);
// A cream card with the outline and its drop shadow.
engine::GameObject* Card(const std::string& name, engine::Transform* parent, engine::Vector2 offset, engine::Vector2 size,
                         engine::Vector2 anchor = {0.5f, 0.5f});
// Makes `object` a panel that pops in with an overshoot and fades, and pops out again.
orvan::OrvanUIPanel* PopPanel(engine::GameObject& object, bool startShown);
// Keyboard and pad users start on the first control under `parent` whenever the panel shows.
void SelectFirstOnShow(orvan::OrvanUIPanel& panel, engine::Transform& parent);
// A panel that only fades.
orvan::OrvanUIPanel* FadePanel(engine::GameObject& object, bool startShown);
// What a fading panel needs on its object, for panels of their own kind (add the panel after).
void FadeElements(engine::GameObject& object);
orvan::OrvanUIButton* Button(const std::string& label, engine::Transform* parent, engine::Vector2 offset,
                             engine::Vector2 size, Style style = Style::Primary);
// A button's object in the game's look (image, engine button, caption, reactions, click sound),
// without its toolkit control; ButtonOf adds a control of its own kind to it.
engine::GameObject* ButtonLook(const std::string& label, engine::Transform* parent, engine::Vector2 offset,
                               engine::Vector2 size, Style style);
// A check box with its caption to the right; the whole row toggles.
engine::ui::Toggle* CheckBox(const std::string& caption, engine::Transform* parent, engine::Vector2 offset, float width);
engine::ui::InputField* TextField(const std::string& placeholder, engine::Transform* parent, engine::Vector2 offset,
                                  engine::Vector2 size);
// A sound of the persistent bank on `object`, played on each raise of `event`.
template <class E>
void SoundOn(engine::GameObject& object, E& event, const char* clip) {
  auto* sound = object.AddComponent<orvan::Play2DSFX>();
  sound->audioInfo.audioType = orvan::AudioType::SFX;
  sound->audioInfo.clipID = clip;
  engine::Ref<orvan::Play2DSFX> ref(sound);
  event.Subscribe(sound, [ref](auto&&...) {
    if (ref) ref->PlayAudio();
  });
}

// Escape (the UI's cancel) anywhere under `screen` presses `back`; a header over other screens
// (built inactive) takes their unclaimed Escape too.
void BackOnEscape(engine::GameObject& screen, orvan::OrvanUIButton& back, bool overOtherScreens = false);

// An orientation layout on `root` whose entries are placed for the screen's shape when it wakes
// and again on every orientation change.
OrientationLayout* FollowOrientation(engine::GameObject& root);

template <class Control>
Control* ButtonOf(const std::string& label, engine::Transform* parent, engine::Vector2 offset, engine::Vector2 size,
                  Style style = Style::Primary) {
  engine::GameObject* object = ButtonLook(label, parent, offset, size, style);
  auto* control = object->AddComponent<Control>();
  SoundOn(*object, control->onInteractiveUIHoverEnter, "ui_hover");
  return control;
}

// The round character of the front end: a body of `color` with eyes and a smile.
engine::GameObject* Character(engine::Transform* parent, engine::Vector2 offset, float size, engine::Color color);

}  // namespace zorp::ui_kit
