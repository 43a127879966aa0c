#pragma once
// ShopUIManager: the dressing room's controller, and the outfit events it raises. The events are
// one set per world (two clients share a process in tests); they outlive the dressing-room scene
// and every listener connects and disconnects itself.
//   assignItem       a hat is put on
//   removeItem       the worn item of a type is taken off
//   onOutfitChanged  after every put-on and take-off, with the type that changed
// One change raises removeItem (when something of the type was worn), assignItem, onOutfitChanged.
#include "game/meta/customisation/customisation_item.h"
#include "platform/engine/core.h"

namespace zorp::customisation {

class ShopUIManager : public engine::Component {
 public:
  using ShopTransaction = engine::Event<const ItemPtr&>;
  using DressingRoom = engine::Event<customisation::CustomisationType>;

  static engine::WorldLocal<ShopTransaction> assignItem;
  static engine::WorldLocal<ShopTransaction> removeItem;
  static engine::WorldLocal<DressingRoom> onOutfitChanged;
};

}  // namespace zorp::customisation
