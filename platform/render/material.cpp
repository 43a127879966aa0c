/*
 * Copies a material with its own property values; textures stay shared through their pointers.
 */
#include "platform/render/material.h"

namespace engine::render {

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  auto copy = std::make_shared<Material>(source);
  copy->name_ = source.name_ + " (Instance)";
  return copy;
}

}  // namespace engine::render
