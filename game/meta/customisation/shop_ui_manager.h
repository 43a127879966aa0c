#pragma once
// ShopUIManager: the dressing room, the screen of the front-end state Customise. Left and right
// walk the catalogue's hat group (wrapping round); the hat under the cursor stands on the display
// as a pooled preview and is put on at once, unless it is won by a rewarded video and not owned
// yet: then it is previewed with the locked notice and nothing is worn. The no-hat entry
// (1_hat_none) takes the hat off and shows nothing. Back returns to the main menu.
//
// The outfit events are one set per world (two clients share a process in tests); they outlive
// the scene and every listener connects and disconnects itself:
//   assignItem       a hat is put on
//   removeItem       the worn item of a type is taken off
//   onOutfitChanged  after every put-on and take-off, with the type that changed
// One put-on raises removeItem (when something of the type was worn), assignItem, onOutfitChanged.
//
// The arrows do nothing until the first preview is shown (the game may still be starting); the
// screen opens on the worn hat, or on position 0 when none is worn or the worn one is not in the
// group.
#include <memory>
#include <string>

#include "game/meta/customisation/customisation_item.h"
#include "game/meta/customisation/shop_item_group.h"
#include "game/meta/customisation/shop_item_view.h"
#include "platform/engine/core.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "toolkit/foundation/pools/pool_so.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp::customisation {

class ShopUIManager : public engine::Component {
 public:
  using ShopTransaction = engine::Event<const ItemPtr&>;
  using DressingRoom = engine::Event<customisation::CustomisationType>;

  static engine::WorldLocal<ShopTransaction> assignItem;
  static engine::WorldLocal<ShopTransaction> removeItem;
  static engine::WorldLocal<DressingRoom> onOutfitChanged;

  static constexpr const char* kNoHatFormat = "{0}_hat_none";

  // --- scene data ---
  engine::Ref<engine::Transform> displayParent;
  engine::Ref<engine::ui::Button> leftButton;
  engine::Ref<engine::ui::Button> rightButton;
  engine::Ref<engine::GameObject> lockedText;
  engine::Ref<orvan::OrvanUIButton> backButton;
  engine::Ref<engine::ui::Text> itemNameText;  // the name of the entry under the cursor
  std::shared_ptr<orvan::PoolSO> hatPreviewPool;
  engine::Ref<orvan::LoadScene> loadMainMenuScene;
  engine::Ref<orvan::UnloadScene> unloadScenes;
  // The catalogue's hat group; taken from the catalogue at the first frame when not set.
  GroupPtr hats;

  int currentIndex() const { return currentIndex_; }
  ShopItemView* currentItem() const { return currentItem_.Get(); }
  bool previewShown() const { return previewShown_; }

  // The buttons' actions.
  void CycleLeft();
  void CycleRight();

 protected:
  void Start() override;

 private:
  engine::Routine FirstFrame();
  void ShowPreview(int index);
  void EquipItem(ShopItemView& newItem);
  void UnEquipItem(ShopItemView& oldItem);
  void SetNormalOptions();
  void SetLockedOptions(const CustomisationItemSO& item);
  void ShowName(const std::string& name);
  static std::string NoHatID();

  int currentIndex_ = 0;
  engine::Ref<ShopItemView> currentItem_;
  bool previewShown_ = false;
};

}  // namespace zorp::customisation
