/*
 * Checks the immediate-mode GUI pass and the asynchronous loading of sprites. Both advance with
 * the frame: a step runs the enabled drawers once and completes the loads requested before it. The
 * GUI tests read call counts and pixels after a step, and the sprite tests follow a future from
 * request to result. The sprite tests share an atlas that holds the single key "hat".
 */
#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/render/immediate_gui.h"
#include "platform/render/sprite_definitions.h"
#include "tests/platform/render/render_fixture.h"

namespace engine::render {
namespace {

using testing::RenderFixture;

// Draws a full-screen fade the way a scene fade does, counting its passes.
class Fade : public Component, public IGuiDrawer {
 public:
  int passes = 0;
  int depth = 0;
  Color color = Color::Black();
  void OnGUI() override {
    ++passes;
    Gui::DrawTexture(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                     Texture::White(), color, depth);
  }
};

class ImmediateGuiPass : public RenderFixture {};

TEST_F(ImmediateGuiPass, RunsExactlyOncePerFrameOverEverything) {
  // Even a sorting order of 1000 must not lift the sprite above the GUI.
  AddSprite("s", Color32(255, 0, 0, 255), {0, 0, 0}, 1000);
  Fade* fade = GameObject::Create("fade")->AddComponent<Fade>();
  fade->color = Color(0, 0, 1, 0.5f);
  driver.Step();
  EXPECT_EQ(fade->passes, 1);
  // At alpha 0.5 red falls to 255 * 0.5, rounded to 128, and blue rises to the same value.
  EXPECT_EQ(Pixel(100, 50), Color32(128, 0, 128, 255)) << "half blue over the red sprite";
  driver.StepFrames(3);
  EXPECT_EQ(fade->passes, 4);
  fade->SetEnabled(false);
  driver.Step();
  EXPECT_EQ(fade->passes, 4);
  EXPECT_EQ(Pixel(100, 50), Color32(255, 0, 0, 255)) << "a disabled drawer draws nothing";
}

TEST_F(ImmediateGuiPass, LowerDepthDrawsOnTop) {
  Fade* back = GameObject::Create("back")->AddComponent<Fade>();
  Fade* front = GameObject::Create("front")->AddComponent<Fade>();
  back->color = Color(1, 0, 0, 1);
  front->color = Color(0, 1, 0, 1);
  back->depth = 5;
  front->depth = -1000;
  EXPECT_EQ(PixelAfterFrame(10, 10), Color32(0, 255, 0, 255));
  // After the swap the other colour wins, which shows that depth decides and not the order of
  // creation.
  std::swap(back->depth, front->depth);
  EXPECT_EQ(PixelAfterFrame(10, 10), Color32(255, 0, 0, 255));
}

class AsyncSprites : public RenderFixture {
 protected:
  void SetUp() override {
    // The override replaces the fixture's own SetUp, so that one has to be called explicitly
    // before its members are used.
    RenderFixture::SetUp();
    std::vector<SpriteSource> sources = ParseSpriteDefinitions(R"({"sprites": [{"key": "hat", "shape": "circle"}]})", "test");
    SpriteAtlas atlas;
    atlas.AddAll(std::move(sources));
    render->sprites.SetAtlas(std::move(atlas));
  }
};

TEST_F(AsyncSprites, LoadCompletesOneFrameLaterAndReleaseCounts) {
  SpriteAssets& sprites = render->sprites;
  EXPECT_TRUE(sprites.Find("hat")) << "Find needs no load";
  Future<SpritePtr> first = sprites.LoadAsync("hat");
  SpritePtr delivered;
  // The future is still pending here, so the continuation has to wait; the step below delivers the
  // sprite to it.
  first.Then([&](const Future<SpritePtr>& f) { delivered = f.Value(); });
  EXPECT_FALSE(first.IsDone()) << "never inside the requesting call";
  driver.Step();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(delivered, sprites.Find("hat")) << "the continuation ran in that same frame";
  EXPECT_TRUE(sprites.IsLoaded("hat"));

  Future<SpritePtr> second = sprites.LoadAsync("hat");
  driver.Step();
  // Each completed load adds one to the key's count, so two loads need two releases before the
  // sprite counts as unloaded.
  EXPECT_EQ(sprites.loadCount("hat"), 2);
  sprites.Release("hat");
  EXPECT_TRUE(sprites.IsLoaded("hat"));
  sprites.Release("hat");
  EXPECT_FALSE(sprites.IsLoaded("hat"));
  CaptureSink log;
  // One release too many logs a message and leaves the count at 0 instead of going negative.
  sprites.Release("hat");
  EXPECT_TRUE(log.Contains("Release of sprite 'hat' that is not loaded"));
  EXPECT_EQ(sprites.loadCount("hat"), 0);
}

TEST_F(AsyncSprites, UnknownKeyFaultsWithItsName) {
  Future<SpritePtr> missing = render->sprites.LoadAsync("nope");
  // The failure also arrives with the frame, as a faulted future, and leaves no load count behind.
  driver.Step();
  ASSERT_TRUE(missing.IsFaulted());
  EXPECT_EQ(missing.Error(), "No sprite with key 'nope'");
  EXPECT_FALSE(render->sprites.IsLoaded("nope"));
}

TEST_F(AsyncSprites, RequestMadeDuringAFrameCompletesInTheNextOne) {
  struct Requester : Component {
    Future<SpritePtr> future;
    long requestedFrame = -1;
    void Update() override {
      // The -1 means nothing was requested yet. Without this guard the second frame's Update would
      // replace the future with a fresh, pending one and the last check would fail.
      if (requestedFrame >= 0) return;
      requestedFrame = world().time().frameCount();
      future = RenderWorld::Of(world()).sprites.LoadAsync("hat");
    }
  };
  Requester* requester = GameObject::Create("r")->AddComponent<Requester>();
  // The request is made during this step's Update, so this same frame must not complete it.
  driver.Step();
  EXPECT_FALSE(requester->future.IsDone());
  driver.Step();
  EXPECT_TRUE(requester->future.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

TEST_F(ImmediateGuiPass, InstallingAgainSwapsTheBackendWithoutDrawingTwice) {
  Fade* fade = GameObject::Create("fade")->AddComponent<Fade>();
  fade->color = Color(0, 1, 0, 1);
  auto replacement = std::make_unique<HeadlessBackend>(30, 20);
  HeadlessBackend* second = replacement.get();
  Rendering::Install(driver.world(), std::move(replacement), {});
  driver.Step();
  // A second Install on the same world must not add a second GUI pass, which would count 2 here.
  EXPECT_EQ(fade->passes, 1);
  EXPECT_EQ(Screen::width(), 30);
  // (29, 19) is the last pixel of the 30 x 20 frame, so the fade covers the new size and not the
  // old one.
  EXPECT_EQ(second->frame().GetPixel(29, 19), Color32(0, 255, 0, 255));
  EXPECT_THROW(Rendering::Install(driver.world(), nullptr, {}), std::invalid_argument);
}

}  // namespace
}  // namespace engine::render
