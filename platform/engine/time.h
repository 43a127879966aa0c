#pragma once
// Frame time of a world, and static accessors that read the current world's.
//
// Scaled time (deltaTime, time) follows timeScale; unscaled time does not. The fixed step runs
// the physics and network ticks; its length is fixedDeltaTime.
#include <cmath>

namespace engine {

class TimeState {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  // Negative scales clamp to 0; NaN becomes 0 (a frozen game, never a corrupted clock).
  void SetTimeScale(float scale) { timeScale_ = (std::isnan(scale) || scale < 0.0f) ? 0.0f : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) { if (seconds > 0.0f) fixedDeltaTime_ = seconds; }
  double fixedTime() const { return fixedTime_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds) { if (seconds > 0.0f) maximumDeltaTime_ = seconds; }
  long frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // True while the world runs its fixed steps (FixedUpdate, physics, network ticks).
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class World;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtime_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  double fixedTime_ = 0.0;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  long frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

// Static view of the current world's time: Time::deltaTime() and friends.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
