// The saved outfit: its scrambled record "user"/"character", what a first start and a damaged or
// edited record load as, the queries before and after the load, and the events that change it.
#include "tests/game/meta/customisation/customisation_fixture.h"

#include "game/meta/customisation/shop_ui_manager.h"

namespace zorp::customisation::testing {
namespace {

using engine::LogLevel;
// Logged searches for this text as a fragment of an error entry. If the manager's message is
// reworded, change it here too: the checks that expect no such error would otherwise go on passing
// without testing anything.
constexpr const char* kNotAdded = "Item Was not added to dictionary correctly";

class Outfit : public CustomisationTest {
 protected:
  // The base step must run first, because it points the default file system at the temporary
  // folder and installs the log sink and rendering before the catalogue is initialised. The tests
  // start the outfit manager themselves, so a record can be written before it loads.
  void SetUp() override {
    CustomisationTest::SetUp();
    UseGameCatalogue();
  }
  // What the dressing room raises for one put-on.
  static void PutOn(const std::string& uniqueID) {
    ItemPtr worn;
    const ItemPtr item = Item(uniqueID);
    // The worn item has to come off before the new one is assigned, since the outfit refuses a
    // second item of a type it already holds.
    if (CustomisationManager::TryGetItem(item->CustomisationType(), worn)) ShopUIManager::removeItem->Invoke(worn);
    ShopUIManager::assignItem->Invoke(item);
    ShopUIManager::onOutfitChanged->Invoke(item->CustomisationType());
  }
  // With nothing of that type worn, only the change event is raised.
  static void TakeOff(CustomisationType type) {
    ItemPtr worn;
    if (CustomisationManager::TryGetItem(type, worn)) ShopUIManager::removeItem->Invoke(worn);
    ShopUIManager::onOutfitChanged->Invoke(type);
  }
  // The fallback text can never equal a record's JSON, so a missing file fails the comparison and
  // names itself in the output.
  std::string Saved() const { return Record("user", "character").value_or("no record"); }
};

struct Observer : achievements::ICustomisation_Observer {
  // Ids are kept in the order of the calls, so a test can check both how often and with what the
  // observer was told.
  std::vector<std::string> told;
  void CustomisedCharacter(const CustomisationItemSO& item) override { told.push_back(item.UniqueID()); }
};

TEST_F(Outfit, AFirstStartIsAnEmptyOutfitAndWritesNothing) {
  EXPECT_FALSE(CustomisationManager::CharacterLoaded()) << "no manager";
  engine::GameObject* object = engine::GameObject::Create("CustomisationManager");
  auto* manager = object->AddComponent<CustomisationManager>();
  EXPECT_FALSE(CustomisationManager::CharacterLoaded()) << "before the start step";
  EXPECT_FALSE(CustomisationManager::HasItemType(CustomisationType::Hat));
  EXPECT_EQ(CustomisationManager::GetColorIndex(CustomisationType::Hat), 0);
  // Saving is ignored until the start step has loaded the outfit. Without that rule an early call
  // could replace a player's record with an empty outfit.
  manager->SaveCharacter();
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "character"))) << "a save before the load writes nothing";
  manager->StartRoutine(manager->StartInit());
  driver_.Step();
  EXPECT_TRUE(CustomisationManager::CharacterLoaded());
  // A start without a file gives the same three zeros that a short colour array is padded to.
  EXPECT_EQ(manager->character().itemCatColor, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(manager->character().items.empty());
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "character")));
}

TEST_F(Outfit, EveryChangeSavesTheWholeRecord) {
  StartOutfit();
  PutOn("1_crown");
  EXPECT_EQ(Saved(), R"({"items":["1_crown"],"itemCatColor":[0,0,0]})") << "the first hat chosen";
  // PutOn raises the removal of the crown first, so the list holds the cap alone and not both
  // hats.
  PutOn("1_cap");
  EXPECT_EQ(Saved(), R"({"items":["1_cap"],"itemCatColor":[0,0,0]})") << "a hat replaced";
  EXPECT_TRUE(CustomisationManager::HasItem("1_cap"));
  EXPECT_FALSE(CustomisationManager::HasItem(*Item("1_crown")));
  // Taking the last item off rewrites the record with an empty list; the file is not deleted.
  TakeOff(CustomisationType::Hat);
  EXPECT_EQ(Saved(), R"({"items":[],"itemCatColor":[0,0,0]})") << "the no-hat entry";
  EXPECT_FALSE(CustomisationManager::HasItemType(CustomisationType::Hat));
}

