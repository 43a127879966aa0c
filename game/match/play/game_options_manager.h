#pragma once
// The options step before a match's first round: a scene the match controller loads through the
// runner while the match is in GameCreation. GameOptionsManager takes the ready press (the master
// client's sliders become the match's options in a custom game), GameOptionsUI is its menu and
// NetworkSlider mirrors a slider from the master client to the other peer.
#include "game/match/play/game_options.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class GameOptionsUI;
class GameplayManager;

class GameOptionsManager : public engine::net::NetworkBehaviour {
 public:
  engine::Ref<GameOptionsUI> gameOptionsUI;

  bool spawned() const { return spawned_; }
  // The ready press: it reaches the match controller as soon as this peer's player is seated.
  void ReadyUpClicked();
  bool ReadyPending() const { return readyPending_; }

 protected:
  void Spawned() override;
  void Update() override;

 private:
  GameplayManager* Controller();
  bool LocalPlayerSeated(GameplayManager& controller) const;
  void TrySendReady();

  engine::Ref<GameplayManager> gameplayManager_;
  bool spawned_ = false;
  bool readyPending_ = false;
  engine::SubscriptionId readyClick_ = 0;
};

class GameOptionsUI : public orvan::MenuBase {
 public:
  engine::Ref<GameOptionsManager> options;
  engine::Ref<engine::ui::Slider> roundCountSlider;
  engine::Ref<engine::ui::Slider> roundDurationSlider;
  engine::Ref<engine::ui::Slider> maxFoodItems;
  engine::Ref<orvan::OrvanUIButton> readyUpButton;
  engine::Ref<engine::ui::CanvasGroup> interactiveOptions;
  engine::Ref<engine::GameObject> title;
  // Raised once the session says what kind of game it is: true for a custom game, whose options
  // show, false for a quick game, which has none.
  engine::Event<bool> onGameKindKnown;

  void ShowMenu() override;
  // The options the sliders show, each rounded to the nearest whole number (halves to even).
  GameOptions SliderOptions() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine MenuStartRoutine();
  void SetSlidersActive(bool active);

  engine::SubscriptionId stateSubscription_ = 0;
};

class NetworkSlider : public engine::net::NetworkBehaviour {
 public:
  engine::net::Networked<float> NetworkedValue{this, 0.0f, &NetworkSlider::OnSliderValueChanged};

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Spawned() override;

 private:
  void OnSliderValueChanged();
  void OnLocalChange(float value);

  engine::Ref<engine::ui::Slider> slider_;
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace zorp
