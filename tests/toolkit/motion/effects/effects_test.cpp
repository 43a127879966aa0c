/*
 * Checks visual effects by stepping a test world with chosen frame times and reading the result
 * off the renderer, light, volume or particle system they drive. The usual order is to build the
 * object, author the component's fields, run a first step that starts it, then trigger the effect
 * and compare values frame by frame. Some objects are kept inactive while their fields are set, so
 * the component wakes with the authored values. Where chance is involved the shared random source
 * is seeded, and the flicker cases repeat its draws with a second source to know the exact values.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "tests/toolkit/foundation/screen/screen_fixture.h"
#include "toolkit/foundation/screen/orvan_ids.h"
#include "toolkit/motion/effects/particle_effects.h"
#include "toolkit/motion/effects/renderer_alpha.h"
#include "toolkit/motion/effects/timed_effects.h"
#include "toolkit/motion/effects/variations.h"

namespace orvan {
namespace {

// Gives -1 when the block holds no alpha; that lies outside 0 to 1, so a value that was not
// written cannot pass for a written 0.
float BlockAlpha(const engine::render::Renderer& renderer) {
  engine::render::MaterialPropertyBlock block;
  renderer.GetPropertyBlock(block);
  return block.GetFloat(OrvanMaterials::Alpha).value_or(-1.0f);
}

TEST(RendererAlphaTest, StartsAtItsStartAlphaAndShowsATargetFromTheNextFrame) {
  engine::TestDriver driver;
  engine::GameObject* object = engine::GameObject::Create("sprite");
  object->SetActive(false);
  auto* renderer = object->AddComponent<engine::render::SpriteRenderer>();
  auto* alpha = object->AddComponent<RendererAlpha>();
  alpha->alpha = 0.7f;  // as authored: replaced by the start alpha
  object->SetActive(true);
  // The start alpha is written as the object wakes, before any step, so the sprite does not show
  // the authored 0.7 first.
  EXPECT_EQ(BlockAlpha(*renderer), 0.0f);
  driver.Step();
  EXPECT_EQ(BlockAlpha(*renderer), 0.0f);
  alpha->SetAlphaTarget(1.0f);
  EXPECT_EQ(BlockAlpha(*renderer), 0.0f);
  driver.Step();
  EXPECT_EQ(BlockAlpha(*renderer), 1.0f);
}

struct FadeRig {
  engine::TestDriver driver;
  engine::GameObject* root = engine::GameObject::Create("root");
  RendererAlphaFadeController* controller = nullptr;
  std::vector<RendererAlpha*> alphas;

  FadeRig() {
    root->SetActive(false);
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* child = engine::GameObject::Create("child", &root->transform());
      child->AddComponent<engine::render::SpriteRenderer>();
      auto* a = child->AddComponent<RendererAlpha>();
      a->_alphaOnStart = 1.0f;
      alphas.push_back(a);
    }
    controller = root->AddComponent<RendererAlphaFadeController>();
    controller->_duration = 1.0f;
    root->SetActive(true);
    driver.Step(0.25f);
  }
};

TEST(RendererAlphaFadeControllerTest, FadesOverItsDurationFrameByFrame) {
  FadeRig rig;
  rig.controller->FadeOut();
  EXPECT_FALSE(rig.controller->fadedIn);
  // With a duration of 1 and steps of 0.25 the alpha loses 0.25 a frame, beginning with the first
  // step after FadeOut: 0.75, 0.5, 0.25, and then exactly 0.
  for (float expected : {0.75f, 0.5f, 0.25f}) {
    rig.driver.Step(0.25f);
    for (RendererAlpha* a : rig.alphas) EXPECT_NEAR(a->alpha, expected, 1e-5f);
  }
  rig.driver.Step(0.25f);
  for (RendererAlpha* a : rig.alphas) EXPECT_EQ(a->alpha, 0.0f);
}

TEST(RendererAlphaFadeControllerTest, AnInactiveControllerSetsTheAlphasAtOnce) {
  FadeRig rig;
  // An inactive object gets no frames to fade in, so both calls must write the final alpha
  // themselves; no step is run between call and check.
  rig.root->SetActive(false);
  rig.controller->FadeOut();
  for (RendererAlpha* a : rig.alphas) EXPECT_EQ(a->alpha, 0.0f);
  rig.controller->FadeIn();
  for (RendererAlpha* a : rig.alphas) EXPECT_EQ(a->alpha, 1.0f);
}

TEST(RandomSpriteGeneratorTest, AMissingParallelEntryLeavesTheMaterialAlone) {
  std::vector<engine::render::SpritePtr> sprites;
  for (int i = 0; i < 3; ++i) sprites.push_back(std::make_shared<engine::render::Sprite>());
  // One entry fewer than there are sprites: index 2 has no material to go with it, so the list
  // must not be read past its end and the renderer keeps what it had.
  std::vector<std::shared_ptr<engine::render::Material>> materials = {
      std::make_shared<engine::render::Material>(), std::make_shared<engine::render::Material>()};
  bool sawThird = false, sawFirst = false;
  // Tries seeds until both the first and the third sprite have come up, 64 at most. A draw of the
  // second sprite checks nothing and moves on to the next seed.
  for (std::uint64_t seed = 0; seed < 64 && !(sawThird && sawFirst); ++seed) {
    engine::TestDriver driver;
    engine::Random::Shared().SetSeed(seed);
    engine::GameObject* object = engine::GameObject::Create("sprite");
    auto* renderer = object->AddComponent<engine::render::SpriteRenderer>();
    auto* generator = object->AddComponent<RandomSpriteGenerator>();
    generator->sprites = sprites;
    generator->needsMaterialChange = true;
    generator->associatedMaterial = materials;
    driver.Step();
    if (renderer->sprite == sprites[2]) {
      sawThird = true;
      EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    } else if (renderer->sprite == sprites[0]) {
      sawFirst = true;
      EXPECT_EQ(renderer->sharedMaterial(), materials[0]);
    }
  }
  EXPECT_TRUE(sawThird && sawFirst);
}

TEST(VariationsTest, EmptyArraysChangeNothingAndWarnWhereAsked) {
  engine::TestDriver driver;
  engine::CaptureSink log;
  engine::GameObject* object = engine::GameObject::Create("sprite");
  auto* renderer = object->AddComponent<engine::render::SpriteRenderer>();
  object->AddComponent<RandomSpriteColorGenerator>();
  object->AddComponent<RandomSpriteGenerator>();
  driver.Step();
  EXPECT_EQ(renderer->color, engine::Color::White());
  EXPECT_EQ(RandomSpriteColorGenerator::GetRandomSprite({}), nullptr);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{"There's an array without assets!"});
}

TEST(ParticleSimulationSpeedLerpTest, RisesAndReturnsEasingEachLeg) {
  engine::TestDriver driver;
  engine::GameObject* object = engine::GameObject::Create("particles");
  auto* particles = object->AddComponent<engine::render::ParticleSystem>();
  auto* lerp = object->AddComponent<ParticleSimulationSpeedLerp>();
  lerp->particleSystem = particles;
  driver.Step(0.25f);
  lerp->BeginAnimation();
  // One second up from 1 to 2 and one back, four steps a leg, eased at both ends: a quarter of the
  // way in the speed is 1 + 2 * 0.25 * 0.25 = 1.125, at half 1.5, at three quarters 2 - 0.125 =
  // 1.875.
  const std::vector<float> expected = {1.125f, 1.5f, 1.875f, 2.0f, 1.875f, 1.5f, 1.125f, 1.0f};
  for (size_t i = 0; i < expected.size(); ++i) {
    // A restart here would drop back to the beginning of the rise, and this step would not give
    // 1.875.
    if (i == 2) lerp->BeginAnimation();  // ignored while animating
    driver.Step(0.25f);
    EXPECT_NEAR(particles->simulationSpeed, expected[i], 1e-5f) << i;
  }
  EXPECT_FALSE(lerp->IsAnimating());
}

TEST(ParticleSimulationSpeedLerpTest, WithoutAParticleSystemLogsAndSwitchesOff) {
  engine::TestDriver driver;
  engine::CaptureSink log;
  auto* lerp = engine::GameObject::Create("x")->AddComponent<ParticleSimulationSpeedLerp>();
  driver.Step();
  EXPECT_FALSE(lerp->enabled());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"ParticleSystem is not assigned."});
}

// The flicker draws its delay, then one value per frame, from the shared source: a twin source
// with the same seed predicts them.
struct FlickerRig {
  engine::TestDriver driver;
  engine::render::Light* light = nullptr;
  LightFlickerEffect* flicker = nullptr;
  // Takes the seed the constructor gives the shared source. Both must stay equal, and the twin
  // must keep pace with the flicker's draws, or the predictions drift.
  engine::Random twin{11};

  explicit FlickerRig(int smoothing) {
    engine::Random::Shared().SetSeed(11);
    engine::GameObject* object = engine::GameObject::Create("light");
    object->SetActive(false);
    light = object->AddComponent<engine::render::Light>();
    flicker = object->AddComponent<LightFlickerEffect>();
    flicker->smoothing = smoothing;
    flicker->maxDelay = 0.0f;
    object->SetActive(true);
    driver.Step();  // the first frame starts the flicker
    // The delay can only be 0 here, but the flicker draws it all the same, so the twin does too.
    twin.Range(0.0f, 0.0f);
  }
};

TEST(LightFlickerEffectTest, IntensityIsTheMeanOfTheLastDraws) {
  struct Case {
    int smoothing;
    size_t window;
  };
  // A smoothing of 0 or less acts as a window of one, so the intensity is simply the latest draw.
  for (const Case c : {Case{1, 1}, Case{5, 5}, Case{0, 1}, Case{-3, 1}}) {
    SCOPED_TRACE(c.smoothing);
    FlickerRig rig(c.smoothing);
    std::vector<float> draws;
    for (int frame = 0; frame < 8; ++frame) {
      rig.driver.Step();
      draws.push_back(rig.twin.Range(0.0f, 1.0f));
      const size_t n = std::min(c.window, draws.size());
      float sum = 0.0f;
      // Adds up the newest n draws. With a window of 5, frame 2 averages three draws, and frame 7
      // averages those at index 3 to 7; n is capped by the number drawn, so the start index cannot
      // wrap below zero.
      for (size_t i = draws.size() - n; i < draws.size(); ++i) sum += draws[i];
      EXPECT_NEAR(rig.light->intensity, sum / static_cast<float>(n), 1e-5f) << frame;
      EXPECT_EQ(rig.flicker->smoothQueue.size(), n);
    }
  }
}

TEST(LightFlickerEffectTest, StartingAgainReplacesTheRunningFlicker) {
  FlickerRig rig(5);
  rig.driver.StepFrames(3);
  rig.flicker->StartFlicker();
  rig.twin.Range(0.0f, 0.0f);  // the new delay
  // These results and the delay above are thrown away, so it does not matter that the delay is
  // taken before the three draws that really preceded it; the twin just has to end up at the same
  // place.
  for (int i = 0; i < 3; ++i) rig.twin.Range(0.0f, 1.0f);  // the first flicker's three draws
  rig.driver.Step();
  // The window starts empty again; had it been kept, it would now hold four draws.
  EXPECT_EQ(rig.flicker->smoothQueue.size(), 1u);
  EXPECT_NEAR(rig.light->intensity, rig.twin.Range(0.0f, 1.0f), 1e-6f);
  rig.flicker->StopFlicker();
  const float kept = rig.light->intensity;
  rig.driver.StepFrames(3);
  EXPECT_EQ(rig.light->intensity, kept);
  EXPECT_TRUE(rig.flicker->smoothQueue.empty());
}

TEST(PostProcessTransitionTest, TransitionOnStartFadesAnEnabledVolumeOut) {
  engine::TestDriver driver;
  engine::GameObject* object = engine::GameObject::Create("volume");
  auto* volume = object->AddComponent<engine::render::PostProcessVolume>();
  auto* transition = object->AddComponent<PostProcessTransition>();
  transition->ppVolume = volume;
  transition->transitionOnStart = true;
  driver.Step(0.25f);
  // isOn flips as the fade begins, while the volume has to stay enabled until its weight reaches
  // 0, or the fade would not be seen.
  EXPECT_FALSE(transition->isOn);
  EXPECT_TRUE(volume->enabled());
  driver.Step(0.25f);
  EXPECT_NEAR(volume->weight(), 0.75f, 1e-4f);
  driver.StepFrames(4, 0.25f);
  EXPECT_EQ(volume->weight(), 0.0f);
  EXPECT_FALSE(volume->enabled());
  transition->ShowPostProcessEffect();
  EXPECT_TRUE(volume->enabled());
  driver.StepFrames(5, 0.25f);
  EXPECT_EQ(volume->weight(), 1.0f);
}

// The fade's tween belongs to the volume: a transition destroyed mid-fade stops it, and nothing
// calls back into the destroyed transition (the volume keeps the weight it had).
TEST(PostProcessTransitionTest, ATransitionDestroyedMidFadeStopsItsFade) {
  for (const bool hide : {false, true}) {
    engine::TestDriver driver;
    engine::GameObject* object = engine::GameObject::Create("volume");
    auto* volume = object->AddComponent<engine::render::PostProcessVolume>();
    auto* transition = object->AddComponent<PostProcessTransition>();
    transition->ppVolume = volume;
    driver.Step(0.25f);
    if (hide) {
      transition->SwitchOn();
      transition->HidePostProcessEffect();
    } else {
      transition->SwitchOff();
      transition->ShowPostProcessEffect();
    }
    driver.StepFrames(2, 0.25f);
    const float weight = volume->weight();
    // Strictly between 0 and 1, so the fade really is under way; after a finished one the weight
    // would stay put anyway and the checks below would show nothing.
    ASSERT_GT(weight, 0.0f);
    ASSERT_LT(weight, 1.0f);
    engine::Object::DestroyImmediate(transition);
    // Six steps are 1.5 s, more than the 1 s fade needs, so a tween left running would have
    // reached its end, and a hiding one would have disabled the volume.
    driver.StepFrames(6, 0.25f);
    EXPECT_EQ(volume->weight(), weight) << (hide ? "hiding" : "showing");
    EXPECT_TRUE(volume->enabled());
  }
}

TEST(ParticleMoveToUITest, ADestroyedTargetLeavesItsLastPlaceAndTheFlightEnds) {
  testing::ScreenFixture screen;
  screen.AddMainCamera();
  engine::GameObject* element = engine::GameObject::Create("element");
  element->transform().SetPosition({480.0f, 270.0f, 0.0f});
  engine::GameObject* object = engine::GameObject::Create("particle");
  object->transform().SetPosition({2.0f, 1.0f, 10.0f});  // 10 ahead of the camera: the plane z = 0
  auto* trail = object->AddComponent<engine::render::TrailRenderer>();
  auto* particle = object->AddComponent<ParticleMoveToUI>();
  particle->trail = trail;
  screen.driver.Step(0.05f);
  particle->MoveToUI(element->transform());
  EXPECT_TRUE(trail->emitting);
  screen.driver.StepFrames(8, 0.05f);  // the hop and the settle
  // The transform given to MoveToUI disappears mid-flight, so the flight has to finish from a
  // remembered position.
  engine::Object::Destroy(element);
  screen.driver.StepFrames(20, 0.05f);
  EXPECT_FALSE(trail->emitting);
  EXPECT_LT(engine::Vector3::Distance(object->transform().position(), {0.0f, 0.0f, 0.0f}), 0.7f)
      << object->transform().position().x << " " << object->transform().position().y << " " << object->transform().position().z;
}

TEST(PlayParticlesTest, PlaysAndStopsByName) {
  engine::TestDriver driver;
  engine::GameObject* object = engine::GameObject::Create("table");
  auto* system = object->AddComponent<engine::render::ParticleSystem>();
  system->playOnAwake = false;
  auto* table = object->AddComponent<PlayParticles>();
  table->particleSystems.push_back({"sparks", false, {}, system});
  driver.Step();
  // A name that is not in the table must not throw, neither on lookup nor on play.
  EXPECT_EQ(table->GetParticles("missing").particleName, "");
  table->PlayParticleSystem("missing");
  table->PlayParticleSystem("sparks");
  EXPECT_TRUE(system->isPlaying());
  table->StopParticleSystem("sparks");
  EXPECT_FALSE(system->isPlaying());
}

}  // namespace
}  // namespace orvan