TEST_F(Outfit, AnEquipReachesTheObserversBeforeTheRecordAndOnlyOnPutOn) {
  CustomisationManager& manager = StartOutfit();
  Observer observer;
  manager.CustomisationObservable()->AddObserver(&observer);
  // Starts as true so that the check below also fails when the observer is never called.
  bool wornWhenTold = true;
  struct Peek : achievements::ICustomisation_Observer {
    bool* worn;
    // The question is put to the outfit inside the callback, so the flag holds the state at the
    // moment of telling and not the state after the whole change.
    void CustomisedCharacter(const CustomisationItemSO& item) override { *worn = CustomisationManager::HasItem(item); }
  } peek;
  peek.worn = &wornWhenTold;
  // This observer is added on the manager itself, the other one through CustomisationObservable();
  // the test expects both ways to reach the same notifications.
  manager.AddObserver(&peek);
  PutOn("1_crown");
  TakeOff(CustomisationType::Hat);
  // One entry after a put-on and a take-off shows that the removal told the observer nothing.
  EXPECT_EQ(observer.told, (std::vector<std::string>{"1_crown"}));
  EXPECT_FALSE(wornWhenTold) << "the achievements hear of the hat before the outfit takes it";
  manager.RemoveObserver(&observer);
  PutOn("1_cap");
  EXPECT_EQ(observer.told.size(), 1u);
}

TEST_F(Outfit, AssigningAWornItemChangesNothingAndLogsNothing) {
  StartOutfit();
  PutOn("1_crown");
  // The crown is assigned again with no removal before it. The same id is accepted silently, while
  // a different id of the same type is logged as an error.
  ShopUIManager::assignItem->Invoke(Item("1_crown"));
  ShopUIManager::onOutfitChanged->Invoke(CustomisationType::Hat);
  EXPECT_EQ(Saved(), R"({"items":["1_crown"],"itemCatColor":[0,0,0]})");
  EXPECT_FALSE(Logged(LogLevel::Error, kNotAdded));
}

TEST_F(Outfit, ASecondItemOfAWornTypeIsRefusedWhole) {
  StartOutfit();
  PutOn("1_crown");
  ShopUIManager::assignItem->Invoke(Item("1_cap"));  // without taking the crown off first
  // The change event is raised even though the assignment was refused, and the record must still
  // name only the crown.
  ShopUIManager::onOutfitChanged->Invoke(CustomisationType::Hat);
  EXPECT_TRUE(Logged(LogLevel::Error, kNotAdded));
  EXPECT_EQ(Saved(), R"({"items":["1_crown"],"itemCatColor":[0,0,0]})");
}

