// The per-world list of running tweens and the frame hook that advances them.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
}

namespace engine::tween::detail {

struct Record {
  int id = 0;
  // What the tween belongs to: the Ref drops it once destroyed; the raw addresses only serve
  // cancel-by-target matching while the Ref is alive.
  bool owned = false;
  Ref<Object> owner;
  const Object* ownerAddress = nullptr;
  const GameObject* ownerObject = nullptr;

  float seconds = 0.0f;
  float delay = 0.0f;
  bool unscaled = false;
  Easing easing = Ease::Linear;
  int passes = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> begin;
  std::function<void(float)> apply;
  std::function<void()> onComplete;

  long createdFrame = 0;
  double elapsed = 0.0;  // since creation until begun, then since the start
  bool begun = false;
  bool finished = false;  // completed, cancelled or dropped

  bool OwnedBy(const Object& target) const;
};

class TweenManager {
 public:
  explicit TweenManager(World& world);

  // The manager of the current world, created on first use.
  static TweenManager& Current();

  TweenHandle Add(Parts parts);
  void Cancel(int id);
  void Cancel(const Object& target);
  bool IsTweening(int id) const;
  bool IsTweening(const Object& target) const;

 private:
  void Advance();
  void Step(Record& record, float dt);
  static void Finish(Record& record);

  World& world_;
  int nextId_ = 1;
  std::vector<std::shared_ptr<Record>> tweens_;
};

}  // namespace engine::tween::detail
