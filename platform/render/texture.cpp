#include "platform/render/texture.h"

#include <atomic>

namespace engine::render {

namespace {
// Ids only need to be unique within the process; they carry no game state.
std::atomic<std::uint64_t> nextTextureId{1};
}  // namespace

Texture::Texture(Image image, std::string name)
    : id_(nextTextureId.fetch_add(1)), name_(std::move(name)), image_(std::move(image)) {}

std::shared_ptr<Texture> Texture::Create(Image image, std::string name) {
  return std::shared_ptr<Texture>(new Texture(std::move(image), std::move(name)));
}

std::shared_ptr<const Texture> Texture::White() {
  // Immutable and shared by every world: nothing writes to it.
  static const std::shared_ptr<const Texture> white = Create(Image(1, 1, Color32(255, 255, 255, 255)), "white");
  return white;
}

}  // namespace engine::render