// Saved records as a player's disk may hold them, and what they load as.
TEST_F(Outfit, EditedOrDamagedRecordsLoadAsTheirSoundPart) {
  // Each case is a stored record, what is worn right after loading it, and what is saved once the
  // crown goes on. For the unknown id, the cap is worn at first; the crown then replaces it, and
  // "1_sombrero" is written back ahead of the crown although it was never worn.
  struct Case {
    const char* name;
    std::string stored;  // scrambled unless raw
    bool raw;
    std::string hat, medal;         // worn unique ids, "" for none
    std::string savedAfterAChange;  // after the crown is put on
    bool errorLogged;
  } cases[] = {
      {"a medal and a hat", R"({"items":["2_gold","1_cap"],"itemCatColor":[0,0,0]})", false, "1_cap", "2_gold",
       R"({"items":["2_gold","1_crown"],"itemCatColor":[0,0,0]})", false},
      {"an unknown id is kept", R"({"items":["1_sombrero","1_cap"],"itemCatColor":[0,0,0]})", false, "1_cap", "",
       R"({"items":["1_sombrero","1_crown"],"itemCatColor":[0,0,0]})", false},
      {"the colour array padded", R"({"items":[],"itemCatColor":[0]})", false, "", "",
       R"({"items":["1_crown"],"itemCatColor":[0,0,0]})", false},
      {"the colour array cut", R"({"items":[],"itemCatColor":[0,0,0,4,5]})", false, "", "",
       R"({"items":["1_crown"],"itemCatColor":[0,0,0]})", false},
      {"a repeated id counts once", R"({"items":["1_cap","1_cap"],"itemCatColor":[0,0,0]})", false, "1_cap", "",
       R"({"items":["1_crown"],"itemCatColor":[0,0,0]})", false},
      {"two hats of one type keep the first", R"({"items":["1_cap","1_halo"],"itemCatColor":[0,0,0]})", false, "1_cap",
       "", R"({"items":["1_crown"],"itemCatColor":[0,0,0]})", true},
      {"not scrambled", R"({"items":["1_cap"],"itemCatColor":[0,0,0]})", true, "", "",
       R"({"items":["1_crown"],"itemCatColor":[0,0,0]})", false},
      {"not JSON", "garbage", false, "", "", R"({"items":["1_crown"],"itemCatColor":[0,0,0]})", false},
      {"members of the wrong type", R"({"items":"1_cap","itemCatColor":{}})", false, "", "",
       R"({"items":["1_crown"],"itemCatColor":[0,0,0]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The entries pile up over the whole test, so the error logged by the case with two hats would
    // otherwise be found again in the cases after it.
    logs_.clear();
    if (c.raw)
      WriteRaw("user", "character", c.stored);
    else
      WriteRecord("user", "character", c.stored);
    CustomisationManager& manager = StartOutfit();
    ItemPtr hat, medal;
    // A failed lookup is expected to leave the pointer null, which the next check turns into the
    // empty id of the table.
    EXPECT_EQ(CustomisationManager::TryGetItem(CustomisationType::Hat, hat), !c.hat.empty());
    EXPECT_EQ(hat ? hat->UniqueID() : "", c.hat);
    EXPECT_EQ(CustomisationManager::TryGetItem(CustomisationType::Medal, medal), !c.medal.empty());
    EXPECT_EQ(medal ? medal->UniqueID() : "", c.medal);
    EXPECT_EQ(Logged(LogLevel::Error, kNotAdded), c.errorLogged);
    // A raw record is left out because Record unscrambles what it reads, and plain text would not
    // come back as it was stored.
    if (!c.raw) {
      EXPECT_EQ(Record("user", "character").value_or(""), c.stored) << "loading writes nothing";
    }
    // The crown replaces whatever hat was loaded and goes to the end of the list:
    // ["2_gold","1_cap"] becomes ["2_gold","1_crown"]. With two stored hats, the second was
    // dropped on loading and does not come back here.
    PutOn("1_crown");
    EXPECT_EQ(Saved(), c.savedAfterAChange);
    // The manager must be gone before the next case starts its own, or two of them would answer
    // the same shared events. The step lets the destruction take effect.
    engine::Object::Destroy(&manager.gameObject());
    driver_.Step();
    std::filesystem::remove_all(data_.path() / "OrvanSave");
  }
}

TEST_F(Outfit, TheSavedColourIndexIsAnswered) {
  // The array is indexed by the type's value: entry 1 is the hat and entry 2 the medal. Different
  // numbers in the two places would show up a swap.
  WriteRecord("user", "character", R"({"items":[],"itemCatColor":[0,2,1]})");
  StartOutfit();
  EXPECT_EQ(CustomisationManager::GetColorIndex(CustomisationType::Hat), 2);
  EXPECT_EQ(CustomisationManager::GetColorIndex(CustomisationType::Medal), 1);
}

TEST_F(Outfit, ADestroyedManagerHearsNoMoreChanges) {
  CustomisationManager& manager = StartOutfit();
  engine::Object::Destroy(&manager.gameObject());
  driver_.Step();
  EXPECT_FALSE(CustomisationManager::CharacterLoaded());
  // The three events are static and outlive any manager, so a subscription left behind would call
  // into a destroyed object.
  EXPECT_EQ(ShopUIManager::assignItem->SubscriberCount(), 0u);
  EXPECT_EQ(ShopUIManager::removeItem->SubscriberCount(), 0u);
  EXPECT_EQ(ShopUIManager::onOutfitChanged->SubscriberCount(), 0u);
}

}  // namespace
}  // namespace zorp::customisation::testing
