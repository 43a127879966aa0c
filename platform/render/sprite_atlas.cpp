/*
 * Turns a folder of images and shape definitions into sprites packed on square texture pages.
 * LoadFolder gathers sources in path order, AddAll settles duplicates and sorts by height, and Add
 * asks Place for a spot, copies the pixels there and records the sprite. LoadFolderShared puts a
 * process-wide cache in front, keyed by a signature of the folder's contents. Sprites share
 * ownership of their page texture, so they stay usable without the atlas.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/engine/base/log.h"
#include "platform/render/sprite_definitions.h"

namespace engine::render {

namespace {

// Transparent space around each sprite so neighbours never bleed into each other.
constexpr int kPadding = 2;

// Only the last extension is removed, so "hats/crown.v2.png" gives "hats/crown.v2". generic_string
// keeps forward slashes on every platform, so keys do not depend on where the game runs.
std::string KeyFor(const std::filesystem::path& folder, const std::filesystem::path& file) {
  std::filesystem::path relative = std::filesystem::relative(file, folder);
  relative.replace_extension();
  return relative.generic_string();
}

// What a folder holds, as far as telling a changed folder from an unchanged one goes.
std::string FolderSignature(const std::filesystem::path& folder) {
  std::vector<std::string> entries;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const auto size = it->file_size(error);
    // The browser toolchain counts file times in 128 bits, which to_string does not take.
    const auto written = it->last_write_time(error).time_since_epoch().count();
    entries.push_back(it->path().generic_string() + '\n' + std::to_string(size) + '\n' + std::to_string(static_cast<long long>(written)));
  }
  // Directory iteration has no guaranteed order; without the sort an unchanged folder could give a
  // different signature and be packed again.
  std::sort(entries.begin(), entries.end());
  std::string signature = std::filesystem::absolute(folder, error).generic_string();
  for (const std::string& entry : entries) signature += '\n' + entry;
  return signature;
}

}  // namespace

SpriteAtlas SpriteAtlas::LoadFolderShared(const std::filesystem::path& folder) {
  static std::mutex mutex;
  static std::map<std::string, SpriteAtlas> loaded;  // by folder signature
  const std::string signature = FolderSignature(folder);
  // Held through LoadFolder as well, so two threads asking for the same new folder pack it once
  // and the second gets the first one's result. A changed folder has a new signature and gains its
  // own entry; the earlier one stays in the map.
  std::lock_guard lock(mutex);
  auto found = loaded.find(signature);
  if (found == loaded.end()) found = loaded.emplace(signature, LoadFolder(folder)).first;
  // The copy has its own key map and page records but shares the textures. Calling Add on it would
  // therefore draw into pages that other holders see.
  return found->second;
}

SpriteAtlas::SpriteAtlas(int pageSize) : pageSize_(std::max(pageSize, 64)) {}

SpriteAtlas SpriteAtlas::LoadFolder(const std::filesystem::path& folder, int pageSize) {
  SpriteAtlas atlas(pageSize);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Log::Warning("Sprite folder '" + folder.string() + "' does not exist");
    return atlas;
  }
  // Sorted file order keeps the packing, and so every screenshot, the same from run to run.
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error)) files.push_back(it->path());
  std::sort(files.begin(), files.end());

  std::vector<SpriteSource> sources;
  for (const std::filesystem::path& file : files) {
    // The comparison is case-sensitive, and files with other extensions are ignored.
    const std::string extension = file.extension().string();
    if (extension == ".png") {
      if (std::optional<Image> image = Image::Load(file.string()))
        sources.push_back({KeyFor(folder, file), std::move(*image), {0.5f, 0.5f}, 100.0f});
    } else if (extension == ".json") {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      for (SpriteSource& source : ParseSpriteDefinitions(text.str(), file.filename().string()))
        sources.push_back(std::move(source));
    }
  }
  // Sources arrive in sorted path order, so when two files define the same key, the one whose path
  // sorts first wins.
  atlas.AddAll(std::move(sources));
  return atlas;
}

void SpriteAtlas::AddAll(std::vector<SpriteSource> sources) {
  // Duplicates are settled in arrival order, before sorting moves the entries around.
  std::set<std::string, std::less<>> seen;
  // If the sort ran first, the tallest of two duplicates would win instead of the first. Sources
  // with an empty key pass through here so that Add reports them with its own message.
  std::erase_if(sources, [&](const SpriteSource& source) {
    if (seen.insert(source.key).second || source.key.empty()) return false;
    Log::Warning("Sprite key '" + source.key + "' is defined twice; the first definition is kept");
    return true;
  });
  // A shelf is as high as its tallest sprite, so neighbours of similar height leave little unused
  // space. The stable sort keeps equal heights in arrival order, which keeps the packing
  // repeatable.
  std::stable_sort(sources.begin(), sources.end(),
                   [](const SpriteSource& a, const SpriteSource& b) { return a.image.height() > b.image.height(); });
  for (SpriteSource& source : sources) Add(std::move(source));
}

bool SpriteAtlas::Add(SpriteSource source) {
  if (source.key.empty() || source.image.Empty()) {
    Log::Warning("Sprite '" + source.key + "' has no key or no pixels; skipped");
    return false;
  }
  if (sprites_.count(source.key)) {
    Log::Warning("Sprite key '" + source.key + "' is defined twice; the first definition is kept");
    return false;
  }
  // Place expects a null pointer on entry and sets it to the chosen page. The pointer goes into
  // pages_, so it must not be kept past a later Place, which may grow that vector.
  Page* page = nullptr;
  const PixelRect rect = Place(source.image.width(), source.image.height(), page);
  page->texture->EditImage().CopyFrom(source.image, rect.x, rect.y);
  auto sprite = std::make_shared<Sprite>();
  sprite->key = source.key;
  sprite->texture = page->texture;
  sprite->rect = rect;
  sprite->pivot = source.pivot;
  sprite->pixelsPerUnit = source.pixelsPerUnit;
  sprite->border = source.border;
  sprites_.emplace(source.key, std::move(sprite));
  return true;
}

// Shelf packing: sprites fill a row from left to right, and a new row starts below the tallest
// one. With 1024 pages, 100x50 sprites take 102x52 each, so ten fit in a row (1020 columns) and
// the eleventh opens a shelf at y 52. The first page with room is used, so small sprites can still
// fill gaps in earlier pages.
PixelRect SpriteAtlas::Place(int width, int height, Page*& page) {
  const int paddedW = width + kPadding, paddedH = height + kPadding;
  for (Page& candidate : pages_) {
    const int pageW = candidate.texture->width(), pageH = candidate.texture->height();
    if (candidate.cursorX + paddedW <= pageW && candidate.shelfY + paddedH <= pageH) {
      // Fits on the open shelf.
    } else if (candidate.shelfY + candidate.shelfHeight + paddedH <= pageH && paddedW <= pageW) {
      // Closing a shelf is final: the columns left at its end are not used again.
      candidate.shelfY += candidate.shelfHeight;
      candidate.shelfHeight = 0;
      candidate.cursorX = 0;
    } else {
      continue;
    }
    page = &candidate;
    break;
  }
  if (!page) {
    // A sprite larger than a page gets a page of its own size.
    const int side = std::max({pageSize_, paddedW, paddedH});
    pages_.push_back({Texture::Create(Image(side, side), "atlas page " + std::to_string(pages_.size())), 0, 0, 0});
    page = &pages_.back();
  }
  const PixelRect rect{page->cursorX, page->shelfY, width, height};
  page->cursorX += paddedW;
  // A taller sprite may join the open shelf, since nothing has been placed below it yet; the shelf
  // just grows.
  page->shelfHeight = std::max(page->shelfHeight, paddedH);
  return rect;
}

SpritePtr SpriteAtlas::Find(std::string_view key) const {
  auto it = sprites_.find(key);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, sprite] : sprites_) keys.push_back(key);
  return keys;
}

}  // namespace engine::render
