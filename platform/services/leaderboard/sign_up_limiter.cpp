/*
 * Meters sign-ups without a timer: each bucket is topped up only when looked at, from the time
 * passed since its last Take. Take and Forget change one map under one mutex.
 */
#include "platform/services/leaderboard/sign_up_limiter.h"

#include <algorithm>

namespace engine::leaderboard {

// The capacity is at least 1, so a rate below one per minute can still gather the whole token a
// sign-up costs.
SignUpLimiter::SignUpLimiter(double perMinute, size_t maxAddresses)
    : capacity_(std::max(1.0, perMinute)), perSecond_(perMinute / 60.0), maxAddresses_(maxAddresses) {}

double SignUpLimiter::Refilled(const Bucket& b, double now) const {
  return std::min(capacity_, b.tokens + std::max(0.0, now - b.at) * perSecond_);
}

double SignUpLimiter::Take(const std::string& address, double now) {
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(address);
  if (it == buckets_.end()) {
    // Many addresses at once: the full buckets go first; if none is full, the address waits.
    if (buckets_.size() >= maxAddresses_) {
      std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= capacity_; });
      if (buckets_.size() >= maxAddresses_) return 1.0 / perSecond_;
    }
    it = buckets_.emplace(address, Bucket{capacity_, now}).first;
  }
  Bucket& b = it->second;
  b.tokens = Refilled(b, now);
  // An earlier now must not move the time back, or the same seconds would refill the bucket twice.
  b.at = std::max(b.at, now);
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return 0.0;
  }
  // At 6 per minute perSecond_ is 0.1, so a bucket holding 0.4 tokens answers 0.6 / 0.1 = 6
  // seconds.
  return (1.0 - b.tokens) / perSecond_;
}

void SignUpLimiter::Forget(double now) {
  std::lock_guard lock(mutex_);
  std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= capacity_; });
}

}  // namespace engine::leaderboard
