/*
 * Builds the consent gate that leads to the main menu: a character beside a card, and on the card
 * two overlaid steps, age first and then terms. The code only lays out the widgets and stores
 * references to them in PrivacyMenu, through which that component can drive the steps. The root is
 * activated last, once the menu holds its widgets and both scene transitions.
 */
#include "game/match/look/palette.h"
#include "game/match/privacy/privacy_menu.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

namespace {

constexpr const char* kPrivacyMessage =
    "Zorp keeps your progress and settings on this device. Online matches share a random player "
    "id and your moves with the match service, and nothing else.\n\n"
    "Ads keep Zorp free. With personalised ads on, ad partners may use this device's advertising id. "
    "You can change this later in Settings.";

engine::ui::Text* Heading(engine::GameObject& panel, const std::string& text, float y) {
  return Label(*Node("Heading", &panel.transform(), {0, y}, {640, 64}), text, 44, palette::kTextOnPanel);
}

}  // namespace

void BuildPrivacyGate(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("PrivacyGate", 10);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);
  Label(*Node("Title", canvas, {0, -70}, {900, 96}, {0.5f, 1.0f}), "Zorp", 64, palette::kTextOnBackground);

  auto* menu = root->AddComponent<PrivacyMenu>();
  engine::GameObject* character = Character(canvas, {-420, -40}, 240, palette::kPlayerOne);
  menu->characterGO = engine::Ref<engine::GameObject>(character);

  engine::GameObject* card = Card("Gate", canvas, {130, -40}, {720, 480});
  menu->uiPanel = engine::Ref<orvan::OrvanUIPanel>(PopPanel(*card, false));
  menu->canvas = engine::Ref<engine::ui::Canvas>(root->GetComponent<engine::ui::Canvas>());

  // The age step.
  engine::GameObject* age = Fill("Age", &card->transform());
  // Both steps fill the same card and would overlap if shown together, so this panel and the terms
  // panel are made with opposite flags.
  menu->agePanel = engine::Ref<orvan::OrvanUIPanel>(FadePanel(*age, true));
  SelectFirstOnShow(*menu->agePanel, age->transform());
  Heading(*age, "Before we start", 170);
  Label(*Node("Body", &age->transform(), {0, 60}, {600, 110}),
        "Zorp is an online game for players aged 13 and over. Please confirm your age to go on.", 24,
        palette::kTextOnPanel);
  menu->over13AgeToggle = engine::Ref<engine::ui::Toggle>(CheckBox("I am 13 or older", &age->transform(), {0, -50}, 420));
  menu->confirmAgeButton = engine::Ref<orvan::OrvanUIButton>(Button("Continue", &age->transform(), {0, -160}, {320, 72}));

  // The terms step.
  engine::GameObject* terms = Fill("Terms", &card->transform());
  menu->termsPanel = engine::Ref<orvan::OrvanUIPanel>(FadePanel(*terms, false));
  SelectFirstOnShow(*menu->termsPanel, terms->transform());
  Heading(*terms, "Privacy and terms", 182);
  // The label starts empty because the wording goes into the two platform fields below; longer
  // wording still has to fit this 640 by 190 box at size 22.
  engine::ui::Text* message =
      Label(*Node("Message", &terms->transform(), {0, 50}, {640, 190}), "", 22, palette::kTextOnPanel, TextAnchor::UpperLeft);
  menu->messageTxt = engine::Ref<engine::ui::Text>(message);
  menu->androidMessagePanel = kPrivacyMessage;
  menu->iosMessagePanel = kPrivacyMessage;
  engine::ui::Toggle* ads = CheckBox("Personalised ads", &terms->transform(), {0, -88}, 420);
  // The toggle starts hidden and keeps its place above the accept button; the reference stored
  // next lets the menu reach it while it is inactive.
  ads->gameObject().SetActive(false);
  menu->personalisedAdsToggle = engine::Ref<engine::ui::Toggle>(ads);
  menu->acceptButton = engine::Ref<orvan::OrvanUIButton>(Button("Accept and play", &terms->transform(), {0, -176}, {360, 72}));

  // An additive load leaves the gate's own scene loaded, so it needs the unload below as its
  // partner.
  menu->loadMainMenu = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu));
  menu->unloadPrivacyConsent = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::PrivacyGate}));
  root->SetActive(true);
}

}  // namespace zorp
