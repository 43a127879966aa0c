// The small widgets' edge cases, one table each.
#include <gtest/gtest.h>

#include "game/meta/widgets/audio_toggle_behaviour.h"
#include "game/meta/widgets/centered_layout.h"
#include "game/meta/widgets/cursor_ui_cast.h"
#include "game/meta/widgets/leave_game_invoker.h"
#include "game/meta/widgets/random_ui_image_generator.h"
#include "game/meta/widgets/rotate.h"
#include "game/meta/widgets/slider_update_value_text.h"
#include "game/meta/widgets/toggle_sprite_swap.h"
#include "game/meta/widgets/useful_funcs.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"
#include "platform/engine/test_driver.h"
#include "platform/physics2d/collider3d.h"
#include "platform/render/camera.h"
#include "toolkit/foundation/screen/main_camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace zorp {
namespace {

using engine::GameObject;

// Three of the five entries hold a place, so the expected positions are those of a row of three:
// centred with spacing 2 it runs from -(3 - 1) * 2 / 2 = -2 to 2, Left begins at 0 and Right ends
// at 0.
TEST(CenteredLayout, ActiveItemsInARowByAlignment) {
  struct Case {
    CenteredLayout::Alignment alignment;
    float spacing;
    std::vector<float> xs;
  };
  for (const Case& k : {Case{CenteredLayout::Alignment::Center, 1, {-1, 0, 1}}, Case{CenteredLayout::Alignment::Right, 1, {-2, -1, 0}},
                        Case{CenteredLayout::Alignment::Left, 1, {0, 1, 2}}, Case{CenteredLayout::Alignment::Center, 2, {-2, 0, 2}}}) {
    engine::TestDriver driver;
    GameObject* row = GameObject::Create("Row");
    auto* layout = row->AddComponent<CenteredLayout>();
    layout->alignment = k.alignment;
    layout->spacing = k.spacing;
    std::vector<GameObject*> items;
    for (int i = 0; i < 4; ++i) {
      items.push_back(GameObject::Create("Item", &row->transform()));
      // An x of 9 appears in no expected row, so an item still at 9 was not moved. The differing y
      // and the z of 5 show whether the layout touches more than x.
      items.back()->transform().SetLocalPosition({9, static_cast<float>(i), 5});
      layout->items.emplace_back(&items.back()->transform());
    }
    items[1]->SetActive(false);  // holds no place
    // If this empty entry were counted, a centred row with spacing 1 would start at -1.5 instead
    // of -1.
    layout->items.emplace_back();  // a missing item
    layout->Layout();
    const std::vector<float> xs{items[0]->transform().localPosition().x, items[2]->transform().localPosition().x,
                                items[3]->transform().localPosition().x};
    EXPECT_EQ(xs, k.xs);
    EXPECT_EQ(items[2]->transform().localPosition().y, 2.0f);
    EXPECT_EQ(items[2]->transform().localPosition().z, 5.0f);
    EXPECT_EQ(items[1]->transform().localPosition().x, 9.0f);
  }
}

TEST(AudioToggleBehaviour, TogglesBetweenItsMaximumAndSilence) {
  engine::TestDriver driver;
  engine::audio::AudioSystemOptions options;
  options.useDevice = false;
  // The audio system is installed before the object becomes active, because activation already
  // sets the listener's volume. With useDevice off the test needs no sound hardware.
  engine::audio::AudioSystem::Install(driver.world(), options);
  GameObject* object = GameObject::Create<engine::ui::RectTransform>("Audio");
  object->SetActive(false);
  auto* behaviour = object->AddComponent<AudioToggleBehaviour>();
  auto* text = object->AddComponent<engine::ui::Text>();
  behaviour->audioButtonText = engine::Ref<engine::ui::Text>(text);
  object->SetActive(true);
  // No toggle has happened yet, so both the volume and the caption come from activation.
  EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(), 0.75f);
  EXPECT_EQ(text->text(), "AUDIO: ON");
  behaviour->ToggleAudio();
  EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(), 0.0f);
  EXPECT_EQ(text->text(), "AUDIO: OFF");
  behaviour->ToggleAudio();
  // Switching back on must restore the behaviour's own maximum of 0.75, not full volume.
  EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(), 0.75f);
  EXPECT_EQ(text->text(), "AUDIO: ON");
}

