#pragma once
// CharacterCustomisation: dresses a character in the player's own saved outfit once it is loaded,
// and again after every change made in the dressing room while it is enabled. A type whose flag
// is off, or that the outfit has nothing of, is hidden. MainMenuCharacterCustomisation keeps the
// menu character hidden (animator bool "showCharacter" false) until it is dressed, so it never
// shows bare first.
#include <map>
#include <vector>

#include "game/meta/customisation/characteristic_go.h"
#include "platform/animation/animator.h"
#include "platform/engine/core.h"

namespace zorp::customisation {

class CharacterCustomisation : public engine::Component {
 public:
  struct Characteristic {
    std::vector<engine::Ref<CharacteristicGO>> renderer;
  };

  // --- scene data ---
  bool enableHats = true;
  engine::Ref<CharacteristicGO> hat;
  bool enableMedals = true;
  engine::Ref<CharacteristicGO> medals;

  // True once the first dressing has happened.
  bool dressed() const { return dressed_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  virtual engine::Routine FirstFrame();
  void SetOutFit();
  void OutfitChanged(customisation::CustomisationType type);

 private:
  void Dress(customisation::CustomisationType type, const Characteristic& slots);

  std::map<customisation::CustomisationType, Characteristic> _characteristics;
  engine::SubscriptionId changedSubscription_ = 0;
  bool dressed_ = false;
};

class MainMenuCharacterCustomisation : public CharacterCustomisation {
 public:
  static constexpr const char* kShowCharacter = "showCharacter";
  static constexpr const char* kHiddenState = "player_character_base_default";

  // --- scene data ---
  engine::Ref<engine::animation::Animator> animator;

  bool ShowCharacter() const { return showCharacter; }
  void SetShowCharacter(bool value);

 protected:
  engine::Routine FirstFrame() override;

 private:
  bool showCharacter = false;
};

}  // namespace zorp::customisation
