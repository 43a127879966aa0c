/*
 * Registers renderers with their world while enabled, and gives them the shared steps for turning
 * a picture into a finished quad. PlaceRectangle computes the world corners, and Shade then
 * applies the material and the property block. A material stays shared until material() is called,
 * which swaps in a private copy.
 */
#include "platform/render/renderer.h"

#include "platform/engine/game_object.h"
#include "platform/render/render_world.h"

namespace engine::render {

void Renderer::Awake() { serial_ = RenderWorld::Of(world()).TakeSerial(); }

void Renderer::OnEnable() { RenderWorld::Of(world()).renderers.Add(this); }

void Renderer::OnDisable() { RenderWorld::Of(world()).renderers.Remove(this); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  // The assigned material may belong to others, so the next material() call has to copy again.
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = sharedMaterial_ ? Material::Instantiate(*sharedMaterial_)
                                      : Material::Instantiate(Material(Material::kDefaultShader, "Default"));
    ownsMaterial_ = true;
  }
  return *sharedMaterial_;
}

void Renderer::Shade(WorldQuad& quad) const {
  Color tint = Color::White();
  float alpha = 1.0f;
  Color emission = Color::Clear();
  std::shared_ptr<const Texture> mainTexture;
  // The block overrides the material property by property.
  const std::array<const PropertySheet*, 2> sheets = {sharedMaterial_ ? &sharedMaterial_->properties() : nullptr,
                                                      &propertyBlock_};
  for (const PropertySheet* sheet : sheets) {
    if (!sheet) continue;
    if (auto c = sheet->GetColor(ShaderProperty::Color)) tint = *c;
    if (auto a = sheet->GetFloat(ShaderProperty::Alpha)) alpha = *a;
    if (auto e = sheet->GetColor(ShaderProperty::EmissionColor)) emission = *e;
    if (auto t = sheet->GetTexture(ShaderProperty::MainTex)) mainTexture = t;
  }
  // Colour and alpha multiply while emission adds, so unset properties change nothing. A quad
  // alpha of 0.5 with a tint alpha of 1 and an Alpha of 0.5 ends at 0.25.
  quad.color = quad.color * tint;
  quad.color.a *= alpha;
  quad.emission = quad.emission + emission;
  if (mainTexture && mainTexture.get() != quad.texture) {
    // A different picture replaces the sprite's: shown whole over the same quad.
    quad.texture = mainTexture.get();
    quad.source = {0, 0, mainTexture->width(), mainTexture->height()};
  }
}

std::array<Vector3, 4> PlaceRectangle(const Transform& transform, Vector2 size, Vector2 pivot, bool flipX, bool flipY,
                                      Vector2 offset) {
  float left = -pivot.x * size.x + offset.x, right = left + size.x;
  float bottom = -pivot.y * size.y + offset.y, top = bottom + size.y;
  // Mirroring about the pivot sends each texel column to the other side.
  if (flipX) left = -left, right = -right;
  if (flipY) bottom = -bottom, top = -top;
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  const Vector3 scale = transform.lossyScale();
  auto place = [&](float x, float y) { return position + rotation * Vector3(x * scale.x, y * scale.y, 0.0f); };
  return {place(left, top), place(right, top), place(right, bottom), place(left, bottom)};
}

}  // namespace engine::render