TEST(RandomUIImageGenerator, PicksOneOfItsSpritesOrWarnsAndLeavesTheImage) {
  engine::CaptureSink logs;
  engine::TestDriver driver;
  // A fixed seed makes the pick repeatable from run to run; the check below still accepts any
  // listed sprite, so it does not depend on the generator's sequence.
  engine::Random::Shared() = engine::Random(7);
  struct Case {
    bool image;
    std::vector<std::string> sprites;
    bool warns;
  };
  // The cases are an image without sprites, sprites without an image, and both together; only the
  // last may change the picture.
  for (const Case& k : {Case{true, {}, true}, Case{false, {"a"}, true}, Case{true, {"a", "b", "c"}, false}}) {
    // One sink serves all the cases. Without clearing it, the warning of an earlier case would
    // still be found in the last one, which expects none.
    logs.Clear();
    GameObject* object = GameObject::Create<engine::ui::RectTransform>("Picture");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->sprite = "before";
    auto* generator = object->AddComponent<RandomUIImageGenerator>();
    // In the second case the object does have an Image, but the reference stays empty. The widget
    // must warn and not fall back on the component beside it.
    if (k.image) generator->targetImage = engine::Ref<engine::ui::Image>(image);
    generator->possibleSprites = k.sprites;
    object->SetActive(true);
    driver.Step();
    EXPECT_EQ(logs.Contains("No image found or sprite array is empty."), k.warns);
    if (k.warns)
      EXPECT_EQ(image->sprite, "before");
    else
      EXPECT_NE(std::find(k.sprites.begin(), k.sprites.end(), image->sprite), k.sprites.end());
  }
}

TEST(ToggleSpriteSwap, FollowsTheToggleOnItsTargetGraphic) {
  engine::TestDriver driver;
  GameObject* object = GameObject::Create<engine::ui::RectTransform>("Switch");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* toggle = object->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = engine::Ref<engine::ui::Graphic>(image);
  // Set silently and before the swap component exists, so the "on" sprite expected after
  // activation cannot come from a change event; the swap has to read the toggle's value itself.
  toggle->SetIsOnWithoutNotify(true);
  auto* swap = object->AddComponent<ToggleSpriteSwap>();
  swap->spriteOn = "on";
  swap->spriteOff = "off";
  object->SetActive(true);
  EXPECT_EQ(image->sprite, "on") << "the current value at once";
  toggle->SetIsOn(false);
  EXPECT_EQ(image->sprite, "off");
  // Destroying the pair and running a frame exercises the teardown with toggle and swap going
  // together; the test passes if nothing breaks.
  GameObject::Destroy(object);
  driver.Step();
}

TEST(SliderUpdateValueText, ShowsTheValueBetweenPrefixAndSuffix) {
  engine::TestDriver driver;
  GameObject* object = GameObject::Create<engine::ui::RectTransform>("Slider");
  object->SetActive(false);
  auto* slider = object->AddComponent<engine::ui::Slider>();
  slider->SetRange(0, 10);
  // The value is set without a notification, so the first caption has to come from the component's
  // own start and not from a slider event.
  slider->SetValueWithoutNotify(7);
  auto* caption = object->AddComponent<SliderUpdateValueText>();
  auto* text = object->AddComponent<engine::ui::Text>();
  caption->valueText = engine::Ref<engine::ui::Text>(text);
  caption->prefix = "Volume ";
  caption->suffix = "/10";
  object->SetActive(true);
  driver.Step();
  EXPECT_EQ(text->text(), "Volume 7/10");
  // Whole values show no decimals (7 gives "7"), fractions show only the digits they need: 0.1f
  // must read "0.1" and not expose the float's rounding error.
  for (const auto& [value, shown] : std::vector<std::pair<float, std::string>>{{7.5f, "Volume 7.5/10"}, {0.1f, "Volume 0.1/10"}}) {
    slider->SetValue(value);
    // No frame is stepped after SetValue, so the text must change within that call.
    EXPECT_EQ(text->text(), shown);
  }
}

TEST(Rotate, TurnsAboutYAtAHundredDegreesASecond) {
  engine::TestDriver driver;
  GameObject* object = GameObject::Create("Spinner");
  object->transform().SetEulerAngles({0, 10, 0});
  object->AddComponent<Rotate>();
  // Each step of 0.1 s at 100 degrees a second adds 10 degrees, so two steps take the starting 10
  // to 30. The tolerance absorbs the rounding of turning angles into a rotation and back.
  driver.Step(0.1f);
  driver.Step(0.1f);
  EXPECT_NEAR(object->transform().eulerAngles().y, 10 + 2 * 10.0f, 0.01f);
}

// There is no expectation here: the test passes when the call returns normally with no match
// running.
TEST(LeaveGameInvoker, WithoutAMatchDoesNothing) {
  engine::TestDriver driver;
  GameObject::Create("Leave")->AddComponent<LeaveGameInvoker>()->LeaveGame();
}

