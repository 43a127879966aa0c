#pragma once
// Catalogue items: the hats and medals a character can wear.
//
// An item's UniqueID, "{type number}_{itemID}" (a crown hat is 1_crown), keys it in the
// catalogue, the saved outfit and the owned items. Each item owns a tiny scrambled state record,
// "shop"/<UniqueID>, that the catalogue loads (or creates) at start. A sprite item hands out its
// character sprite at once when it has one (authored, or cached by an earlier load) and otherwise
// loads it by key on a later frame and calls back.
#include <functional>
#include <memory>
#include <string>

#include "game/meta/customisation/customisation_types.h"
#include "platform/engine/data/json.h"
#include "platform/engine/math/color.h"
#include "platform/render/sprite.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace zorp::customisation {

struct ItemSave {
  int state = 0;
  static constexpr auto Fields() { return std::make_tuple(engine::Field("state", &ItemSave::state)); }
};

class CustomisationItemSO : public orvan::IOrvanSaveAsset<ItemSave>,
                            public std::enable_shared_from_this<CustomisationItemSO> {
 public:
  // Shared by every item: the state records are scrambled.
  static constexpr orvan::DataConfig DataConfig{true};

  std::string itemName;
  std::string itemID;
  bool loadsByKey = false;
  bool requiresRewardedAd = false;
  bool canChangeColor = false;

  std::string UniqueID() const;
  bool RequiresRewardedAd() const { return requiresRewardedAd; }
  // canChangeColor, and the catalogue's group of this type uses colours.
  bool CanChangeColor() const;
  customisation::ShopCategoryType ShopCategory() const { return shopCategory_; }
  // The group's colour at the outfit's index for this type, read on every call so it follows the
  // outfit; opaque white when the item takes no colour or the table has no such entry.
  virtual engine::Color color() const;
  virtual customisation::CustomisationType CustomisationType() const = 0;

  // Records the category and loads the state record; a missing or damaged one is written afresh.
  void Load(customisation::ShopCategoryType categoryShopCategory);
  using orvan::IOrvanSaveAsset<ItemSave>::Load;  // the store's own loads stay callable
  // Writes the state record; nothing before Load.
  void Save() const override;
  bool Loaded() const { return loaded_; }
  int State() const { return itemSave_.state; }

  ItemSave IGetAttributes() const override { return itemSave_; }
  void ISetAttributes(ItemSave record) override { itemSave_ = record; }
  std::string ISaveID() const override { return UniqueID(); }
  std::string ISubFolder() const override { return "shop"; }

 private:
  ItemSave itemSave_;
  bool loaded_ = false;
  customisation::ShopCategoryType shopCategory_ = customisation::ShopCategoryType::None;
};

class CustomisationSpriteItemSO : public CustomisationItemSO {
 public:
  using SpriteLoadedEvent = std::function<void(CustomisationSpriteItemSO& item, engine::render::SpritePtr sprite)>;

  // The direct sprite when authored, and the cache of a sprite loaded by key.
  engine::render::SpritePtr _characterSprite;
  std::string characterSpriteRef;  // the asset key of a sprite loaded on demand

  // True with the sprite when it is at hand; otherwise false, and a load by key starts that calls
  // `spriteLoadedCallback` on a later frame (loads are not merged; a failed one logs and calls
  // nothing).
  virtual bool TryGetCharacterSprite(engine::render::SpritePtr& characterSprite,
                                     SpriteLoadedEvent spriteLoadedCallback);

 private:
  void LoadCharacterSpriteAsync(SpriteLoadedEvent callback);
};

class HatItemSO final : public CustomisationSpriteItemSO {
 public:
  customisation::CustomisationType CustomisationType() const override { return customisation::CustomisationType::Hat; }
};

class MedalItemSO final : public CustomisationSpriteItemSO {
 public:
  customisation::CustomisationType CustomisationType() const override {
    return customisation::CustomisationType::Medal;
  }
};

using ItemPtr = std::shared_ptr<CustomisationItemSO>;

}  // namespace zorp::customisation
