/*
 * Builds the shared look of the front end in code: canvases, backdrops, cards, panels, buttons,
 * check boxes, text fields and the character. Scene builders call these functions and then adjust
 * or wire up what they return; nothing is remembered between calls. Controls are put together from
 * the small helpers for sprite, tint, reaction and focus ring, while panels get their properties,
 * canvas group and tween elements before the panel component itself. The tweens set up here run on
 * unscaled time, so they still play while the game's time is stopped.
 */
#include "game/scenes/ui_kit.h"

#include "game/match/look/palette.h"
#include "game/meta/widgets/back_on_cancel.h"
#include "game/meta/widgets/focus_ring.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "toolkit/foundation/screen/screen_orientation_event.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/interface/ui/interaction_elements.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/panel_elements.h"

namespace zorp::ui_kit {

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kReactSeconds = 0.1f;
constexpr float kPopSeconds = 0.25f;

Color BaseOf(Style style) {
  switch (style) {
    case Style::Primary: return palette::kPrimary;
    case Style::Secondary: return palette::kSecondary;
    case Style::Danger: return palette::kDanger;
    case Style::Quiet: return palette::kPanel;
  }
  // Reached only by a value outside the four styles. The switch has no default case, so a compiler
  // can warn when a new style is not handled.
  return palette::kPrimary;
}

Image* SpriteImage(GameObject& object, const char* sprite, Color color) {
  Image* image = object.AddComponent<Image>();
  image->sprite = sprite;
  // Slicing keeps the sprite's corners undistorted, so one image serves controls of any size.
  image->type = Image::Type::Sliced;
  image->color = color;
  return image;
}


// Scale 1.05 on hover or selection, 0.95 on press: the control answers before it acts.
void React(GameObject& object) {
  object.AddComponent<orvan::ElementProperties>();
  auto* scale = object.AddComponent<orvan::InteractionElementScale>();
  scale->tweenSeconds = kReactSeconds;
  scale->useUnscaledTime = true;
  scale->curve_Default = tween::Ease::OutQuad;
  // The list is positional, with a flag before each value, so its order must follow the struct's.
  scale->scale = {true, Vector3::One(), true, Vector3::One(), true, {0.95f, 0.95f, 1},
                  true, {1.05f, 1.05f, 1}, false, Vector3::One(), tween::Ease::OutQuad, false};
  // Hidden controls fade away instead of blinking out.
  object.AddComponent<CanvasGroup>();
  auto* alpha = object.AddComponent<orvan::InteractionElementAlpha>();
  alpha->tweenSeconds = kReactSeconds;
  alpha->useUnscaledTime = true;
  alpha->alpha.tweenDefault = true;
  alpha->alpha.valueDefault = 1.0f;
  alpha->alpha.tweenOnHide = true;
  alpha->alpha.valueOnHide = 0.0f;
}

void Tint(Selectable& control, Image& image, Color base) {
  control.targetGraphic = Ref<Graphic>(&image);
  control.colors.normal = base;
  // Pointer and focus get the same tint, 15% of the way to white: a channel of 0.4 becomes 0.49.
  // Callers may replace single states afterwards, as TextField does.
  control.colors.highlighted = Color::Lerp(base, Color::White(), 0.15f);
  control.colors.selected = Color::Lerp(base, Color::White(), 0.15f);
  control.colors.pressed = Color::Lerp(base, Color::Black(), 0.15f);
  control.colors.disabled = Color(base.r, base.g, base.b, 0.4f);
}

}  // namespace

// A higher sortingOrder is drawn on top: the settings use 10 and the rewarded ad confirmation 60.
GameObject* CanvasRoot(const std::string& name, int sortingOrder) {
  return orvan::builders::CanvasRoot(name, sortingOrder, {1280, 720});
}

