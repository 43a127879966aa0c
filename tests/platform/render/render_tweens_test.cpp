/*
 * Runs a colour tween and a weight tween to their end values through ColorOf and WeightOf, then
 * destroys a renderer partway through a fade to see its tween end too.
 */
#include "platform/render/render_tweens.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace engine::render {
namespace {

using testing::RenderFixture;

class RenderTweens : public RenderFixture {};

TEST_F(RenderTweens, ColourAndWeightTweensDriveTheComponentsAndDieWithThem) {
  SpriteRenderer* sprite = AddSprite("s", Color32(255, 255, 255, 255), {0, 0, 0});
  sprite->color = Color::Black();
  const int colourTween = tween::To(ColorOf(*sprite), Color::White(), 1.0f).id();
  auto* volume = GameObject::Create("volume")->AddComponent<PostProcessVolume>();
  volume->SetWeight(0.0f);
  tween::To(WeightOf(*volume), 1.0f, 1.0f);
  driver.StepFrames(11, 0.1f);  // a tween first moves on the frame after its creation
  EXPECT_EQ(sprite->color, Color::White());
  EXPECT_FLOAT_EQ(volume->weight(), 1.0f);
  EXPECT_FALSE(tween::IsTweening(colourTween));

  const int fade = tween::Alpha(ColorOf(*sprite), 0.0f, 1.0f).id();
  driver.Step(0.1f);
  // At most 0.2 s of the one-second fade pass in all, so it cannot have finished by itself; only
  // the loss of its target explains its end.
  Object::DestroyImmediate(&sprite->gameObject());
  driver.Step(0.1f);
  EXPECT_FALSE(tween::IsTweening(fade)) << "dropped with its renderer";
}

}  // namespace
}  // namespace engine::render
