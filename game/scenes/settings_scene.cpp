/*
 * Builds the settings screen as one canvas with a row of six tabs, a card holding six stacked
 * panels, and the components that drive them. BuildSettings makes the frame, creates each panel
 * with PanelOn and passes it to its own Build function, which lays out the controls and stores
 * references to them in the panel's fields. Tabs and panels correspond by position, so the
 * captions and the panel list must keep one order. An orientation callback rearranges these same
 * objects for upright screens instead of building a second set. The root is activated last, when
 * the references are in place.
 */
#include <string>

#include "game/match/look/palette.h"
#include "game/match/spine/data_files.h"
#include "game/meta/settings/accessibility_settings_panel.h"
#include "game/meta/settings/audio_controller.h"
#include "game/meta/settings/audio_settings_panel.h"
#include "game/meta/settings/data_settings_panel.h"
#include "game/meta/settings/online_settings_panel.h"
#include "game/meta/settings/privacy_settings_panel.h"
#include "game/meta/settings/settings_manager.h"
#include "game/meta/widgets/button_cycler.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/settings_content.h"
#include "game/scenes/ui_kit.h"
#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "toolkit/foundation/screen/open_url_button.h"
#include "toolkit/foundation/screen/screen_orientation_event.h"
#include "toolkit/interface/ui/ov_save_toggle.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

