// The components that dress a character: the sprite slot, the local outfit view and its main-menu
// variant, and the dressing room's pooled preview.
#include "tests/game/meta/customisation/customisation_fixture.h"

#include "game/meta/customisation/character_customisation.h"
#include "game/meta/customisation/shop_item_view.h"
#include "game/meta/customisation/shop_ui_manager.h"
#include "platform/render/sprite_renderer.h"
#include "toolkit/foundation/pools/obj_pool_manager.h"

namespace zorp::customisation::testing {
namespace {

using SpritePtr = engine::render::SpritePtr;

class OutfitViews : public CustomisationTest {
 protected:
  void SetUp() override {
    CustomisationTest::SetUp();
    UseGameCatalogue();
  }
  // Gives null when the item is not a sprite item, as the cast is checked at run time.
  static std::shared_ptr<CustomisationSpriteItemSO> Sprite(const std::string& id) {
    return std::dynamic_pointer_cast<CustomisationSpriteItemSO>(Item(id));
  }
  CharacteristicGO* Slot(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The renderer is added before the slot component, so it is already there whenever the slot
    // looks for it.
    object->AddComponent<engine::render::SpriteRenderer>();
    return object->AddComponent<CharacteristicGO>();
  }
  // A character with a hat and a medal slot; `configure` runs before it wakes.
  template <class View = CharacterCustomisation>
  View* Character(const std::function<void(View&)>& configure = {}) {
    engine::GameObject* root = engine::GameObject::Create("Character");
    // Built inactive so that the view does not wake until both slots are set and `configure` has
    // run. Activating the object any earlier would wake a view without slots or with default
    // flags.
    root->SetActive(false);
    auto* view = root->AddComponent<View>();
    // The slots are objects of their own and not children of the character, so each view made here
    // has a separate pair.
    view->hat = engine::Ref<CharacteristicGO>(Slot("Hat"));
    view->medals = engine::Ref<CharacteristicGO>(Slot("Medal"));
    if (configure) configure(*view);
    root->SetActive(true);
    return view;
  }
  static std::string Shows(const engine::Ref<CharacteristicGO>& slot) {
    SpriteSlot& s = slot->spriteRenderer();
    // The hidden state wins over any key the renderer may still hold, so one string comparison
    // covers both the visibility and the sprite.
    return s.shown() ? s.spriteKey() : "hidden";
  }
  void PutOn(const std::string& id) {
    ItemPtr worn;
    const ItemPtr item = Item(id);
    // The outfit refuses a second item of a worn type, so the old one is removed first.
    if (CustomisationManager::TryGetItem(item->CustomisationType(), worn)) ShopUIManager::removeItem->Invoke(worn);
    ShopUIManager::assignItem->Invoke(item);
    ShopUIManager::onOutfitChanged->Invoke(item->CustomisationType());
  }
};

TEST_F(OutfitViews, AViewDressesOnceTheOutfitIsLoadedAndOnEveryChange) {
  WriteRecord("user", "character", R"({"items":["1_crown","2_silver"],"itemCatColor":[0,0,0]})");
  // Both views are made before there is an outfit manager, so they have to wait for the load and
  // cannot dress as they wake.
  auto* view = Character();
  auto* hatsOff = Character<CharacterCustomisation>([](CharacterCustomisation& v) { v.enableHats = false; });
  driver_.StepFrames(2);
  EXPECT_FALSE(view->dressed()) << "waits for the outfit";
  StartOutfit();
  driver_.StepFrames(2);
  EXPECT_EQ(Shows(view->hat), "customisation/hats/crown");
  EXPECT_EQ(Shows(view->medals), "customisation/medals/silver");
  EXPECT_EQ(Shows(hatsOff->hat), "hidden") << "hats off by flag";
  EXPECT_EQ(Shows(hatsOff->medals), "customisation/medals/silver") << "the medal still follows the outfit";

  // No frame is stepped between this change and the checks, so the view has to redress within the
  // event call itself.
  PutOn("1_party_hat");
  EXPECT_EQ(Shows(view->hat), "customisation/hats/party_hat") << "redressed at once";
  EXPECT_EQ(view->hat->spriteRenderer().color(), Item("1_party_hat")->color()) << "tinted by the colour rule";
  // Guards the comparison above: if the party hat's own colour were white, an untinted slot would
  // pass it too.
  EXPECT_NE(view->hat->spriteRenderer().color(), engine::Color::White());
  EXPECT_EQ(Shows(hatsOff->hat), "hidden");

  // The hat is taken off by hand, in the order the dressing room uses: first the removal, then the
  // change event.
  ItemPtr worn;
  ASSERT_TRUE(CustomisationManager::TryGetItem(CustomisationType::Hat, worn));
  ShopUIManager::removeItem->Invoke(worn);
  ShopUIManager::onOutfitChanged->Invoke(CustomisationType::Hat);
  EXPECT_EQ(Shows(view->hat), "hidden") << "the no-hat entry hides the slot of every view";
}

TEST_F(OutfitViews, ADisabledViewDoesNotFollowTheDressingRoom) {
  StartOutfit();
  auto* view = Character();
  driver_.StepFrames(2);
  // A disabled view misses the crown, so its slot stays as the empty outfit left it.
  view->SetEnabled(false);
  PutOn("1_crown");
  EXPECT_EQ(Shows(view->hat), "hidden");
  view->SetEnabled(true);
  // Nothing is checked between enabling the view and this change, so the test leaves open whether
  // the view catches up with the missed crown as soon as it is enabled.
  PutOn("1_cap");
  EXPECT_EQ(Shows(view->hat), "customisation/hats/cap");
}

TEST_F(OutfitViews, ASlotKeepsItsSpriteWhileALoadRunsAndIgnoresALateOne) {
  CharacteristicGO* slot = Slot("Hat");
  // The crown shows without a frame being stepped, which makes it a fixed starting point for the
  // slower load that follows.
  slot->SetCharacteristic(Sprite("1_crown"));
  slot->SetCharacteristic(Sprite("1_beanie"));  // loaded by key
  EXPECT_EQ(slot->spriteRenderer().spriteKey(), "customisation/hats/crown")
      << "the previous sprite until the load ends";
  // Colour and sprite change at different moments: the tint at the assignment, the picture when
  // the load ends. For a short time the old hat therefore wears the new hat's colour.
  EXPECT_EQ(slot->spriteRenderer().color(), Item("1_beanie")->color()) << "already tinted as the new item";
  driver_.StepFrames(2);
  EXPECT_EQ(slot->spriteRenderer().spriteKey(), "customisation/hats/beanie");

  slot->SetCharacteristic(Sprite("1_top_hat"));  // loaded by key, then replaced before it ends
  // The cap is assigned while the top hat is still loading. When that load ends the slot belongs
  // to the cap, and the result must not overwrite it.
  slot->SetCharacteristic(Sprite("1_cap"));
  driver_.StepFrames(2);
  EXPECT_EQ(slot->spriteRenderer().spriteKey(), "customisation/hats/cap") << "the late sprite is ignored";
  // Shared pointers are compared by identity, which works because the catalogue hands out the same
  // item object at each lookup.
  EXPECT_EQ(slot->assignedItem(), Sprite("1_cap"));

  CharacteristicGO* doomed = Slot("Doomed");
  doomed->SetCharacteristic(Sprite("2_gold"));
  engine::Object::Destroy(&doomed->gameObject());
  driver_.StepFrames(3);  // the load ends after its slot is gone: nothing to touch, nothing breaks
  // The loaded sprite is kept on the catalogue's item and not on the slot, so the load is still of
  // use after the slot that asked for it is destroyed.
  EXPECT_TRUE(Sprite("2_gold")->_characterSprite) << "cached for the next asker";
}

TEST_F(OutfitViews, ASlotHidesWithoutForgettingItsItemAndArtlessEntriesShowNothing) {
  CharacteristicGO* slot = Slot("Hat");
  slot->SetCharacteristic(Sprite("1_crown"));
  // Only the picture goes; the assigned item stays the crown.
  slot->SetNoCharacteristic();
  EXPECT_FALSE(slot->spriteRenderer().shown());
  EXPECT_EQ(slot->assignedItem(), Sprite("1_crown"));
  // An entry without art counts as a valid choice, so it must leave the slot hidden and must not
  // be reported as a failed load.
  slot->SetCharacteristic(Sprite("1_hat_none"));
  driver_.StepFrames(2);
  EXPECT_FALSE(slot->spriteRenderer().shown());
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "Error loading character sprite"));
}

