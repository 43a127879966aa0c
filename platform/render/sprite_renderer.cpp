/*
 * Turns sprites and transforms into textured quads for drawing and masking, and ties groups and
 * masks to the render world they live in. Renderers and masks both build their quad with
 * PlaceRectangle from the sprite's world size and pivot, so the same sprite lines up in either
 * role.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_world.h"

namespace engine::render {

void SpriteRenderer::CollectQuads(std::vector<WorldQuad>& out) {
  if (!sprite || !sprite->texture) return;
  WorldQuad quad;
  // A plain pointer: the quad does not keep the texture alive, so the sprite must outlive its use.
  quad.texture = sprite->texture.get();
  quad.source = sprite->rect;
  quad.corners = PlaceRectangle(transform(), sprite->WorldSize(), sprite->pivot, flipX, flipY);
  quad.color = color;
  out.push_back(quad);
}

void SpriteRenderer::SetAnimatedSprite(const std::string& spriteKey) {
  if (SpritePtr found = RenderWorld::Of(world()).sprites.Find(spriteKey)) sprite = std::move(found);
  else Log::Warning("No sprite with key '" + spriteKey + "' for '" + gameObject().name() + "'");
}

void SortingGroup::Awake() { serial_ = RenderWorld::Of(world()).TakeSerial(); }

// On false the quad is left untouched. Colour is not set here, so the caller's value stays.
bool SpriteMask::Shape(WorldQuad& quad) const {
  if (!sprite || !sprite->texture) return false;
  quad.texture = sprite->texture.get();
  quad.source = sprite->rect;
  quad.corners = PlaceRectangle(transform(), sprite->WorldSize(), sprite->pivot);
  return true;
}

void SpriteMask::OnEnable() { RenderWorld::Of(world()).masks.Add(this); }

// Undoes the Add from OnEnable; the registry is handed this object's address, so the two calls
// must stay paired.
void SpriteMask::OnDisable() { RenderWorld::Of(world()).masks.Remove(this); }

}  // namespace engine::render
