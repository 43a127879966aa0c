/*
 * Builds small scenes, draws them through the fixture's camera and compares single pixels with
 * exact colours. PixelAfterFrame draws a new frame and reads from it, while Pixel reads the frame
 * already drawn, so a change to the scene shows after the next PixelAfterFrame or driver step. The
 * world origin lands at pixel (100, 50), one unit is 10 pixels, and pixel rows grow downwards. A
 * default sprite at the origin covers columns 95 to 104, and the probe points are picked from such
 * spans.
 */
#include <gtest/gtest.h>

#include "platform/render/effects.h"
#include "platform/render/world_text.h"
#include "tests/platform/render/render_fixture.h"

namespace engine::render {
namespace {

using testing::RenderFixture;
using testing::SolidSprite;

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

class SpriteRendering : public RenderFixture {};

TEST_F(SpriteRendering, SpritesLandWhereTheCameraPutsThem) {
  AddSprite("a", kRed, {2, 1, 0});  // 1 x 1 unit: pixels 115..124 across, 35..44 down
  // The centre is 100 + 2 * 10 = 120 across and 50 - 1 * 10 = 40 down. The later probes take the
  // first covered corner and the first pixels past the right and bottom edges, so a shift of one
  // pixel is caught.
  EXPECT_EQ(PixelAfterFrame(120, 40), kRed);
  EXPECT_EQ(Pixel(115, 35), kRed);
  EXPECT_EQ(Pixel(125, 40), kBackground);
  EXPECT_EQ(Pixel(120, 45), kBackground);
}

TEST_F(SpriteRendering, SortingOrderTable) {
  struct Case {
    const char* name;
    std::string layerA; int orderA; float zA;
    std::string layerB; int orderB; float zB;
    Color32 onTop;  // A is red, B is green
  };
  // List order runs from back to front and outranks sortingOrder: Foreground at -5 still covers
  // Default at 9.
  render->sortingLayers.Set({"Background", "Default", "Foreground"});
  const std::vector<Case> cases = {
      {"higher order on top", "Default", 2, 0, "Default", 1, 0, kRed},
      {"lower order below", "Default", -1, 0, "Default", 0, 0, kGreen},
      {"later layer beats order", "Foreground", -5, 0, "Default", 9, 0, kRed},
      {"earlier layer below", "Background", 9, 0, "Default", 0, 0, kGreen},
      {"nearer wins a tie", "Default", 0, -1, "Default", 0, 1, kRed},
      {"unknown layer sorts as Default", "Nowhere", 1, 0, "Default", 0, 0, kRed},
      {"full tie: created later on top", "Default", 0, 0, "Default", 0, 0, kGreen},
  };
  for (const Case& c : cases) {
    // a is created before b, which the full-tie row relies on: with layer, order and z equal, the
    // later green one wins.
    SpriteRenderer* a = AddSprite("a", kRed, {0, 0, c.zA}, c.orderA);
    SpriteRenderer* b = AddSprite("b", kGreen, {0, 0, c.zB}, c.orderB);
    a->sortingLayerName = c.layerA;
    b->sortingLayerName = c.layerB;
    EXPECT_EQ(PixelAfterFrame(100, 50), c.onTop) << c.name;
    // Both are removed at once, so the next row starts without sprites that could cover its
    // result.
    Object::DestroyImmediate(&a->gameObject());
    Object::DestroyImmediate(&b->gameObject());
  }
}

TEST_F(SpriteRendering, SortingGroupKeepsItsChildrenTogether) {
  // Group at order 1 holds a red child at order 100; a green sprite at order 5 sits between
  // the group's order and the child's: the whole group stays below it.
  GameObject* groupObject = GameObject::Create("group");
  auto* group = groupObject->AddComponent<SortingGroup>();
  group->sortingOrder = 1;
  AddSprite("child", kRed, {0, 0, 0}, 100, &groupObject->transform());
  AddSprite("inner", kBlue, {0.5f, 0, 0}, 101, &groupObject->transform());
  AddSprite("outside", kGreen, {0, 0, 0}, 5);
  // Sorted one by one, blue at 101 would cover green here. The group counts as one item at order
  // 1, so green at 5 wins.
  EXPECT_EQ(PixelAfterFrame(100, 50), kGreen);
  // Blue spans columns 100 to 109 and green ends at 104, so blue shows here even while its group
  // is below green.
  EXPECT_EQ(Pixel(108, 50), kBlue) << "inside the group its own orders still apply";
  // Raising the group alone lifts its children over green. Column 97 lies left of blue, where red
  // and green overlap.
  group->sortingOrder = 10;
  EXPECT_EQ(PixelAfterFrame(97, 50), kRed);
}

TEST_F(SpriteRendering, FlipDisableCullingAndActivation) {
  // Left half red, right half blue.
  Image picture(10, 10, kRed);
  for (int y = 0; y < 10; ++y)
    for (int x = 5; x < 10; ++x) picture.SetPixel(x, y, kBlue);
  SpriteRenderer* sprite = AddSprite("s", kRed, {0, 0, 0});
  // Copying the sprite keeps its rectangle, pivot and scale, so the texture is the one thing that
  // differs.
  auto halves = std::make_shared<Sprite>(*sprite->sprite);
  halves->texture = Texture::Create(std::move(picture), "halves");
  sprite->sprite = halves;
  // Pixel 97 is picture column 2, in the red half. Flipped, the same pixel shows column 7, which
  // is blue.
  EXPECT_EQ(PixelAfterFrame(97, 50), kRed);
  sprite->flipX = true;
  EXPECT_EQ(PixelAfterFrame(97, 50), kBlue);
  // Disabling and culling are undone before the next way of hiding is tried, so each background
  // result has a single cause.
  sprite->SetEnabled(false);
  EXPECT_EQ(PixelAfterFrame(97, 50), kBackground);
  sprite->SetEnabled(true);
  sprite->gameObject().SetLayer(3);
  camera->cullingMask = ~(1u << 3);
  EXPECT_EQ(PixelAfterFrame(97, 50), kBackground) << "its layer is culled";
  camera->cullingMask = ~0u;
  sprite->gameObject().SetActive(false);
  EXPECT_EQ(PixelAfterFrame(97, 50), kBackground);
}

TEST_F(SpriteRendering, MaskLimitsTheSpritesInsideIt) {
  // A 2 x 2 unit circle mask centred at the origin with a 4 x 4 unit sprite inside it.
  GameObject* maskObject = GameObject::Create("mask");
  auto* mask = maskObject->AddComponent<SpriteMask>();
  Image circle(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if ((x - 9.5f) * (x - 9.5f) + (y - 9.5f) * (y - 9.5f) < 100) circle.SetPixel(x, y, Color32(255, 255, 255, 255));
  mask->sprite = std::make_shared<Sprite>(Sprite{"circle", Texture::Create(std::move(circle), "circle"), {0, 0, 20, 20},
                                                 {0.5f, 0.5f}, 10.0f});
  // Red is 40 pixels wide and covers columns 80 to 119, the mask 90 to 109. Column 115 is
  // therefore inside the sprite but outside the mask.
  SpriteRenderer* inside = AddSprite("inside", kRed, {0, 0, 0}, 0, &maskObject->transform(), 40);
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  AddSprite("free", kGreen, {0, 0, 1}, -1, &maskObject->transform(), 60);  // behind, unmasked

  EXPECT_EQ(PixelAfterFrame(100, 50), kRed) << "inside the circle";
  EXPECT_EQ(Pixel(91, 41), kGreen) << "inside the circle's box, outside the circle";
  EXPECT_EQ(Pixel(115, 50), kGreen) << "outside the mask";
  EXPECT_EQ(Pixel(100, 49), kRed);

  maskObject->transform().SetPosition({5, 0, 0});  // the mask and its children move together
  EXPECT_EQ(PixelAfterFrame(150, 50), kRed);
  mask->SetEnabled(false);
  EXPECT_EQ(PixelAfterFrame(150, 50), kGreen) << "without its mask a masked sprite shows nothing";
}

TEST_F(SpriteRendering, MaterialsPropertyBlocksAndInstances) {
  // White sprites let the material's tint come through unchanged. They are centred on columns 70
  // and 130.
  SpriteRenderer* a = AddSprite("a", Color32(255, 255, 255, 255), {-3, 0, 0});
  SpriteRenderer* b = AddSprite("b", Color32(255, 255, 255, 255), {3, 0, 0});
  auto shared = std::make_shared<Material>(Material::kDefaultShader, "Tint");
  shared->SetColor(Color(1, 0, 0, 1));
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  EXPECT_EQ(PixelAfterFrame(70, 50), kRed);
  EXPECT_EQ(Pixel(130, 50), kRed);

  // Asking for material() gives b its own instance, and sharedMaterial() returns that instance
  // from then on, while a still uses the red one.
  b->material().SetColor(Color(0, 0, 1, 1));  // b's own copy
  EXPECT_EQ(b->sharedMaterial()->name(), "Tint (Instance)");
  EXPECT_EQ(PixelAfterFrame(70, 50), kRed) << "the shared material is unchanged";
  EXPECT_EQ(Pixel(130, 50), kBlue);

  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  block.SetFloat(ShaderProperty::Alpha, 0.0f);
  a->SetPropertyBlock(block);
  EXPECT_EQ(PixelAfterFrame(70, 50), kBackground) << "_Alpha 0 hides it";
  block.SetFloat(ShaderProperty::Alpha, 1.0f);
  block.SetColor(ShaderProperty::Color, Color(0, 1, 0, 1));
  a->SetPropertyBlock(block);
  EXPECT_EQ(PixelAfterFrame(70, 50), kGreen) << "the block overrides the material's _Color";

  // Black removes the sprite's own colour, so emission alone remains: 0.5 * 255 = 127.5, rounded
  // to 128.
  b->material().SetColor(Color(0, 0, 0, 1));
  b->material().SetColor("_EmissionColor", Color(0, 0.5f, 0, 1));
  EXPECT_EQ(PixelAfterFrame(130, 50), Color32(0, 128, 0, 255)) << "emission adds light";

  // Clearing drops the colour override and would bring back the material's red. Red times blue is
  // black, so white must be set for the new texture to show.
  block.Clear();
  block.SetColor(ShaderProperty::Color, Color::White());  // undo the shared material's red tint
  block.SetTexture(ShaderProperty::MainTex, Texture::Create(Image(1, 1, kBlue), "blue"));
  a->SetPropertyBlock(block);
  EXPECT_EQ(PixelAfterFrame(70, 50), kBlue) << "_MainTex replaces the sprite's picture";
  EXPECT_FALSE(block.GetFloat(ShaderProperty::MainTex)) << "a property read as another type gives nothing";
}

TEST_F(SpriteRendering, LightsTintAndPostProcessingOverlays) {
  AddSprite("s", Color32(200, 200, 200, 255), {0, 0, 0});
  GameObject* lightObject = GameObject::Create("light");
  auto* light = lightObject->AddComponent<Light>();
  light->intensity = 0.5f;
  EXPECT_EQ(PixelAfterFrame(100, 50), Color32(100, 100, 100, 255));
  light->color = Color(1, 0, 0, 1);
  // Red light at intensity 2 gives (2, 0, 0), capped to (1, 0, 0): red stays at 200 and the other
  // channels drop to 0.
  light->intensity = 2.0f;
  EXPECT_EQ(PixelAfterFrame(100, 50), Color32(200, 0, 0, 255)) << "each channel is capped at full light";
  light->SetEnabled(false);
  EXPECT_EQ(PixelAfterFrame(100, 50), Color32(200, 200, 200, 255)) << "no light: unlit";

  GameObject* volumeObject = GameObject::Create("volume");
  auto* volume = volumeObject->AddComponent<PostProcessVolume>();
  volume->profile->tint = Color(0, 0, 0, 1);
  // Half weight mixes 200 halfway towards the black tint, giving 100.
  volume->SetWeight(0.5f);
  EXPECT_EQ(PixelAfterFrame(100, 50), Color32(100, 100, 100, 255));
  // Not-a-number is stored as 0, and 7 acts as full weight: the frame turns completely black.
  volume->SetWeight(std::nanf(""));
  EXPECT_EQ(volume->weight(), 0.0f);
  volume->SetWeight(7.0f);
  EXPECT_EQ(PixelAfterFrame(100, 50), Color32(0, 0, 0, 255));
  camera->postProcessing = false;
  EXPECT_EQ(PixelAfterFrame(100, 50), Color32(200, 200, 200, 255));
}

TEST_F(SpriteRendering, WorldTextDrawsItsColourAroundTheAnchor) {
  GameObject* object = GameObject::Create("text");
  auto* text = object->AddComponent<WorldText>();
  text->SetText("MMMM");
  text->color = Color(1, 1, 0, 1);
  text->fontSize = 3.0f;  // 30 pixels per line
  driver.Step();
  int yellow = 0, left = 0, right = 0;
  // A 30 pixel line centred on row 50 fills rows 35 to 64, which is the range counted here.
  for (int y = 35; y < 65; ++y)
    for (int x = 0; x < 200; ++x)
      if (Pixel(x, y) == Color32(255, 255, 0, 255)) {
        ++yellow;
        (x < 100 ? left : right)++;
      }
  EXPECT_GT(yellow, 200);
  // Glyphs need not be symmetric, so the halves may differ by a fifth of the count: with 300
  // yellow pixels, by 60.
  EXPECT_NEAR(left, right, yellow / 5) << "centred on the transform";
  for (int x = 0; x < 200; ++x) EXPECT_EQ(Pixel(x, 10), kBackground) << "nothing far above the line";
}

}  // namespace
}  // namespace engine::render
