/*
 * Builds three canvases, a main menu, an options menu and a power-up list, and returns pointers to
 * the parts a caller may want to drive. BuildMenuDemo creates the objects, sets their fields,
 * subscribes the button clicks and then activates the roots, so a component's settings belong
 * before that last step. The click handlers keep component pointers rather than the MenuDemo,
 * which lets the struct be copied but requires the scene objects to be alive when a click arrives.
 * OpenOptions and CloseOptions repeat the steps of the Options and Back handlers, so a change to
 * one path has to be made in the other too.
 */
#include "apps/demos/menu/menu_demo_scene.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "toolkit/interface/ui/interaction_elements.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"
#include "toolkit/interface/ui/panel_elements.h"
#include "toolkit/interface/ui/toggle_control.h"
#include "toolkit/interface/ui/toggle_elements.h"
#include "toolkit/interface/ui/ui_builders.h"
#include "toolkit/motion/follow/orvan_shake.h"
#include "toolkit/motion/follow/smooth_position.h"

namespace zorp::demos {

using namespace engine;
using namespace engine::ui;
using orvan::builders::CanvasRoot;
using orvan::builders::Fill;
using orvan::builders::Label;
using orvan::builders::Rect;
using orvan::builders::TopLeftBox;
using namespace orvan;

namespace {

const Color kBackground{0.10f, 0.11f, 0.16f, 1.0f};
const Color kButton{0.25f, 0.45f, 0.85f, 1.0f};
// Shared by the status text, hovered labels, the marker, the switched-on check and the slider
// fill, and mixed into the selected tint, so changing it recolours all of these.
const Color kAccent{0.95f, 0.75f, 0.20f, 1.0f};
const Color kDim{0.30f, 0.30f, 0.35f, 1.0f};

// The engine control's own tints around a base colour.
void Tint(Selectable& control, Image& image, Color base) {
  image.color = base;
  control.targetGraphic = Ref<Graphic>(&image);
  control.colors.normal = base;
  // Hover keeps the base colour; on the buttons the hover cue comes from the scale and label
  // elements. The selected tint goes 35 percent of the way to kAccent: for kButton the red becomes
  // 0.25 + 0.35 * (0.95 - 0.25) = 0.495. Pressed goes 30 percent towards black, which gives 0.175.
  control.colors.highlighted = base;
  control.colors.selected = Color::Lerp(base, kAccent, 0.35f);
  control.colors.pressed = Color::Lerp(base, Color::Black(), 0.3f);
}

// A panel on `object` that fades (and optionally slides) between hidden and shown.
OrvanUIPanel* MakePanel(GameObject* object, bool startShown, Vector3 hiddenOffset) {
  object->AddComponent<ElementProperties>();
  object->AddComponent<CanvasGroup>();
  auto* alpha = object->AddComponent<PanelElementAlpha>();
  alpha->tweenSeconds = 0.25f;
  // Unscaled time lets the panel animate even while the game's time scale is zero.
  alpha->useUnscaledTime = true;
  auto* slide = object->AddComponent<PanelElementPosition>();
  // The shown position is read from the object as it stands, so the caller must place it before
  // calling MakePanel; if it were moved later, the slide would still aim at the old spot.
  const Vector2 shown = Rect(*object).anchoredPosition();
  slide->tweenToLocalPosition = {shown.x, shown.y, 0};
  // The hidden spot is relative to the shown one: {400, 0, 0} puts it 400 units to the right,
  // while a zero offset makes both spots equal and leaves just the fade.
  slide->tweenDefaultLocalPosition = slide->tweenToLocalPosition + hiddenOffset;
  slide->tweenSeconds = 0.3f;
  slide->tweenCurve = tween::Ease::OutCubic;
  slide->useUnscaledTime = true;
  auto* panel = object->AddComponent<OrvanUIPanel>();
  panel->startActiveState = startShown;
  return panel;
}

// A button whose scale reacts to hover, press and click, and whose label lights up on hover.
OrvanUIButton* MakeButton(const std::string& name, Transform* parent, Vector2 size) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  Rect(*object).SetSizeDelta(size);
  object->AddComponent<LayoutElement>()->preferredHeightValue = size.y;
  Image* image = object->AddComponent<Image>();
  Tint(*object->AddComponent<Button>(), *image, kButton);
  object->AddComponent<ElementProperties>();
  auto* scale = object->AddComponent<InteractionElementScale>();
  scale->tweenSeconds = 0.15f;
  scale->useUnscaledTime = true;
  scale->curve_Default = tween::Ease::OutBack;
  // A positional initialiser: five pairs of flag and scale, then an ease and a last flag. It has
  // to follow the declaration order of the struct's fields, and two swapped scales would still
  // compile.
  scale->scale = {true,
                  Vector3::One(),
                  true,
                  {0.9f, 0.9f, 1},
                  true,
                  {0.95f, 0.95f, 1},
                  true,
                  {1.06f, 1.06f, 1},
                  true,
                  {1.12f, 1.12f, 1},
                  tween::Ease::OutQuad,
                  false};
  Text* label = Label(*object, name, 26, Color::White(), TextAnchor::MiddleCenter);
  // The colour element works on the text, so it sits on the label's object with an
  // ElementProperties of its own, as the scale element has on the button.
  label->gameObject().AddComponent<ElementProperties>();
  auto* textColor = label->gameObject().AddComponent<InteractionElementTextColor>();
  textColor->tweenSeconds = 0.15f;
  textColor->useUnscaledTime = true;
  textColor->color.tweenDefault = true;
  textColor->color.tweenOnHover = true;
  textColor->color.valueOnHover = kAccent;
  // The label's own white with alpha 0, so this value differs from the resting one in opacity
  // alone.
  textColor->color.valueOnHide = {1, 1, 1, 0};
  return object->AddComponent<OrvanUIButton>();
}

// A power-up entry: a coloured bar with a name; its label fades with its shown flag.
class PowerUpEntry : public ScrollListElement {
 public:
  // Assigned by the builder after the component is added. While it is empty, SetShow still passes
  // the flag to the base class but starts no fade.
  Ref<CanvasGroup> group;
  void SetShow(bool value) override {
    ScrollListElement::SetShow(value);
    // Stops the fade in progress before starting another. A hide that comes 0.1 s into the 0.2 s
    // show would otherwise leave two tweens pulling the same alpha towards 1 and 0.
    UITweens::Cancel(fade_);
    TweenSettings fade;
    fade.seconds = 0.2f;
    fade.ignoreTimeScale = true;
    if (group) fade_ = UITweens::Alpha(*group, value ? 1.0f : 0.0f, fade);
  }