void Backdrop(Transform* parent) {
  GameObject* backdrop = Fill("Backdrop", parent);
  constexpr int kBands = 24;
  for (int i = 0; i < kBands; ++i) {
    GameObject* band = GameObject::Create<RectTransform>("Band", &backdrop->transform());
    const float y0 = static_cast<float>(i) / kBands;
    // Each band reaches 0.002 into the next, so rounding leaves no line between them: band 0 spans
    // 0 to about 0.0437 and band 1 starts at about 0.0417.
    Rect(*band).SetAnchors({0, y0}, {1, y0 + 1.0f / kBands + 0.002f});
    Rect(*band).SetSizeDelta({0, 0});
    Image* image = band->AddComponent<Image>();
    image->color = Color::Lerp(palette::kBackgroundBottom, palette::kBackgroundTop, y0);
    image->raycastTarget = false;
  }
  struct Dot {
    Vector2 anchor;
    float size;
    float alpha;
  };
  // Anchors are fractions of the backdrop, so the dots keep their relative places on any screen
  // shape while their sizes stay fixed.
  for (const Dot& d : {Dot{{0.07f, 0.82f}, 90, 0.07f}, Dot{{0.93f, 0.18f}, 140, 0.06f}, Dot{{0.85f, 0.88f}, 46, 0.1f},
                       Dot{{0.12f, 0.16f}, 60, 0.08f}, Dot{{0.55f, 0.95f}, 30, 0.1f}}) {
    GameObject* dot = Node("Dot", &backdrop->transform(), {0, 0}, {d.size, d.size}, d.anchor);
    Image* image = dot->AddComponent<Image>();
    image->sprite = "ui/dot";
    image->color = Color(1, 1, 1, d.alpha);
    image->raycastTarget = false;
  }
}

GameObject* Card(const std::string& name, Transform* parent, Vector2 offset, Vector2 size, Vector2 anchor) {
  GameObject* card = Node(name, parent, offset, size, anchor);
  // Made before the face so that it lies behind it. Its size is fixed while the face stretches, so
  // code that resizes a card must resize the shadow as well.
  GameObject* shadow = Node("Shadow", &card->transform(), {0, -6}, size);
  SpriteImage(*shadow, "ui/shadow", Color::White())->raycastTarget = false;
  GameObject* face = Fill("Face", &card->transform());
  SpriteImage(*face, "ui/panel", Color::White());
  return card;
}

// Kept apart from FadePanel for callers that add a panel class of their own, as the settings
// panels do.
void FadeElements(GameObject& object) {
  object.AddComponent<orvan::ElementProperties>();
  object.AddComponent<CanvasGroup>();
  auto* alpha = object.AddComponent<orvan::PanelElementAlpha>();
  alpha->tweenSeconds = kPopSeconds;
  alpha->useUnscaledTime = true;
}

orvan::OrvanUIPanel* FadePanel(GameObject& object, bool startShown) {
  FadeElements(object);
  auto* panel = object.AddComponent<orvan::OrvanUIPanel>();
  panel->startActiveState = startShown;
  return panel;
}

void SelectFirstOnShow(orvan::OrvanUIPanel& panel, Transform& parent) {
  panel.setSelectedObjectOnShow = true;
  panel.setSelectedObjectUsingFirstChild = true;
  panel.selectedObjectParentOnShow = Ref<Transform>(&parent);
}

orvan::OrvanUIPanel* PopPanel(GameObject& object, bool startShown) {
  object.AddComponent<orvan::ElementProperties>();
  object.AddComponent<CanvasGroup>();
  auto* alpha = object.AddComponent<orvan::PanelElementAlpha>();
  // The fade takes 0.6 * 0.25 = 0.15 seconds, so the panel is opaque while the scale is still
  // moving and the slight overshoot of OutBack can be seen.
  alpha->tweenSeconds = kPopSeconds * 0.6f;
  alpha->useUnscaledTime = true;
  auto* scale = object.AddComponent<orvan::PanelElementScale>();
  scale->tweenDefaultScale = {0.85f, 0.85f, 1};
  scale->tweenToScale = Vector3::One();
  scale->tweenSeconds = kPopSeconds;
  scale->tweenCurve = tween::Ease::OutBack;
  scale->useUnscaledTime = true;
  auto* panel = object.AddComponent<orvan::OrvanUIPanel>();
  panel->startActiveState = startShown;
  return panel;
}

