#pragma once
// CustomisationManager: the manager under the game's root that owns the saved outfit, the
// scrambled record "user"/"character". Its start step loads it (a missing or damaged record gives
// an empty outfit and writes nothing); every outfit change in the dressing room saves it whole.
// It is the source of the customisation achievements: each put-on is told to its observers,
// before the outfit itself takes the item.
//
// The static queries answer for the running manager; without a loaded outfit they answer
// "nothing worn" and colour index 0, and SaveCharacter writes nothing.
#include <vector>

#include "game/meta/achievements/achievement_sources.h"
#include "game/meta/customisation/character_save.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/managers/base_manager.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace zorp::customisation {

class CustomisationManager : public orvan::BaseManager,
                             public orvan::IOrvanSaveAsset<CharacterSave>,
                             public achievements::ICustomisation_Observable {
 public:
  static engine::WorldLocal<engine::Ref<CustomisationManager>> Instance;

  static bool CharacterLoaded();
  static bool HasItem(const CustomisationItemSO& item);
  static bool HasItem(const std::string& uniqueID);
  static bool HasItemType(customisation::CustomisationType type);
  static bool TryGetItem(const std::string& uniqueID, ItemPtr& item);
  static bool TryGetItem(customisation::CustomisationType type, ItemPtr& item);
  static int GetColorIndex(customisation::CustomisationType type);

  void SaveCharacter();
  const CharacterSave& character() const { return _character; }

  void AwakeInit() override;
  engine::Routine StartInit() override;

  CharacterSave IGetAttributes() const override { return _character; }
  void ISetAttributes(CharacterSave record) override { _character = std::move(record); }
  std::string ISaveID() const override { return "character"; }
  std::string ISubFolder() const override { return "user"; }

  ICustomisation_Observable* CustomisationObservable() override { return this; }
  std::vector<achievements::ICustomisation_Observer*>& ICustomisationObservers() override {
    return _customisationObservers;
  }

 protected:
  void Awake() override { AwakeInit(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The loaded outfit of the running manager, or none.
  static const CharacterSave* LoadedOutfit();

  CharacterSave _character;
  bool characterLoaded = false;
  orvan::DataConfig _dataConfig{true};
  std::vector<achievements::ICustomisation_Observer*> _customisationObservers;
  engine::SubscriptionId assignSubscription_ = 0;
  engine::SubscriptionId changedSubscription_ = 0;
};

}  // namespace zorp::customisation