 private:
  // Id of the latest fade. It is -1 until one has started, and that value does reach Cancel on the
  // first SetShow.
  int fade_ = -1;
};

}  // namespace

// Needs a struct filled by BuildMenuDemo, since the pointers default to null and are used
// unchecked. The incoming menu is shown last, so whatever its panel does on show, such as choosing
// the selected object, comes after the call that hides the other.
void MenuDemo::OpenOptions() {
  mainMenu->HideMenu();
  optionsMenu->ShowMenu();
  status->SetText("Options");
}

void MenuDemo::CloseOptions() {
  optionsMenu->HideMenu();
  mainMenu->ShowMenu();
  status->SetText("Main menu");
}

MenuDemo BuildMenuDemo() {
  MenuDemo demo;
  demo.events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();

  // ---- main menu ----
  GameObject* mainRoot = CanvasRoot("Main Menu", 0, {960, 540});
  Transform* root = &mainRoot->transform();
  Fill("Background", root)->AddComponent<Image>()->color = kBackground;
  // A child of the root and not of the main panel, so the panel's fade and slide do not act on it.
  demo.status =
      Label(*TopLeftBox("Status", root, {40, 480}, {600, 40}), "Main menu", 20, kAccent, TextAnchor::MiddleLeft);

  GameObject* panelObject = TopLeftBox("Main Panel", root, {40, 20}, {300, 360});
  OrvanUIPanel* mainPanel = MakePanel(panelObject, true, {-60, 0, 0});
  mainPanel->checkForNullSelectionEveryFrame = true;
  GameObject* title = TopLeftBox("Title", &panelObject->transform(), {0, 0}, {300, 60});
  Label(*title, "Zorp menus", 36, Color::White(), TextAnchor::MiddleLeft);
  auto* shake = panelObject->AddComponent<OrvanShake>();
  // The component sits on the panel but its target is the title, so the buttons are not what it
  // shakes. The Shake button goes through the static CameraShake::PlayShake and holds no pointer
  // to either component.
  shake->target = &title->transform();
  shake->shakeConfig = {0.6f, 25.0f, 8.0f};
  panelObject->AddComponent<CameraShake>();

  GameObject* column = TopLeftBox("Buttons", &panelObject->transform(), {30, 80}, {240, 200});
  auto* layout = column->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 14;
  // Three buttons of 52 with two gaps of 14 take 184 of the column's 200 units. With expansion
  // off, the other 16 stay empty instead of stretching the buttons.
  layout->childForceExpandHeight = false;
  // This order fixes the indices used further down: 0 is Play, 1 is Options, 2 is Shake. A name
  // inserted in front would shift the click handlers onto the wrong buttons.
  for (const char* name : {"Play", "Options", "Shake"})
    demo.mainButtons.push_back(MakeButton(name, &column->transform(), {240, 52}));
  mainPanel->setSelectedObjectOnShow = true;
  // Options is the entry selected on show, so coming back from the options menu lands on the
  // button that opened it.
  mainPanel->selectedObjectOnShow = &demo.mainButtons[1]->gameObject();

  // The selection marker: an anchor placed beside the selected button, and a bar gliding to it.
  GameObject* anchor = GameObject::Create<RectTransform>("Indicator", &column->transform());
  // The anchor shares its parent with the buttons; without this flag the layout group would stack
  // it as one more row.
  anchor->AddComponent<LayoutElement>()->ignoreLayout = true;
  Rect(*anchor).SetSizeDelta({12, 40});
  GameObject* bar = GameObject::Create<RectTransform>("Marker", &anchor->transform());
  Rect(*bar).SetSizeDelta({10, 40});
  Image* barImage = bar->AddComponent<Image>();
  barImage->color = kAccent;
  barImage->raycastTarget = false;
  auto* follower = bar->AddComponent<SmoothPosition>();
  follower->lerpSpeed = 14.0f;
  // LateUpdate runs after the frame's Update calls, so the bar follows an anchor position that
  // Update code has already settled.
  follower->SwitchUpdateType(IOrvanMove::UpdateType::LateUpdate);
  demo.indicator = anchor->AddComponent<SelectionIndicator>();
  demo.indicator->listedOptionsParent = &column->transform();
  demo.indicator->_movementObj = follower;
  demo.indicator->alignment = TextAnchor::MiddleLeft;
  // Shifts the marker 18 units left of the button's middle-left point. The column starts 30 units
  // into the panel, so that point lies 12 units inside the panel's edge.
  demo.indicator->offset = {-18, 0};
  demo.indicator->visibiltyAutoManaged = true;

  demo.mainMenu = mainRoot->AddComponent<MenuBase>();
  demo.mainMenu->uiPanel = mainPanel;
  demo.mainMenu->canvas = mainRoot->GetComponent<Canvas>();

  // ---- options menu ----
  GameObject* optionsRoot = CanvasRoot("Options Menu", 1, {960, 540});
  GameObject* optionsObject = TopLeftBox("Options Panel", &optionsRoot->transform(), {380, 80}, {320, 300});
  optionsObject->AddComponent<Image>()->color = Color(0.16f, 0.17f, 0.24f, 0.95f);
  OrvanUIPanel* optionsPanel = MakePanel(optionsObject, false, {400, 0, 0});
  Label(*TopLeftBox("Heading", &optionsObject->transform(), {20, 10}, {280, 40}), "Options", 28, Color::White(),
        TextAnchor::MiddleLeft);

  GameObject* toggleObject = TopLeftBox("Sound", &optionsObject->transform(), {20, 70}, {280, 44});
  Image* toggleImage = toggleObject->AddComponent<Image>();
  Tint(*toggleObject->AddComponent<Toggle>(), *toggleImage, kDim);
  toggleObject->AddComponent<ElementProperties>();
  GameObject* check = TopLeftBox("Check", &toggleObject->transform(), {6, 6}, {32, 32});
  check->AddComponent<Image>()->raycastTarget = false;
  check->AddComponent<ElementProperties>();
  auto* checkColor = check->AddComponent<ToggleElementColor>();
  checkColor->color_On = kAccent;
  checkColor->color_Off = Color(0.2f, 0.2f, 0.25f, 1.0f);
  checkColor->tweenSeconds = 0.2f;
  // The leading spaces push the word clear of the check, which covers 6 to 38 units from the left
  // edge.
  Label(*toggleObject, "      Sound", 22, Color::White(), TextAnchor::MiddleLeft);
  toggleObject->AddComponent<OrvanUIToggle>();
  toggleObject->AddComponent<ToggleControl>()->isON = true;

  GameObject* sliderObject = TopLeftBox("Volume", &optionsObject->transform(), {20, 140}, {280, 30});
  Image* sliderImage = sliderObject->AddComponent<Image>();
  auto* slider = sliderObject->AddComponent<Slider>();
  Tint(*slider, *sliderImage, kDim);
  GameObject* fill = GameObject::Create<RectTransform>("Fill", &sliderObject->transform());
  // The fill starts over the left half to agree with the value set below: 5 in a range of 0 to 10
  // is 0.5. The zero size delta then makes the rectangle match its anchors exactly.
  Rect(*fill).SetAnchors({0, 0}, {0.5f, 1});
  Rect(*fill).SetSizeDelta({0, 0});
  Image* fillImage = fill->AddComponent<Image>();
  fillImage->color = kAccent;
  fillImage->raycastTarget = false;
  slider->fillRect = Ref<RectTransform>(&Rect(*fill));
  // The range is set before the value, so that 5 is measured against 0 to 10 and not against the
  // range the slider was created with. The value itself is set without raising a change event.
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  slider->SetValueWithoutNotify(5);
  sliderObject->AddComponent<OrvanUISlider>();

  GameObject* backHolder = TopLeftBox("Back Holder", &optionsObject->transform(), {20, 200}, {280, 52});
  demo.back = MakeButton("Back", &backHolder->transform(), {280, 52});
  Rect(demo.back->gameObject()).SetAnchors({0, 0}, {1, 1});
  // With anchors stretched over the holder, the size delta is added to the holder's size. Keeping
  // the 280 x 52 from MakeButton would give a button of 560 x 104, so it is reset to zero.
  Rect(demo.back->gameObject()).SetSizeDelta({0, 0});
  optionsPanel->setSelectedObjectOnShow = true;
  optionsPanel->setSelectedObjectUsingFirstChild = true;
  // The panel gets a parent to search instead of a fixed object, so the order in which the
  // children are created matters here.
  optionsPanel->selectedObjectParentOnShow = &optionsObject->transform();
  optionsPanel->checkForNullSelectionEveryFrame = true;

  demo.optionsMenu = optionsRoot->AddComponent<MenuBase>();
  demo.optionsMenu->uiPanel = optionsPanel;
  demo.optionsMenu->canvas = optionsRoot->GetComponent<Canvas>();

  // ---- power-up list ----
  GameObject* listRoot = CanvasRoot("Power-ups", 2, {960, 540});
  GameObject* listObject = TopLeftBox("List Panel", &listRoot->transform(), {740, 40}, {200, 300});
  OrvanUIPanel* listPanel = MakePanel(listObject, false, {0, 0, 0});
  GameObject* anchors = Fill("Anchors", &listObject->transform());
  auto* anchorLayout = anchors->AddComponent<VerticalLayoutGroup>();
  anchorLayout->spacing = 10;
  anchorLayout->childForceExpandHeight = false;
  // Entries are kept apart from the slots: the layout group arranges the slots, while the entries
  // stay outside it and are free to be moved by the list.
  GameObject* entries = Fill("Entries", &listObject->transform());
  demo.powerUps = listRoot->AddComponent<ScrollListMenu>();
  demo.powerUps->uiPanel = listPanel;
  demo.powerUps->canvas = listRoot->GetComponent<Canvas>();
  demo.powerUps->anchorParent = &anchors->transform();
  demo.powerUps->smoothMovementTime = 0.15f;
  demo.powerUps->movementDelayBetweenElements = 0.2f;
  demo.powerUps->elementShowTime = 1.0f;
  const char* names[] = {"Speed", "Magnet", "Shield", "Double"};
  const Color colors[] = {
      {0.85f, 0.35f, 0.3f, 1}, {0.3f, 0.7f, 0.45f, 1}, {0.35f, 0.55f, 0.9f, 1}, {0.8f, 0.6f, 0.2f, 1}};
  // There are three slots for four entries, so four quick presses of Play ask for more entries
  // than there are slots. Their height of 3 * 44 plus two gaps of 10 is 152, within the panel's
  // 300.
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = GameObject::Create<RectTransform>("Slot", &anchors->transform());
    slot->AddComponent<LayoutElement>()->preferredHeightValue = 44;
    slot->AddComponent<ScrollListAnchor>();
  }
  std::vector<PowerUpEntry*> powerUps;
  for (int i = 0; i < 4; ++i) {
    GameObject* entry = GameObject::Create<RectTransform>(names[i], &entries->transform());
    Rect(*entry).SetSizeDelta({200, 44});
    entry->AddComponent<Image>()->color = colors[i];
    auto* group = entry->AddComponent<CanvasGroup>();
    // Starts transparent to match an entry that is not shown yet; SetShow(true) fades it up to 1.
    group->alpha = 0.0f;
    Label(*entry, names[i], 22, Color::White(), TextAnchor::MiddleCenter);
    auto* element = entry->AddComponent<PowerUpEntry>();
    element->group = group;
    demo.powerUps->listElements.emplace_back(element);
    powerUps.push_back(element);
  }

  // ---- wiring ----
  Text* status = demo.status;
  MenuBase* mainMenu = demo.mainMenu;
  MenuBase* optionsMenu = demo.optionsMenu;
  ScrollListMenu* list = demo.powerUps;
  // The counter lives on the heap so that it can change inside a non-mutable lambda and so that
  // copies of the handler share one count.
  auto next = std::make_shared<int>(0);
  demo.mainButtons[0]->Btn()->onClick.Subscribe([list, powerUps, next, status] {
    // Presses walk through the entries in order and wrap: the fifth press has *next at 4, and 4 %
    // 4 is 0, so Speed comes round again. The 4 must equal the number of entries.
    PowerUpEntry* entry = powerUps[static_cast<size_t>(*next % 4)];
    ++*next;
    list->ShowElement(*entry, 3.0f);
    // The 3 in this text is written by hand and has to change together with the 3.0f above.
    status->SetText(entry->gameObject().name() + " for 3 s");
  });
  demo.mainButtons[1]->Btn()->onClick.Subscribe([mainMenu, optionsMenu, status] {
    mainMenu->HideMenu();
    optionsMenu->ShowMenu();
    status->SetText("Options");
  });
  demo.mainButtons[2]->Btn()->onClick.Subscribe([status] {
    CameraShake::PlayShake();
    status->SetText("Shake");
  });
  demo.back->Btn()->onClick.Subscribe([mainMenu, optionsMenu, status] {
    optionsMenu->HideMenu();
    mainMenu->ShowMenu();
    status->SetText("Main menu");
  });

  // Runs after the wiring, so the menus go live with their fields and handlers in place. The
  // options canvas is switched off after the loop, once it has been refreshed, because its panel
  // starts hidden.
  for (GameObject* g : {mainRoot, optionsRoot, listRoot}) {
    g->SetActive(true);
    g->GetComponent<Canvas>()->Refresh();
  }
  optionsRoot->GetComponent<Canvas>()->SetEnabled(false);
  demo.events->firstSelectedGameObject = Ref<GameObject>(&demo.mainButtons[0]->gameObject());
  // Selecting Play after activation replaces any selection made while the menus came alive.
  demo.events->SetSelectedGameObject(&demo.mainButtons[0]->gameObject());
  return demo;
}

}  // namespace zorp::demos
