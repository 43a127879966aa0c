/*
 * Builds the widget tree from the top down: event system, canvas, then the controls as children of
 * the canvas root. TopLeftBox places a box by its distance from the parent's top left corner,
 * Control turns an object into a tinted widget, and InsetLabel puts text on it. The menu buttons
 * report back by writing to the status label. Layout is forced once everything exists, and the
 * first selection is made last.
 */
#include "apps/demos/ui/ui_demo_scene.h"

#include "platform/engine/game_object.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/interface/ui/ui_builders.h"

namespace zorp::demos {

using namespace engine;
using namespace engine::ui;
using orvan::builders::Label;
using orvan::builders::Rect;
using orvan::builders::TopLeftBox;

namespace {

// The demo's labels keep 6 px clear of their box's sides.
Text* InsetLabel(GameObject& parent, const std::string& text, float size, Color color, TextAnchor alignment) {
  Text* label = Label(parent, text, size, color, alignment);
  // The label stretches with its parent, so a negative delta shrinks it: in a box 240 wide the
  // text gets 228, 6 off each side.
  Rect(label->gameObject()).SetSizeDelta({-12, 0});
  return label;
}

template <class T>
T* Control(GameObject* object, Color color) {
  // The image comes first because the control needs it as its target graphic. The state colours
  // all derive from one base: kDemoButton (0.25, 0.45, 0.85) is selected as (0.60, 0.60, 0.525),
  // halfway to the accent, and pressed as (0.175, 0.315, 0.595).
  Image* image = object->AddComponent<Image>();
  image->color = color;
  T* control = object->AddComponent<T>();
  control->targetGraphic = Ref<Graphic>(image);
  control->colors.normal = color;
  control->colors.highlighted = Color::Lerp(color, Color::White(), 0.25f);
  control->colors.pressed = Color::Lerp(color, Color::Black(), 0.3f);
  control->colors.selected = Color::Lerp(color, kDemoAccent, 0.5f);
  return control;
}

}  // namespace

UiDemo BuildUiDemo() {
  UiDemo demo;
  GameObject* eventSystem = GameObject::Create("EventSystem");
  demo.events = eventSystem->AddComponent<EventSystem>();

  GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
  demo.canvas = canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {960, 540};
  // Width and height weigh the same in the scale. At 1920 x 1080 both ratios are 2, so one canvas
  // unit covers two pixels.
  scaler->matchWidthOrHeight = 0.5f;
  demo.canvas->Refresh();
  Transform* root = &canvasObject->transform();

  GameObject* background = GameObject::Create<RectTransform>("Background", root);
  // Anchored to all four corners with no extra size, it fills the canvas at any aspect ratio. It
  // is created before the other children so that they draw over it.
  Rect(*background).SetAnchors({0, 0}, {1, 1});
  Rect(*background).SetSizeDelta({0, 0});
  background->AddComponent<Image>()->color = kDemoBackground;

  InsetLabel(*TopLeftBox("Title", root, {40, 20}, {600, 50}), "Zorp UI demo", 36, Color::White(),
             TextAnchor::MiddleLeft);
  demo.status =
      InsetLabel(*TopLeftBox("Status", root, {40, 480}, {600, 40}), "Ready", 20, kDemoAccent, TextAnchor::MiddleLeft);

  // Menu: a column of buttons.
  GameObject* menu = TopLeftBox("Menu", root, {40, 90}, {240, 200});
  auto* column = menu->AddComponent<VerticalLayoutGroup>();
  column->spacing = 12;
  // Buttons keep their preferred height instead of sharing out the spare room: 3 x 52 plus two
  // gaps of 12 is 180 of the menu's 200.
  column->childForceExpandHeight = false;
  for (const char* name : {"Play", "Options", "Quit"}) {
    GameObject* object = GameObject::Create<RectTransform>(name, &menu->transform());
    object->AddComponent<LayoutElement>()->preferredHeightValue = 52;
    Button* button = Control<Button>(object, kDemoButton);
    InsetLabel(*object, name, 26, Color::White(), TextAnchor::MiddleCenter);
    Text* status = demo.status;
    const std::string text = std::string(name) + " pressed";
    // Captures the label pointer and the text by value, since the handler outlives both this loop
    // and the local demo.
    button->onClick.Subscribe([status, text] { status->SetText(text); });
    demo.buttons.push_back(button);
  }

  // Settings: toggle, slider, dropdown, text field.
  GameObject* toggleObject = TopLeftBox("Sound Toggle", root, {320, 90}, {240, 44});
  demo.toggle = Control<Toggle>(toggleObject, Color(0.3f, 0.3f, 0.35f, 1.0f));
  GameObject* check = TopLeftBox("Checkmark", &toggleObject->transform(), {6, 6}, {32, 32});
  Image* checkImage = check->AddComponent<Image>();
  checkImage->color = kDemoAccent;
  // The mark lies over the toggle's own image; as a raycast target it would take the clicks meant
  // for the toggle.
  checkImage->raycastTarget = false;
  demo.toggle->graphic = Ref<Graphic>(checkImage);
  // The leading spaces push the word past the checkmark, which covers 6 to 38 px from the left
  // edge.
  InsetLabel(*toggleObject, "      Sound", 22, Color::White(), TextAnchor::MiddleLeft);
  demo.toggle->SetIsOnWithoutNotify(true);

  GameObject* sliderObject = TopLeftBox("Volume Slider", root, {320, 150}, {240, 30});
  demo.slider = Control<Slider>(sliderObject, Color(0.3f, 0.3f, 0.35f, 1.0f));
  GameObject* fill = GameObject::Create<RectTransform>("Fill", &sliderObject->transform());
  // Half width agrees with the starting value below, 5 on a range of 0 to 10.
  Rect(*fill).SetAnchors({0, 0}, {0.5f, 1});
  Rect(*fill).SetSizeDelta({0, 0});
  Image* fillImage = fill->AddComponent<Image>();
  fillImage->color = kDemoAccent;
  fillImage->raycastTarget = false;
  demo.slider->fillRect = Ref<RectTransform>(&Rect(*fill));
  // Range and whole-number rule go in before the value, so that 5 is judged against 0 to 10 and
  // not against the slider's earlier range.
  demo.slider->SetRange(0, 10);
  demo.slider->SetWholeNumbers(true);
  demo.slider->SetValueWithoutNotify(5);

  GameObject* dropdownObject = TopLeftBox("Quality Dropdown", root, {320, 200}, {240, 40});
  demo.dropdown = Control<Dropdown>(dropdownObject, Color(0.85f, 0.85f, 0.9f, 1.0f));
  demo.dropdown->captionText = Ref<Text>(InsetLabel(*dropdownObject, "", 22, Color::Black(), TextAnchor::MiddleLeft));
  demo.dropdown->itemFontSize = 20;
  demo.dropdown->AddOptions({"Low", "Medium", "High"});

  GameObject* fieldObject = TopLeftBox("Name Field", root, {320, 260}, {240, 40});
  demo.field = Control<InputField>(fieldObject, Color(0.95f, 0.95f, 0.95f, 1.0f));
  demo.field->textComponent = Ref<Text>(InsetLabel(*fieldObject, "", 22, Color::Black(), TextAnchor::MiddleLeft));
  demo.field->characterLimit = 16;
  Text* placeholder = InsetLabel(*fieldObject, "Your name", 22, Color(0.5f, 0.5f, 0.5f, 1.0f), TextAnchor::MiddleLeft);
  demo.field->placeholder = Ref<Graphic>(placeholder);

  // A scroll list of twelve entries.
  GameObject* view = TopLeftBox("Scroll View", root, {600, 90}, {320, 380});
  view->AddComponent<Image>()->color = Color(0.16f, 0.17f, 0.24f, 1.0f);
  // Clips the entries to the view, which is shorter than its content.
  view->AddComponent<RectMask2D>();
  demo.list = view->AddComponent<ScrollRect>();
  demo.list->horizontal = false;
  GameObject* content = TopLeftBox("Content", &view->transform(), {0, 0}, {320, 0});
  // Pins the content to the view's top edge at full width. Anchors count y up from the bottom, so
  // 1 is the top, unlike the offsets given to TopLeftBox.
  Rect(*content).SetAnchors({0, 1}, {1, 1});
  Rect(*content).SetSizeDelta({0, 0});
  auto* entries = content->AddComponent<VerticalLayoutGroup>();
  entries->padding = {8, 8, 8, 8};
  entries->spacing = 6;
  entries->childForceExpandHeight = false;
  // Grows the content from zero height to what its entries need: 12 x 40, 11 gaps of 6 and 16 of
  // padding make 562, so 182 of it scrolls in the 380 high view.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  demo.list->content = Ref<RectTransform>(&Rect(*content));
  for (int i = 1; i <= 12; ++i) {
    GameObject* entry = GameObject::Create<RectTransform>("Entry " + std::to_string(i), &content->transform());
    entry->AddComponent<LayoutElement>()->preferredHeightValue = 40;
    Control<Button>(entry, i % 2 ? Color(0.3f, 0.6f, 0.4f, 1.0f) : Color(0.3f, 0.5f, 0.6f, 1.0f));
    InsetLabel(*entry, "Entry " + std::to_string(i), 20, Color::White(), TextAnchor::MiddleLeft);
  }
  // Sizes and places the grouped children now, so the caller gets finished rectangles without
  // waiting for a frame. It must follow the last child added.
  ForceRebuildLayoutImmediate(demo.canvas->rectTransform());

  demo.events->firstSelectedGameObject = Ref<GameObject>(&demo.buttons.front()->gameObject());
  demo.events->SetSelectedGameObject(&demo.buttons.front()->gameObject());
  return demo;
}

}  // namespace zorp::demos
