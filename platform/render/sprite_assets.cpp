/*
 * Looks sprites up in the atlas and hands them out through futures that are answered later.
 * LoadAsync only queues a request with its frame number; CompleteRequests does the lookup and
 * counts the load, and Release takes one count back. The counts do not own pixels, so releasing a
 * key leaves the sprite in the atlas.
 */
#include "platform/render/sprite_assets.h"

#include "platform/engine/base/log.h"
#include "platform/engine/world.h"

namespace engine::render {

Future<SpritePtr> SpriteAssets::LoadAsync(const std::string& key) {
  const World* world = World::CurrentOrNull();
  Request request{key, world ? world->time().frameCount() : 0, {}};
  // The future is taken before the request, and the promise in it, moves into the queue.
  Future<SpritePtr> future = request.promise.GetFuture();
  pending_.push_back(std::move(request));
  return future;
}

void SpriteAssets::CompleteRequests(long frame) {
  // Requests leave pending_ before a promise is settled, so code that runs on completion may queue
  // new requests without disturbing this walk. A request stamped 7 waits through
  // CompleteRequests(7) and is answered by CompleteRequests(8).
  std::vector<Request> due;
  std::erase_if(pending_, [&](Request& r) {
    if (r.frame >= frame) return false;
    due.push_back(std::move(r));
    return true;
  });
  for (Request& r : due) {
    if (SpritePtr sprite = atlas_.Find(r.key)) {
      ++loads_[r.key];
      r.promise.SetValue(std::move(sprite));
    } else {
      r.promise.SetError("No sprite with key '" + r.key + "'");
    }
  }
}

void SpriteAssets::Release(const std::string& key) {
  auto it = loads_.find(key);
  if (it == loads_.end()) {
    Log::Warning("Release of sprite '" + key + "' that is not loaded");
    return;
  }
  // The entry goes at zero, so presence in the map alone means loaded, which IsLoaded relies on.
  if (--it->second == 0) loads_.erase(it);
}

bool SpriteAssets::IsLoaded(std::string_view key) const { return loads_.find(key) != loads_.end(); }

int SpriteAssets::loadCount(std::string_view key) const {
  auto it = loads_.find(key);
  return it == loads_.end() ? 0 : it->second;
}

}  // namespace engine::render
