#pragma once
// CharacterCustomisationNetworked: each player's hat and medal on the player object of a match,
// in the catalogue's one-byte form (HatInfo, MedalInfo). The input authority writes both once at
// spawn from its saved outfit (0 for nothing of a type); every peer maps the bytes back with its
// own catalogue and shows them, tinted with its own colour index. A byte this peer's catalogue
// does not know hides the slot. A change of the outfit during a match is not sent (the dressing
// room cannot be reached from a match).
#include <map>
#include <vector>

#include "game/meta/customisation/characteristic_go.h"
#include "game/meta/customisation/customisation_types.h"
#include "platform/net/client/network_behaviour.h"

namespace zorp::customisation {

class CharacterCustomisationNetworked : public engine::net::NetworkBehaviour {
 public:
  struct Characteristic {
    std::vector<engine::Ref<CharacteristicGO>> renderer;
  };

  // --- networked, in wire order ---
  engine::net::Networked<CustomisationData> HatInfo{this, CustomisationData{},
                                                    &CharacterCustomisationNetworked::UpdateHatVisual};
  engine::net::Networked<CustomisationData> MedalInfo{this, CustomisationData{},
                                                      &CharacterCustomisationNetworked::UpdateMedalVisual};

  // --- scene data ---
  engine::Ref<CharacteristicGO> hat;
  engine::Ref<CharacteristicGO> medal;

  // The byte of the local outfit's worn item of a type; 0 for none or an item not in the group.
  static uint8_t LocalOutfitByte(customisation::CustomisationType type);

 protected:
  void Awake() override;
  void Spawned() override;

 private:
  void UpdateHatVisual();
  void UpdateMedalVisual();
  void UpdateVisual(customisation::CustomisationType type, CustomisationData data);

  std::map<customisation::CustomisationType, Characteristic> _characteristics;
};

}  // namespace zorp::customisation
