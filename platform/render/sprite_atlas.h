#pragma once
// SpriteAtlas: every sprite of the project packed into a few large textures, addressable by key.
//
// Built once at start from a folder: each PNG becomes a sprite keyed by its path relative to the
// folder without extension ("hats/crown"); each JSON file defines procedural shapes (see
// sprite_definitions.h). A bad file or entry is logged and skipped; the rest still loads.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/sprite.h"

namespace engine::render {

struct SpriteSource {
  std::string key;
  Image image;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  SpriteBorder border{};  // none
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(int pageSize = 1024);

  static SpriteAtlas LoadFolder(const std::filesystem::path& folder, int pageSize = 1024);
  // LoadFolder once per process for a folder whose files are unchanged (the same names, sizes
  // and modification times): every world, such as each game client of a test, shares the packed
  // pages, which nothing writes after packing. Safe to call from any thread.
  static SpriteAtlas LoadFolderShared(const std::filesystem::path& folder);

  // Packs one sprite. An empty or duplicate key, or an empty image, is refused with a warning
  // (a duplicate keeps the first sprite).
  bool Add(SpriteSource source);
  // Packs several, tallest first, which wastes less page space than arrival order.
  void AddAll(std::vector<SpriteSource> sources);

  SpritePtr Find(std::string_view key) const;
  std::vector<std::string> Keys() const;
  size_t size() const { return sprites_.size(); }
  size_t pageCount() const { return pages_.size(); }

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0;       // top of the open shelf
    int shelfHeight = 0;  // tallest sprite on it
    int cursorX = 0;      // next free column on it
  };

  PixelRect Place(int width, int height, Page*& page);

  int pageSize_;
  std::vector<Page> pages_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

}  // namespace engine::render
