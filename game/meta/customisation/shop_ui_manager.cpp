#include "game/meta/customisation/shop_ui_manager.h"

namespace zorp::customisation {

engine::WorldLocal<ShopUIManager::ShopTransaction> ShopUIManager::assignItem;
engine::WorldLocal<ShopUIManager::ShopTransaction> ShopUIManager::removeItem;
engine::WorldLocal<ShopUIManager::DressingRoom> ShopUIManager::onOutfitChanged;

}  // namespace zorp::customisation
