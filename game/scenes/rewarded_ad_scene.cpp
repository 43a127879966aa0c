#include "game/match/look/palette.h"
#include "game/meta/ads/rewarded_ad_menus.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/ui/rect_transform.h"

namespace zorp {

using namespace ui_kit;

namespace {

// One offer: a card with the question, the prize, what the video is, and the two answers.
template <class Menu>
Menu* Offer(engine::GameObject& root, engine::Transform* canvas, const std::string& name, const std::string& question,
            const std::string& prize, const std::string& sprite, rewards::PayloadType type, engine::ui::Image** image) {
  // The menu sits beside its card, not on it: a hidden card must not stop the menu's routine. The
  // two menus share the scene's canvas, so neither switches it off.
  (void)root;
  engine::GameObject* holder = Fill(name + "Menu", canvas);
  auto* menu = holder->AddComponent<Menu>();
  engine::GameObject* card = Card(name, &holder->transform(), {0, 0}, {620, 460});
  menu->uiPanel = engine::Ref<orvan::OrvanUIPanel>(PopPanel(*card, false));
  menu->payloadType = type;
  engine::Transform* c = &card->transform();
  SelectFirstOnShow(*menu->uiPanel, *c);
  Label(*Node("Question", c, {0, 176}, {560, 60}), question, 36, palette::kTextOnPanel);
  engine::GameObject* picture = Node("Prize", c, {0, 70}, {130, 130});
  auto* art = picture->AddComponent<engine::ui::Image>();
  art->sprite = sprite;
  art->preserveAspect = true;
  if (image) *image = art;
  Label(*Node("PrizeText", c, {0, -22}, {560, 36}), prize, 24, palette::kTextOnPanel);
  Label(*Node("StandIn", c, {0, -62}, {560, 30}), "Videos here are local stand-ins: no real ads are shown.", 18,
        palette::Rgb(0x1d1b2e, 0.6f));
  menu->watchAdButton =
      engine::Ref<orvan::OrvanUIButton>(Button("Watch the video", c, {0, -128}, {340, 68}, Style::Primary));
  menu->backButton = engine::Ref<orvan::OrvanUIButton>(Button("No thanks", c, {0, -196}, {240, 52}, Style::Quiet));
  return menu;
}

}  // namespace

// The rewarded-video confirmation over the results screen: the crate offer or the hat offer.
void BuildRewardedAdConfirmation(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("RewardedAdConfirmation", 60);
  engine::Transform* canvas = &root->transform();
  engine::GameObject* dim = Fill("Dim", canvas);
  dim->AddComponent<engine::ui::Image>()->color = palette::Rgb(0x120f24, 0.72f);

  auto* manager = root->AddComponent<RewardedAdManager>();
  manager->crateMenu = engine::Ref<RewardedAdMenu>(
      Offer<RewardedAdMenu>(*root, canvas, "CrateOffer", "Three crates for a video?",
                            "Watch a short video for 3 more crates.", "extras/crate",
                            rewards::PayloadType::Crates, nullptr));
  engine::ui::Image* hatImage = nullptr;
  auto* hatMenu = Offer<RewardedHatAdMenu>(*root, canvas, "HatOffer", "A new hat for a video?",
                                           "Watch a short video and the hat is yours.",
                                           "customisation/hats/viking", rewards::PayloadType::Hat, &hatImage);
  hatMenu->hat = engine::Ref<engine::ui::Image>(hatImage);
  manager->hatMenu = engine::Ref<RewardedAdMenu>(hatMenu);
  manager->unloadScene =
      engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::RewardedAdConfirmation}));
  root->SetActive(true);
}

}  // namespace zorp