namespace {

// The landscape size. The orientation callback returns to this value, so the card is built and
// restored from one number.
constexpr engine::Vector2 kCardSize{1040, 440};
// Tabs are spaced by this width and drawn 8 units narrower, which leaves the gap between them. Six
// take 6 * 168 = 1008 units, inside the card's 1040.
constexpr float kTabWidth = 168;

// The initial values double as the fallback, because LoadLinks overwrites a member only when the
// file holds a string for it.
struct Links {
  std::string privacy = "https://zorp.example/privacy";
  std::string terms = "https://zorp.example/terms";
};

// The links of config/links.json; a missing or bad entry keeps its default with a warning.
Links LoadLinks(const std::string& dataFolder) {
  Links links;
  const std::string file = data_files::In(dataFolder, data_files::kLinks);
  const auto text = engine::FileSystem::ReadAllText(file);
  // Exceptions are turned off for parsing. An unreadable file gives a null document and malformed
  // text a discarded one; neither is an object, so both keys take the warning branch and the
  // screen is still built.
  const engine::json::Json parsed = text ? engine::json::Json::parse(*text, nullptr, false) : engine::json::Json();
  auto read = [&](const char* key, std::string& into) {
    // The order of the tests matters: the document is const, so a key may be indexed only after
    // contains() has found it. In the warning branch the target still holds its default, which is
    // therefore the address that is logged.
    if (parsed.is_object() && parsed.contains(key) && parsed[key].is_string())
      into = parsed[key].get<std::string>();
    else
      engine::Log::Warning(std::string("No \"") + key + "\" in " + file + "; using " + into);
  };
  read("privacyPolicyUrl", links.privacy);
  read("termsOfUseUrl", links.terms);
  return links;
}

// The text also serves as the node's name, so captions created empty, to be filled in later, have
// an empty name too.
engine::ui::Text* Caption(engine::Transform* parent, const std::string& text, engine::Vector2 offset,
                          engine::Vector2 size, float fontSize = 28, TextAnchor alignment = TextAnchor::MiddleLeft) {
  return Label(*Node(text, parent, offset, size), text, fontSize, palette::kTextOnPanel, alignment);
}

// A tab of the row: a rounded block that turns orange while its panel shows.
orvan::OrvanUIToggle* Tab(const std::string& caption, engine::Transform* parent, engine::ui::ToggleGroup& group, int index,
                          engine::Vector2 offset) {
  engine::GameObject* object = Node(caption, parent, offset, {kTabWidth - 8, 56});
  auto* back = object->AddComponent<engine::ui::Image>();
  back->sprite = "ui/button";
  back->type = engine::ui::Image::Type::Sliced;
  back->color = palette::kPanel;
  auto* toggle = object->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = engine::Ref<engine::ui::Graphic>(back);
  toggle->colors.highlighted = palette::Rgb(0xffe2b8);
  toggle->colors.selected = palette::Rgb(0xffe2b8);
  // This layer is the toggle's graphic, shown while the tab is on. It is created before the label
  // so that the caption is drawn over the orange and not hidden by it.
  engine::GameObject* on = Fill("On", &object->transform());
  auto* onImage = on->AddComponent<engine::ui::Image>();
  onImage->sprite = "ui/button";
  onImage->type = engine::ui::Image::Type::Sliced;
  onImage->color = palette::kPrimary;
  // Pointer hits pass through the fill to the tab's own image.
  onImage->raycastTarget = false;
  toggle->graphic = engine::Ref<engine::ui::Graphic>(onImage);
  // The state is set silently, before the tab joins the group and before the sound is connected,
  // so building the row neither reports a selection nor plays a click.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetGroup(&group);
  Label(*object, caption, 21, palette::kOutline);
  SoundOn(*object, toggle->onValueChanged, "ui_toggle");
  auto* control = object->AddComponent<orvan::OrvanUIToggle>();
  // The same position that the tab's panel has in manager->panels.
  control->_toggleIndex = index;
  return control;
}

// Does what FadePanel does, except that the component added is the settings panel's own class,
// which must offer startActiveState. The fade parts go on before the panel, and each panel starts
// hidden.
template <class Panel>
Panel* PanelOn(engine::GameObject& object) {
  FadeElements(object);
  auto* panel = object.AddComponent<Panel>();
  panel->startActiveState = false;
  return panel;
}

// A page inside a panel, shown and hidden by the panel itself.
orvan::OrvanUIPanel* Page(const std::string& name, engine::Transform* parent) {
  return FadePanel(*Fill(name, parent), false);
}

// A slider from 0 to 10: an outlined track, an orange fill and a round handle.
engine::ui::Slider* VolumeSlider(engine::Transform* parent, engine::Vector2 offset, float width) {
  engine::GameObject* object = Node("Slider", parent, offset, {width, 28});
  auto* track = object->AddComponent<engine::ui::Image>();
  track->sprite = "ui/field";
  track->type = engine::ui::Image::Type::Sliced;
  auto* slider = object->AddComponent<engine::ui::Slider>();
  slider->targetGraphic = engine::Ref<engine::ui::Graphic>(track);
  slider->colors.highlighted = palette::Rgb(0xfff8ea);
  slider->colors.selected = palette::Rgb(0xfff8ea);
  engine::GameObject* fill = engine::GameObject::Create<engine::ui::RectTransform>("Fill", &object->transform());
  // The right anchor matches the starting value, 7 out of 10. With a size delta of zero the fill
  // is exactly the anchored span, so on a track 420 wide it covers 294. A different starting value
  // needs new anchors here and on the handle.
  Rect(*fill).SetAnchors({0, 0}, {0.7f, 1});
  Rect(*fill).SetSizeDelta({0, 0});
  auto* fillImage = fill->AddComponent<engine::ui::Image>();
  fillImage->sprite = "ui/button";
  fillImage->type = engine::ui::Image::Type::Sliced;
  fillImage->color = palette::kPrimary;
  fillImage->raycastTarget = false;
  slider->fillRect = engine::Ref<engine::ui::RectTransform>(&Rect(*fill));
  engine::GameObject* handleArea = Fill("HandleArea", &object->transform());
  engine::GameObject* handle = engine::GameObject::Create<engine::ui::RectTransform>("Handle", &handleArea->transform());
  Rect(*handle).SetAnchors({0.7f, 0}, {0.7f, 1});
  // Both x anchors are equal, so 40 is the handle's full width. The y anchors span the track, so
  // 16 is added to its height: 28 + 16 = 44, which lets the handle stand out above and below.
  Rect(*handle).SetSizeDelta({40, 16});
  auto* handleImage = handle->AddComponent<engine::ui::Image>();
  handleImage->sprite = "ui/dot";
  handleImage->color = palette::kOutline;
  handleImage->raycastTarget = false;
  slider->handleRect = engine::Ref<engine::ui::RectTransform>(&Rect(*handle));
  // The range goes first so that 7 is measured against 0 to 10. Fractions are allowed, and the
  // value is set without an event, so making the slider does not look like a change by the player.
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(false);
  slider->SetValueWithoutNotify(7);
  return slider;
}

// A saved on/off switch: a check box whose value is kept as the record Audio/<saveID>.
// It switches its channel through the audio controller.
orvan::OV_SaveToggle* SavedSwitch(const std::string& caption, const std::string& saveID, void (*channelSwitch)(bool),
                                  engine::Transform* parent, engine::Vector2 offset) {
  engine::ui::Toggle* toggle = CheckBox(caption, parent, offset, 150);
  // The switch starts on, set silently and before channelSwitch is subscribed, so building the
  // panel does not itself switch the channel.
  toggle->SetIsOnWithoutNotify(true);
  toggle->onValueChanged.Subscribe(toggle, channelSwitch);
  auto* saved = toggle->gameObject().AddComponent<orvan::OV_SaveToggle>();
  saved->saveID = saveID;
  return saved;
}

void BuildAccessibility(AccessibilitySettingsPanel& panel) {
  engine::Transform* p = &panel.transform();
  Caption(p, "Background colour", {0, 150}, {900, 50}, 32, TextAnchor::MiddleCenter);
  Caption(p, "The colour behind the arena and the menus.", {0, 104}, {900, 40}, 22, TextAnchor::MiddleCenter);
  panel.backgroundColors = settings_content::BackgroundColours();
  const auto& colours = panel.backgroundColors->ColorValues();
  const auto names = settings_content::BackgroundColourNames();
  const float step = 150;
  // Centres the row whatever the number of colours. With six, first is -150 * 5 / 2 = -375, and
  // the buttons stand at -375, -225, -75, 75, 225 and 375.
  const float first = -step * static_cast<float>(colours.size() - 1) / 2;
  for (size_t i = 0; i < colours.size(); ++i) {
    // The colour table decides how many buttons there are. If the name list is shorter, a number
    // stands in instead of reading past its end: index 6 would be called "Colour 7".
    const std::string name = i < names.size() ? names[i] : "Colour " + std::to_string(i + 1);
    orvan::OrvanUIButton* button = Button(name, p, {first + step * static_cast<float>(i), -10}, {120, 120}, Style::Quiet);
    // The button face is the swatch, so its tints are replaced by the colour itself, 20% lighter
    // under the pointer or focus and 20% darker when pressed. The disabled tint stays as Button
    // made it.
    button->Btn()->colors.normal = colours[i];
    button->Btn()->colors.highlighted = engine::Color::Lerp(colours[i], engine::Color::White(), 0.2f);
    button->Btn()->colors.selected = engine::Color::Lerp(colours[i], engine::Color::White(), 0.2f);
    button->Btn()->colors.pressed = engine::Color::Lerp(colours[i], engine::Color::Black(), 0.2f);
    // The name is shown below the swatch instead, so the button's own label is switched off. This
    // relies on Button keeping its text on a child object; if the text sat on the button itself,
    // the swatch would vanish too.
    button->gameObject().GetComponentInChildren<engine::ui::Text>(true)->gameObject().SetActive(false);
    Caption(p, name, {first + step * static_cast<float>(i), -100}, {140, 40}, 22, TextAnchor::MiddleCenter);
    // Appended in table order, so button i stands for colour i.
    panel.backgroundColorButtons.emplace_back(button);
  }
}

void BuildAudio(AudioSettingsPanel& panel) {
  engine::Transform* p = &panel.transform();
  // Lays out one channel and returns its slider, the one part the panel keeps. The switch needs no
  // reference because SavedSwitch has already connected it to the audio controller.
  auto row = [&](const char* caption, float y, const char* saveID, void (*channelSwitch)(bool)) {
    Caption(p, caption, {-370, y}, {200, 50});
    engine::ui::Slider* slider = VolumeSlider(p, {-20, y}, 420);
    SavedSwitch("On", saveID, channelSwitch, p, {330, y});
    return engine::Ref<engine::ui::Slider>(slider);
  };
  // The switches' ids are the audio controller's, which restores them at every start.
  panel.musicVolumeSlider = row("Music", 130, AudioController::kMusicSwitchSaveID, &AudioController::MusicToggleChanged);
  panel.sfxVolumeSlider = row("Effects", 40, AudioController::kSfxSwitchSaveID, &AudioController::SFXToggleChanged);
  panel.musicTracks = settings_content::MusicTracks();
  panel.trackNames = settings_content::TrackNames();
  Caption(p, "Music track", {-370, -70}, {200, 50});
  panel.leftButton = engine::Ref<orvan::OrvanUIButton>(Button("<", p, {-170, -70}, {64, 64}, Style::Secondary));
  // Created empty; the panel gets this text together with the track names to show in it.
  panel.trackNameText = engine::Ref<engine::ui::Text>(Caption(p, "", {40, -70}, {340, 56}, 30, TextAnchor::MiddleCenter));
  panel.rightButton = engine::Ref<orvan::OrvanUIButton>(Button(">", p, {250, -70}, {64, 64}, Style::Secondary));
}

void BuildData(DataSettingsPanel& panel) {
  engine::Transform* p = &panel.transform();
  // The main page and the confirmation fill the same area and both start hidden, so the panel must
  // show one and hide the other. This function attaches no action to the buttons; it hands them
  // and the two pages to the panel.
  orvan::OrvanUIPanel* main = Page("Main", p);
  engine::Transform* m = &main->transform();
  Caption(m, "Delete your save", {0, 130}, {900, 50}, 32, TextAnchor::MiddleCenter);
  Caption(m, "Crates, streaks, found items, outfits, achievements and settings all go.", {0, 80}, {900, 40}, 22,
          TextAnchor::MiddleCenter);
  panel.deleteSaveDate = engine::Ref<orvan::OrvanUIButton>(Button("Delete save", m, {0, -30}, {320, 72}, Style::Danger));
  orvan::OrvanUIPanel* confirm = Page("Confirmation", p);
  engine::Transform* c = &confirm->transform();
  Caption(c, "Delete everything?", {0, 130}, {900, 50}, 32, TextAnchor::MiddleCenter);
  Caption(c, "This cannot be undone. The game starts again from the beginning.", {0, 80}, {900, 40}, 22,
          TextAnchor::MiddleCenter);
  panel.deleteSaveYesButton = engine::Ref<orvan::OrvanUIButton>(Button("Yes, delete", c, {-150, -30}, {260, 72}, Style::Danger));
  panel.deleteSaveNoButton = engine::Ref<orvan::OrvanUIButton>(Button("No", c, {150, -30}, {260, 72}, Style::Secondary));
  panel.mainPanel = engine::Ref<orvan::OrvanUIPanel>(main);
  panel.deleteSaveConfirmationPanel = engine::Ref<orvan::OrvanUIPanel>(confirm);
}

void BuildLanguage(LanguageSettingsPanel& panel) {
  engine::Transform* p = &panel.transform();
  Caption(p, "Language", {0, 130}, {900, 50}, 32, TextAnchor::MiddleCenter);
  // The cycler sits on the panel's own object and is not stored in any of the panel's fields, so
  // it gets its buttons and label directly here.
  auto* cycler = panel.gameObject().AddComponent<ButtonCycler>();
  cycler->useLocales = true;
  // The cycler's fields hold plain engine buttons, so Btn() is used to reach the one behind the
  // toolkit button.
  cycler->leftButton = engine::Ref<engine::ui::Button>(Button("<", p, {-250, 20}, {64, 64}, Style::Secondary)->Btn());
  cycler->label = engine::Ref<engine::ui::Text>(Caption(p, "", {0, 20}, {400, 64}, 32, TextAnchor::MiddleCenter));
  cycler->rightButton = engine::Ref<engine::ui::Button>(Button(">", p, {250, 20}, {64, 64}, Style::Secondary)->Btn());
  Caption(p, "The game's texts are in English for now.", {0, -80}, {900, 40}, 22, TextAnchor::MiddleCenter);
}

void BuildOnline(OnlineSettingsPanel& panel) {
  engine::Transform* p = &panel.transform();
  Caption(p, "Matchmaking region", {0, 130}, {900, 50}, 32, TextAnchor::MiddleCenter);
  engine::GameObject* object = Node("Region", p, {0, 30}, {420, 64});
  auto* face = object->AddComponent<engine::ui::Image>();
  face->sprite = "ui/field";
  face->type = engine::ui::Image::Type::Sliced;
  auto* dropdown = object->AddComponent<engine::ui::Dropdown>();
  dropdown->targetGraphic = engine::Ref<engine::ui::Graphic>(face);
  dropdown->colors.highlighted = palette::Rgb(0xfff8ea);
  dropdown->colors.selected = palette::Rgb(0xfff8ea);
  // The caption is an empty label inside the field, 20 units in from each side: 380 wide in a face
  // of 420.
  dropdown->captionText = engine::Ref<engine::ui::Text>(
      Label(*Node("Caption", &object->transform(), {0, 0}, {380, 64}), "", 28, palette::kTextOnPanel));
  dropdown->itemHeight = 48;
  dropdown->itemFontSize = 24;
  // Option i is region i of the session manager's list.
  dropdown->AddOptions({"Best region", "Europe", "USA East", "USA West", "South America", "Asia"});
  panel._regionDropDown_Mobile = engine::Ref<engine::ui::Dropdown>(dropdown);
  Caption(p, "Quick play and new rooms use this region from the next game on.", {0, -80}, {900, 40}, 22,
          TextAnchor::MiddleCenter);
}

void BuildPrivacy(PrivacySettingsPanel& panel, const Links& links) {
  engine::Transform* p = &panel.transform();
  orvan::OrvanUIPanel* main = Page("Main", p);
  engine::Transform* m = &main->transform();
  Caption(m, "Privacy", {0, 150}, {900, 50}, 32, TextAnchor::MiddleCenter);
  panel.privacyBtn = engine::Ref<orvan::OrvanUIButton>(Button("Privacy policy", m, {-190, 50}, {340, 64}, Style::Secondary));
  panel.termsOfUseBtn = engine::Ref<orvan::OrvanUIButton>(Button("Terms of use", m, {190, 50}, {340, 64}, Style::Secondary));
  panel.openSettingsBtn = engine::Ref<orvan::OrvanUIButton>(Button("Ad settings", m, {0, -50}, {340, 64}));
  // The opener sits on the same object as its button. The address is not written into it here; the
  // panel receives the opener and the address separately, so both must be set for each link.
  panel.openPrivacyUrl = engine::Ref<orvan::OpenURLButton>(panel.privacyBtn->gameObject().AddComponent<orvan::OpenURLButton>());
  panel.openTermsUrl = engine::Ref<orvan::OpenURLButton>(panel.termsOfUseBtn->gameObject().AddComponent<orvan::OpenURLButton>());
  panel.privacyPolicyUrl = links.privacy;
  panel.termsOfUseUrl = links.terms;

  // Lies over the main page in the same area. Like it, this page starts hidden and is handed to
  // the panel, which has the buttons for going there and back.
  orvan::OrvanUIPanel* tracking = Page("Tracking", p);
  engine::Transform* t = &tracking->transform();
  Caption(t, "Ad settings", {0, 150}, {900, 50}, 32, TextAnchor::MiddleCenter);
  // CheckBox makes the box unticked, and no stored choice is read here, so the panel has to set
  // the real state.
  panel.personalisedAdsToggle = engine::Ref<engine::ui::Toggle>(CheckBox("Personalised ads", t, {0, 70}, 360));
  Caption(t, "Ad user id", {-230, -10}, {200, 40}, 22, TextAnchor::MiddleRight);
  panel.userAdMediationID = engine::Ref<engine::ui::Text>(Caption(t, "", {130, -10}, {500, 40}, 22));
  panel.backToPrivacyBtn = engine::Ref<orvan::OrvanUIButton>(Button("Back", t, {0, -100}, {240, 64}, Style::Quiet));
  panel.mainPanel = engine::Ref<orvan::OrvanUIPanel>(main);
  panel.trackingPanel = engine::Ref<orvan::OrvanUIPanel>(tracking);
}

}  // namespace