TEST(UsefulFuncs, Table) {
  struct Percent {
    float min, max, value, percentage;
  };
  // For the range -10 to 10 the value 0 gives (0 + 10) / 20 = 0.5. A range of no width gives 0
  // instead of a division by zero, even for a value outside it such as 9.
  for (const Percent& k : {Percent{0, 10, 7.5f, 0.75f}, Percent{-10, 10, 0, 0.5f}, Percent{5, 5, 5, 0}, Percent{5, 5, 9, 0}}) {
    EXPECT_FLOAT_EQ(UsefulFuncs::GetPercentageBasedOnValue(k.min, k.max, k.value), k.percentage);
    // The way back is checked only for a range with width; from 5 to 5 no percentage could lead
    // back to 9.
    if (k.min != k.max) {
      EXPECT_FLOAT_EQ(UsefulFuncs::GetValueBasedOnPercentage(k.min, k.max, k.percentage), k.value);
    }
  }
  struct Layer {
    int mask, layer;
    bool contains;
  };
  // Only the low five bits of the layer count: 35 & 31 is 3, so it matches the mask 1 << 3, and -1
  // & 31 is 31, the top bit. A mask of -1 has every bit set.
  for (const Layer& k : {Layer{1 << 3, 3, true}, Layer{1 << 3, 4, false}, Layer{1 << 3, 35, true}, Layer{-1, 31, true},
                         Layer{1 << 31, -1, true}, Layer{0, 0, false}}) {
    EXPECT_EQ(UsefulFuncs::LayerMaskContains(k.mask, k.layer), k.contains) << k.mask << " " << k.layer;
  }
  const engine::Quaternion a = engine::Quaternion::Euler(0, 90, 0);
  const engine::Quaternion b = engine::Quaternion::Euler(0, 30, 0);
  // The result is the turn that leads from b to a, here 90 - 30 = 60 degrees.
  EXPECT_TRUE(UsefulFuncs::ShortestRotation(a, b) == engine::Quaternion::Euler(0, 60, 0));
  // A quaternion and its negative describe the same rotation. Without a sign check the negated b
  // would lead the long way round, 300 degrees instead of 60.
  EXPECT_TRUE(UsefulFuncs::ShortestRotation(a, UsefulFuncs::Multiply(b, -1)) == engine::Quaternion::Euler(0, 60, 0));
  // Multiply scales the components and does not normalise, so w doubles as well.
  const engine::Quaternion doubled = UsefulFuncs::Multiply(a, 2);
  EXPECT_FLOAT_EQ(doubled.w, a.w * 2);
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// Records what the cursor cast tells it. The over flag is stored through the interface's setter
// and never changed by the enter or exit calls, so a test can see that the cast sets it
// separately.
class Hoverable : public engine::Component, public IInteractiveUI {
 public:
  bool IsMouseOver() const override { return over; }
  void SetIsMouseOver(bool value) override { over = value; }
  void MouseEnter() override { ++enters; }
  void MouseOver() override { ++overs; }
  void MouseExit() override { ++exits; }
  bool over = false;
  int enters = 0, overs = 0, exits = 0;
};

TEST(CursorUICast, EntersEveryFrameItHitsLeavesOnceAndADestroyedTargetIsMissing) {
  engine::TestDriver driver;
  GameObject* camera = GameObject::Create("Main Camera");
  // The camera stands at z -10 with the wall at 0 and the plain box at 50 ahead of it. Both boxes
  // are 1000 wide and high, so the hit does not depend on where the pointer is.
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<engine::render::Camera>();
  camera->AddComponent<orvan::MainCamera>();
  GameObject::Create("Cursor")->AddComponent<CursorUICast>();
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<engine::physics::BoxCollider3D>()->SetSize({1000, 1000, 1});
  auto* first = wall->AddComponent<Hoverable>();
  // Two receivers on one object: the cast must reach both, not just the first it finds.
  auto* second = wall->AddComponent<Hoverable>();
  GameObject* plain = GameObject::Create("Plain");
  plain->AddComponent<engine::physics::BoxCollider3D>()->SetSize({1000, 1000, 1});
  plain->transform().SetPosition({0, 0, 50});  // behind the wall

  driver.StepFrames(3);
  for (Hoverable* h : {first, second}) {
    // Enter is repeated in every frame of contact, three for three frames, while MouseOver is
    // never called.
    EXPECT_EQ(h->enters, 3);
    EXPECT_TRUE(h->over);
    EXPECT_EQ(h->overs, 0);
  }
  wall->transform().SetPosition({0, 0, -50});  // behind the camera: the plain box is hit, not interactive
  driver.StepFrames(2);
  // Two frames passed off the wall but only one exit arrives: the cast forgets its target after
  // telling it.
  EXPECT_EQ(first->exits, 1);
  EXPECT_FALSE(first->over);
  EXPECT_EQ(first->enters, 3);

  // Brings the wall back under the cursor for a frame, so that the cast holds it as its current
  // target when it is destroyed.
  wall->transform().SetPosition({0, 0, 0});
  driver.Step();
  GameObject::Destroy(wall);
  driver.StepFrames(2);  // the selection went with it: nothing to tell, nothing breaks
}

}  // namespace
}  // namespace zorp
