#pragma once
// Texture: an image that draw commands sample from. Backends that keep their own copy (the
// window's GPU textures) recognise a texture by id() and refresh it when version() changes;
// they hold only a weak reference, so a texture nobody owns any more is released there too.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace engine::render {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static std::shared_ptr<Texture> Create(Image image, std::string name);
  // An opaque white pixel: the texture of plain colour fills and of full-screen fades.
  static std::shared_ptr<const Texture> White();

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  const std::string& name() const { return name_; }
  const Image& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  // Writable pixels; every call marks the texture changed.
  Image& EditImage() {
    ++version_;
    return image_;
  }

 private:
  Texture(Image image, std::string name);

  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::string name_;
  Image image_;
};

}  // namespace engine::render
