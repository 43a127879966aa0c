#pragma once
// PlaySpace: the arena of a match. It publishes the characters' vertical limits, picks the
// arena's colour for the match (networked, so both players see the same), holds the power-up
// anchors and runs the onboarding and movement tutorials whose completion is saved in the game
// data. WorldObjects is the root of the match's world objects that the controller shows and hides.
#include <vector>

#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/render/sprite_renderer.h"

namespace zorp {

class PlaySpace : public engine::net::NetworkBehaviour {
 public:
  static engine::WorldLocal<engine::Ref<PlaySpace>> instance;

  engine::net::Networked<int32_t> currentColor{this, 0, &PlaySpace::OnColorChanged};

  // --- scene data ---
  float topLimit = 3.5f;
  float bottomLimit = -3.5f;
  engine::Ref<engine::render::SpriteRenderer> playSpaceSpriteRenderer;
  std::vector<engine::Color> playSpaceColours;
  std::vector<engine::Ref<engine::render::SpriteRenderer>> playSpaceFeatureSpriteRenderers;
  engine::Color playSpaceFeatureColours = engine::Color::White();
  std::vector<engine::Ref<engine::Transform>> powerupPositions;
  engine::Ref<engine::GameObject> movementTutorial;
  engine::Ref<engine::GameObject> squirtTutorial;
  std::vector<engine::Ref<engine::GameObject>> onboardingTutorial;

  static float TopLimit();
  static float BottomLimit();
  // Anchor 0 for player id 1, anchor 1 for player id 2; none for any other id.
  static engine::Transform* GetPowerupPosition(int playerID);
  static void TryShowTutorial();
  static void HideTutorial();
  static void CompleteTutorial(bool squirtAvailable);
  static bool ShowingTutorial();
  static void SetShowingTutorial(bool value);
  static bool ShowingOnboardingTutorial();
  static void SetShowingOnboardingTutorial(bool value);

  float onboardingShownSeconds() const { return showTimer_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Spawned() override;
  void Update() override;

 private:
  void OnColorChanged();

  bool showingTutorial_ = false;
  bool showingOnboardingTutorial_ = false;
  float showTimer_ = 0.0f;
};

class WorldObjects : public engine::Component {
 public:
  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }
};

}  // namespace zorp
