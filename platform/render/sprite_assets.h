#pragma once
// SpriteAssets: the project's sprites by key, with asynchronous loading.
//
// Every sprite sits in the atlas from start-up; Find gives it at once. LoadAsync models an asset
// loader: the future completes one frame after the request (never inside the requesting call),
// with the sprite or with the error "No sprite with key '<key>'". Each successful load counts;
// Release gives one back, and a key whose loads are all released reads as not loaded.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/task.h"
#include "platform/render/sprite_atlas.h"

namespace engine::render {

class SpriteAssets {
 public:
  void SetAtlas(SpriteAtlas atlas) { atlas_ = std::move(atlas); }
  const SpriteAtlas& atlas() const { return atlas_; }

  SpritePtr Find(std::string_view key) const { return atlas_.Find(key); }
  Future<SpritePtr> LoadAsync(const std::string& key);
  // Gives back one load; releasing a key that holds no load logs a warning and does nothing.
  void Release(const std::string& key);
  bool IsLoaded(std::string_view key) const;
  int loadCount(std::string_view key) const;

  // Completes the requests made before frame `frame`; the world calls it at the start of each frame.
  void CompleteRequests(long frame);

 private:
  struct Request {
    std::string key;
    long frame;
    Promise<SpritePtr> promise;
  };
  SpriteAtlas atlas_;
  std::vector<Request> pending_;
  std::map<std::string, int, std::less<>> loads_;
};

}  // namespace engine::render