TEST_F(OutfitViews, TheMenuCharacterShowsOnlyOnceDressed) {
  WriteRecord("user", "character", R"({"items":["1_crown"],"itemCatColor":[0,0,0]})");
  auto* view = Character<MainMenuCharacterCustomisation>();
  driver_.StepFrames(3);
  // The outfit is on disk but no manager has loaded it, so the character stays hidden however many
  // frames pass.
  EXPECT_FALSE(view->ShowCharacter());
  EXPECT_FALSE(view->dressed());
  StartOutfit();
  driver_.Step();
  // Showing and dressing are checked after the same frame, so the player never sees a bare
  // character that gets its hat later.
  EXPECT_TRUE(view->ShowCharacter());
  EXPECT_EQ(Shows(view->hat), "customisation/hats/crown") << "already dressed when it shows";
}

TEST_F(OutfitViews, APreviewTakesALateSpriteOnlyWhileItStillShowsThatItem) {
  engine::GameObject* poolRoot = engine::GameObject::Create("Pools");
  // The pool calls below are static, so a manager component has to exist in the world before them.
  poolRoot->AddComponent<orvan::ObjPoolManager>();
  orvan::PoolSO pool("Preview",
                     engine::Template{"Preview",
                                      [](engine::GameObject& root) {
                                        root.AddComponent<engine::render::SpriteRenderer>();
                                        root.AddComponent<ShopItemView>();
                                      }},
                     1);
  orvan::ObjPoolManager::AddNewObjectToPool(pool, true);
  auto spawn = [&] {
    // The cast gives null when the pool returns nothing or another component, which the assertion
    // after the first spawn catches.
    return dynamic_cast<ShopItemView*>(
        orvan::ObjPoolManager::SpawnFromPool("Preview", {}, engine::Quaternion::Identity(), nullptr, false));
  };
  ShopItemView* view = spawn();
  ASSERT_NE(view, nullptr);
  view->SetItem(Sprite("1_beanie"));  // loads by key
  // The beanie's load is still running here; when it ends, the view already shows the crown and
  // must drop the result.
  view->SetItem(Sprite("1_crown"));
  driver_.StepFrames(2);
  EXPECT_EQ(view->spriteRenderer.spriteKey(), "customisation/hats/crown");

  view->SetItem(Sprite("1_top_hat"));
  // Removing the item hands the view back to the pool with the top hat still loading. The next
  // spawn returns the same object, so checking that the view still exists is not enough; the late
  // sprite has to be matched against the item now shown.
  view->RemoveItem();
  ShopItemView* reused = spawn();
  EXPECT_EQ(reused, view) << "the pool hands the same copy out again";
  reused->SetItem(Sprite("1_cap"));
  driver_.StepFrames(2);
  EXPECT_EQ(reused->spriteRenderer.spriteKey(), "customisation/hats/cap")
      << "the returned view's late sprite is ignored";
}

}  // namespace
}  // namespace zorp::customisation::testing
