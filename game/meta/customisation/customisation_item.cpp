#include "game/meta/customisation/customisation_item.h"

#include "game/meta/customisation/customisation_manager.h"
#include "game/meta/customisation/shop.h"
#include "platform/engine/base/log.h"
#include "platform/render/render_world.h"

namespace zorp::customisation {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// The catalogue's group of `type` when it lists colours, else none.
std::shared_ptr<ShopItemGroupSO> ColouredGroup(customisation::CustomisationType type) {
  std::shared_ptr<ShopItemGroupSO> group;
  if (!ShopSO::TryGetItemGroup(type, group) || !group->usesColors) return nullptr;
  return group;
}

}  // namespace

std::string CustomisationItemSO::UniqueID() const {
  return std::to_string(static_cast<int>(CustomisationType())) + "_" + itemID;
}

bool CustomisationItemSO::CanChangeColor() const {
  return canChangeColor && ColouredGroup(CustomisationType()) != nullptr;
}

engine::Color CustomisationItemSO::color() const {
  if (!canChangeColor) return kWhite;
  const std::shared_ptr<ShopItemGroupSO> group = ColouredGroup(CustomisationType());
  if (!group) return kWhite;
  // An index outside the table, or an empty slot in it, falls back to white rather than failing.
  const int index = CustomisationManager::GetColorIndex(CustomisationType());
  if (index < 0 || index >= static_cast<int>(group->color.size()) || !group->color[static_cast<size_t>(index)])
    return kWhite;
  return group->color[static_cast<size_t>(index)]->ColorValue();
}

void CustomisationItemSO::Load(customisation::ShopCategoryType categoryShopCategory) {
  loaded_ = true;
  shopCategory_ = categoryShopCategory;
  itemSave_ = ItemSave{};
  if (!IOrvanSaveAsset<ItemSave>::Load(DataConfig).loadSuccess) {
    itemSave_ = ItemSave{};
    Save();
  }
}

void CustomisationItemSO::Save() const {
  if (loaded_) IOrvanSaveAsset<ItemSave>::Save(DataConfig);
}

bool CustomisationSpriteItemSO::TryGetCharacterSprite(engine::render::SpritePtr& characterSprite,
                                                      SpriteLoadedEvent spriteLoadedCallback) {
  if (_characterSprite) {
    characterSprite = _characterSprite;
    return true;
  }
  characterSprite = nullptr;
  LoadCharacterSpriteAsync(std::move(spriteLoadedCallback));
  return false;
}

void CustomisationSpriteItemSO::LoadCharacterSpriteAsync(SpriteLoadedEvent callback) {
  // The asset loader completes on a later frame, never inside this call. The item may be gone by
  // then (its catalogue went with its world), so the continuation holds it weakly.
  std::weak_ptr<CustomisationItemSO> weak = weak_from_this();
  engine::render::RenderWorld::Current()
      .sprites.LoadAsync(characterSpriteRef)
      .Then([weak, callback = std::move(callback)](const engine::Future<engine::render::SpritePtr>& load) {
        if (load.IsFaulted()) {
          engine::Log::Error("Error loading character sprite: " + load.Error());
          return;
        }
        auto item = std::static_pointer_cast<CustomisationSpriteItemSO>(weak.lock());
        if (!item) return;
        item->_characterSprite = load.Value();
        if (callback) callback(*item, item->_characterSprite);
      });
}

}  // namespace zorp::customisation