// A ring just outside the control, shown while it holds the focus.
void AddFocusRing(GameObject& control, GameObject* over = nullptr) {
  // The ring may surround another object than the control it follows: a check box takes the focus
  // with its whole row but shows the ring around the box.
  GameObject* ring = Fill("Focus", over ? &over->transform() : &control.transform());
  // Added to the stretched size, this puts the ring 8 units outside on every side: 64 across
  // around a box of 48.
  Rect(*ring).SetSizeDelta({16, 16});
  Image* image = SpriteImage(*ring, "ui/focus_ring", Color::White());
  image->raycastTarget = false;
  ring->SetActive(false);
  // Placed on the control because the ring itself starts inactive.
  auto* focus = control.AddComponent<FocusRing>();
  focus->control = Ref<GameObject>(&control);
  focus->ring = Ref<GameObject>(ring);
}

GameObject* ButtonLook(const std::string& label, Transform* parent, Vector2 offset, Vector2 size, Style style) {
  GameObject* object = Node(label, parent, offset, size);
  Image* image = SpriteImage(*object, "ui/button", BaseOf(style));
  auto* button = object->AddComponent<engine::ui::Button>();
  Tint(*button, *image, BaseOf(style));
  // The text size follows the height: a button 64 high gets 32, one 60 high gets 28.
  Label(*object, label, size.y >= 64 ? 32.0f : 28.0f, style == Style::Quiet ? palette::kTextOnPanel : palette::kOutline);
  React(*object);
  AddFocusRing(*object);
  SoundOn(*object, button->onClick, style == Style::Quiet ? "ui_back" : "ui_click");
  return object;
}

orvan::OrvanUIButton* Button(const std::string& label, Transform* parent, Vector2 offset, Vector2 size, Style style) {
  return ButtonOf<orvan::OrvanUIButton>(label, parent, offset, size, style);
}

Toggle* CheckBox(const std::string& caption, Transform* parent, Vector2 offset, float width) {
  GameObject* row = Node(caption, parent, offset, {width, 56});
  // Invisible, but it takes pointer hits over the whole row, so a click on the caption works as
  // well as one on the box.
  Image* hit = row->AddComponent<Image>();
  hit->color = Color::Clear();
  auto* toggle = row->AddComponent<Toggle>();
  // With a width of 360 the box is centred at -152 and ends at -128. The caption, 288 wide and
  // centred at 36, starts at -108, which leaves a gap of 20.
  GameObject* box = Node("Box", &row->transform(), {-width / 2 + 28, 0}, {48, 48});
  Image* boxImage = box->AddComponent<Image>();
  boxImage->sprite = "ui/check_box";
  Tint(*toggle, *boxImage, Color::White());
  GameObject* mark = Node("Check", &box->transform(), {0, 0}, {28, 28});
  Image* markImage = mark->AddComponent<Image>();
  markImage->sprite = "ui/check_mark";
  markImage->raycastTarget = false;
  toggle->graphic = Ref<Graphic>(markImage);
  toggle->SetIsOnWithoutNotify(false);
  AddFocusRing(*row, box);
  GameObject* text = Node("Caption", &row->transform(), {36, 0}, {width - 72, 56});
  Label(*text, caption, 24, palette::kTextOnPanel, TextAnchor::MiddleLeft);
  SoundOn(*row, toggle->onValueChanged, "ui_toggle");
  return toggle;
}

