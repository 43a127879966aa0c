#pragma once
// How many anonymous sign-ups each address may make: a bucket per address that holds a minute's
// allowance and refills evenly, so a burst up to the allowance passes and a flood is refused.
// Thread-safe; time comes from the caller (seconds on any steady origin).
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::leaderboard {

class SignUpLimiter {
 public:
  explicit SignUpLimiter(double perMinute, size_t maxAddresses = 100000);

  // 0 when the address may sign up now (and that sign-up is counted); otherwise the seconds
  // until it may.
  double Take(const std::string& address, double now);
  // Drops the addresses whose bucket is full again: they are as good as new.
  void Forget(double now);

 private:
  struct Bucket {
    double tokens = 0.0;
    double at = 0.0;
  };
  double Refilled(const Bucket& b, double now) const;

  double capacity_;
  double perSecond_;
  size_t maxAddresses_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace engine::leaderboard
