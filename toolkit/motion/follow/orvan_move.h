#pragma once
// IOrvanMove: a follower that a caller can snap onto its goal after moving the goal itself (the
// UI selection indicator does so when it marks a new control).
namespace orvan {

class IOrvanMove {
 public:
  // The frame step a follower moves in: Update, or LateUpdate (after every Update, so it sees
  // where its target ended this frame).
  enum class UpdateType { Update = 0, LateUpdate = 1 };

  virtual ~IOrvanMove() = default;
  virtual UpdateType updateType() const = 0;
  // Puts the follower on its goal now and drops its accumulated motion.
  virtual void ResetCurrentPosition() = 0;
};

}  // namespace orvan
