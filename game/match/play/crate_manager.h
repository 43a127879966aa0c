#pragma once
// CrateManager: the crate dispenser. A player drops crates from the saved crate stock, at most
// maxCratesPerGame per match, during a round; the master client checks each request against the
// same quota, spawns the crate and its shadow on a free place, and turns an opened crate into a
// power-up for the food item's last licker.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/ui/graphic.h"

namespace orvan {
class OrvanUIButton;
}

namespace zorp {

class Crate;

class CrateManager : public engine::net::NetworkBehaviour {
 public:
  using PlayerRef = engine::net::PlayerRef;
  static engine::WorldLocal<engine::Ref<CrateManager>> Instance;

  // --- remote calls, in wire order ---
  engine::net::RemoteCall<> RPC_SpawnCrate{this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority,
                                           &CrateManager::SpawnCrateBody};

  // --- scene data ---
  engine::Ref<orvan::OrvanUIButton> crateBtn;
  engine::Ref<engine::ui::Text> crateCounterTxt;
  int maxCratesPerGame = 3;
  std::string crateTemplate = "Crate";
  std::string shadowTemplate = "CrateShadow";
  float playSpaceZ = 0.0f;
  engine::Vector2 xRange{-4.5f, 4.5f}, yRange{-3.0f, 2.5f};
  float dropHeight = 20.0f;      // a crate starts this far above its landing place
  float shadowOffset = -0.45f;   // the shadow sits under the landed crate

  int AvailableCrates() const { return availableCrates_; }
  // The crate button and the crate key.
  void CrateButtonClicked();
  // The match results and a rematch: the quota comes back from the saved stock.
  void GameEnded();
  void ResetCrateQuota();
  const std::vector<engine::Ref<Crate>>& CratesSpawned() const { return cratesSpawned_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Spawned() override;
  void Despawned(engine::net::NetworkRunner& runner, bool hasState) override;

 private:
  void ShowCount();
  void AwardCrate(Crate& crate, PlayerRef player);
  void SpawnCrateBody(const engine::net::RpcInfo& info);

  int availableCrates_ = 0;
  std::vector<engine::Ref<Crate>> cratesSpawned_;
  std::map<int32_t, int> dropsThisMatch_;  // master client: accepted drops per player id
  engine::SubscriptionId crateKey_ = 0, crateClick_ = 0;
};

}  // namespace zorp