InputField* TextField(const std::string& placeholder, Transform* parent, Vector2 offset, Vector2 size) {
  GameObject* object = Node("Field", parent, offset, size);
  Image* image = SpriteImage(*object, "ui/field", Color::White());
  auto* field = object->AddComponent<InputField>();
  Tint(*field, *image, Color::White());
  // Tint lightens towards white, which changes nothing on a white base, so the selected state
  // needs a colour of its own to be visible.
  field->colors.selected = palette::Rgb(0xfff8ea);
  GameObject* inner = Node("Text", &object->transform(), {0, 0}, {size.x - 40, size.y});
  Text* text = Label(*inner, "", 28, palette::kTextOnPanel, TextAnchor::MiddleLeft);
  // Typed markup must appear as plain characters instead of formatting the text.
  text->richText = false;
  field->textComponent = Ref<Text>(text);
  // Shares the rectangle of the typed text, so the hint stands exactly where typing begins.
  Text* hint = Label(*inner, placeholder, 28, palette::Rgb(0x1d1b2e, 0.45f), TextAnchor::MiddleLeft);
  field->placeholder = Ref<Graphic>(hint);
  AddFocusRing(*object);
  return field;
}

void BackOnEscape(GameObject& screen, orvan::OrvanUIButton& back, bool overOtherScreens) {
  engine::ui::Button* button = back.Btn();
  // Without an engine button there is nothing to press, so the screen gets no cancel handling.
  if (!button) return;
  auto* cancel = screen.AddComponent<BackOnCancel>();
  cancel->back = Ref<engine::ui::Selectable>(button);
  cancel->takeUnclaimed = overOtherScreens;
}

OrientationLayout* FollowOrientation(GameObject& root) {
  auto* layout = root.AddComponent<OrientationLayout>();
  auto* events = root.AddComponent<orvan::ScreenOrientationEvent>();
  // The handlers hold this reference and test it, so an event that comes after the layout is gone
  // does nothing.
  Ref<OrientationLayout> ref(layout);
  events->onPortraitMode.Subscribe(layout, [ref] {
    if (ref) ref->Apply(true);
  });
  events->onLandScapeMode.Subscribe(layout, [ref] {
    if (ref) ref->Apply(false);
  });
  return layout;
}

GameObject* Character(Transform* parent, Vector2 offset, float size, Color color) {
  GameObject* root = Node("Character", parent, offset, {size, size});
  GameObject* shadow = Node("Shadow", &root->transform(), {0, -size * 0.52f}, {size * 0.8f, size * 0.16f});
  Image* shadowImage = shadow->AddComponent<Image>();
  shadowImage->sprite = "ui/dot";
  shadowImage->color = Color(0, 0, 0, 0.25f);
  shadowImage->raycastTarget = false;
  // Parts are drawn in the order they are made, so the body comes first and the face on top.
  // Positions and sizes are fractions of size, and the parts ignore the pointer.
  auto part = [&](const char* name, const char* sprite, Vector2 at, Vector2 partSize, Color tint) {
    GameObject* p = Node(name, &root->transform(), at, partSize);
    Image* image = p->AddComponent<Image>();
    image->sprite = sprite;
    image->color = tint;
    image->raycastTarget = false;
  };
  part("Body", "ui/blob", {0, 0}, {size, size}, color);
  // Both pupils are shifted the same way, so the character looks to one side: at size 100 the eyes
  // are at -20 and 20, the pupils at -17 and 23.
  for (float side : {-1.0f, 1.0f}) {
    part("Eye", "ui/eye", {side * size * 0.2f, size * 0.14f}, {size * 0.26f, size * 0.26f}, Color::White());
    part("Pupil", "ui/pupil", {side * size * 0.2f + size * 0.03f, size * 0.12f}, {size * 0.12f, size * 0.12f},
         Color::White());
  }
  part("Mouth", "ui/mouth", {0, -size * 0.2f}, {size * 0.46f, size * 0.15f}, Color::White());
  part("Tongue", "ui/tongue", {0, -size * 0.26f}, {size * 0.2f, size * 0.1f}, Color::White());
  return root;
}

}  // namespace zorp::ui_kit