void BuildSettings(const SceneAssets& scenes, const std::string& dataFolder) {
  engine::GameObject* root = CanvasRoot("Settings", 10);
  engine::Transform* canvas = &root->transform();
  root->AddComponent<orvan::OrvanSaveSettings>();
  auto* manager = root->AddComponent<SettingsManager>();

  Label(*Node("Title", canvas, {0, -70}, {900, 90}, {0.5f, 1.0f}), "Settings", 56, palette::kTextOnBackground);
  manager->backButton = engine::Ref<orvan::OrvanUIButton>(Button("Back", canvas, {120, -70}, {180, 60}, Style::Quiet));
  // Button has placed the control relative to its default anchor. Moving both anchors to the top
  // left corner makes {120, -70} count from there, level with the title, and keeps the button in
  // the corner on any screen shape.
  Rect(manager->backButton->gameObject()).SetAnchors({0, 1}, {0, 1});

  engine::GameObject* tabs = Node("Tabs", canvas, {0, 186}, {kTabWidth * 6, 60});
  auto* group = tabs->AddComponent<engine::ui::ToggleGroup>();
  const char* captions[] = {"Accessibility", "Audio", "Data", "Language", "Online", "Privacy"};
  // Subtracting 2.5 centres six tabs on the row: tab 0 is at 168 * -2.5 = -420 and tab 5 at 420.
  // The index, the caption and the panel list below must agree, so a new tab means changing all
  // three and this offset.
  for (int i = 0; i < 6; ++i)
    manager->toggles.emplace_back(Tab(captions[i], &tabs->transform(), *group, i, {kTabWidth * (static_cast<float>(i) - 2.5f), 0}));

  engine::GameObject* card = Card("Panels", canvas, {0, -70}, kCardSize);
  engine::Transform* c = &card->transform();
  // Each panel fills the whole card, so the six lie on top of one another and depend on PanelOn
  // having started them hidden.
  auto panel = [&](const char* name) { return Fill(name, c); };
  auto* accessibility = PanelOn<AccessibilitySettingsPanel>(*panel("Accessibility"));
  auto* audio = PanelOn<AudioSettingsPanel>(*panel("Audio"));
  auto* data = PanelOn<DataSettingsPanel>(*panel("Data"));
  auto* language = PanelOn<LanguageSettingsPanel>(*panel("Language"));
  auto* online = PanelOn<OnlineSettingsPanel>(*panel("Online"));
  auto* privacy = PanelOn<PrivacySettingsPanel>(*panel("Privacy"));
  BuildAccessibility(*accessibility);
  BuildAudio(*audio);
  BuildData(*data);
  BuildLanguage(*language);
  BuildOnline(*online);
  // The file is read each time the screen is built, so an edited link shows the next time the
  // settings are built.
  BuildPrivacy(*privacy, LoadLinks(dataFolder));
  // This order must match the captions above, since position is what pairs a panel with its tab.
  for (SettingsPanelBase* p : std::initializer_list<SettingsPanelBase*>{accessibility, audio, data, language, online, privacy})
    manager->panels.emplace_back(p);

  // Held upright, the tabs go in two rows of three and the panels shrink into a taller card.
  auto* orientation = root->AddComponent<orvan::ScreenOrientationEvent>();
  std::vector<engine::Ref<engine::Transform>> tabObjects, panelObjects;
  for (const auto& toggle : manager->toggles) tabObjects.emplace_back(&toggle->transform());
  for (const auto& p : manager->panels) panelObjects.emplace_back(&p->transform());
  engine::Ref<engine::Transform> tabRow(&tabs->transform()), cardRef(&card->transform());
  // Runs long after this function has returned, so it captures copies of the references, not the
  // locals. Each reference is tested before use because an event may arrive when an object is
  // gone. Each property is set for both orientations, so turning back restores the landscape
  // layout completely.
  auto layout = [tabObjects, panelObjects, tabRow, cardRef](bool upright) {
    if (!tabRow || !cardRef) return;
    Rect(tabRow->gameObject()).SetAnchoredPosition(upright ? engine::Vector2{0, 430} : engine::Vector2{0, 186});
    for (size_t i = 0; i < tabObjects.size(); ++i) {
      if (!tabObjects[i]) continue;
      // Turns the index into a place in a grid three wide. Tab 4 is column 1, row 1, so upright it
      // stands at x = (1 - 1) * 230 = 0 and y = 35 - 72 = -37.
      const float column = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
      Rect(tabObjects[i]->gameObject())
          .SetAnchoredPosition(upright ? engine::Vector2{(column - 1) * 230, 35 - row * 72}
                                       : engine::Vector2{kTabWidth * (static_cast<float>(i) - 2.5f), 0});
      Rect(tabObjects[i]->gameObject()).SetSizeDelta(upright ? engine::Vector2{220, 60} : engine::Vector2{kTabWidth - 8, 56});
    }
    Rect(cardRef->gameObject()).SetAnchoredPosition(upright ? engine::Vector2{0, 90} : engine::Vector2{0, -70});
    const engine::Vector2 cardSize = upright ? engine::Vector2{700, 480} : kCardSize;
    Rect(cardRef->gameObject()).SetSizeDelta(cardSize);
    // Card gives its shadow a fixed size, so the shadow has to be resized with the card. The face
    // stretches with its parent and needs a size delta of zero. Both are found by the names Card
    // gives them.
    for (engine::Transform* part : {cardRef->Find("Shadow"), cardRef->Find("Face")})
      if (part) Rect(part->gameObject()).SetSizeDelta(part->gameObject().name() == "Shadow" ? cardSize : engine::Vector2{0, 0});
    // The controls inside keep their landscape offsets and are scaled as a whole. At 0.72 a
    // caption 900 wide takes 648 units, which fits the upright card's 700.
    for (const auto& panel : panelObjects)
      if (panel) panel->SetLocalScale(upright ? engine::Vector3{0.72f, 0.72f, 1} : engine::Vector3::One());
  };
  // Until one of these events fires, the positions set while building stand; they are the same as
  // the landscape ones.
  orientation->onPortraitMode.Subscribe(root, [layout] { layout(true); });
  orientation->onLandScapeMode.Subscribe(root, [layout] { layout(false); });

  // Leaving takes two steps: the menu is loaded additively, which does not remove this scene, so
  // the settings need an unload of their own. Both are only prepared here and handed to the
  // manager.
  manager->loadScene = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu));
  manager->unloadScene = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::Settings}));
  // Must stay last, so that the components become active with their references and lists already
  // filled.
  root->SetActive(true);
}

}  // namespace zorp
