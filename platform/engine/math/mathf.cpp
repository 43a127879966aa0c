#include "platform/engine/math/mathf.h"
#include "platform/engine/math/noise_permutation.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

namespace {

// Shared core of the damped spring: the decay factor over one step of deltaTime.
struct Spring {
  float omega;
  float decay;
};

Spring MakeSpring(float smoothTime, float deltaTime) {
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Close fit of exp(-x) that stays stable for large steps.
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const Spring spring = MakeSpring(smoothTime, deltaTime);
  const float originalTarget = target;
  // Limit how far the spring may pull in one go, which caps the speed.
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (currentVelocity + spring.omega * change) * deltaTime;
  currentVelocity = (currentVelocity - spring.omega * temp) * spring.decay;
  float output = target + (change + temp) * spring.decay;

  // Never step past the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

namespace {

template <typename V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const Spring spring = MakeSpring(smoothTime, deltaTime);
  const V originalTarget = target;
  const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;

  const V temp = (currentVelocity + spring.omega * change) * deltaTime;
  currentVelocity = (currentVelocity - spring.omega * temp) * spring.decay;
  V output = target + (change + temp) * spring.decay;

  // Past the target when the last step and the remaining way point in opposite directions.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = V::Zero();
  }
  return output;
}

}  // namespace

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Round(float value) {
  if (!std::isfinite(value)) return value;
  const float floored = std::floor(value);
  const float fraction = value - floored;
  if (fraction > 0.5f) return floored + 1.0f;
  if (fraction < 0.5f) return floored;
  // Exactly half way: go to the even neighbour.
  return std::fmod(floored, 2.0f) == 0.0f ? floored : floored + 1.0f;
}

namespace {

int SaturateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

int RoundToInt(float value) { return SaturateToInt(Round(value)); }

int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }

int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

namespace {



int Perm(int i) { return kNoisePermutation[static_cast<size_t>(i & 255)]; }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Gradient of the improved noise with z = 0: the hash picks one of the cube-edge
// directions and the dot product with the offset drops its z part.
float Gradient(int hash, float x, float y) {
  const int h = hash & 15;
  const float u = h < 8 ? x : y;
  const float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
  return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// Splits a coordinate into its lattice cell (mod 256) and the offset inside the cell,
// in double so that large coordinates keep their cell.
void Split(float v, int& cell, float& offset) {
  const double floored = std::floor(static_cast<double>(v));
  offset = static_cast<float>(static_cast<double>(v) - floored);
  cell = static_cast<int>(std::fmod(floored, 256.0));
  if (cell < 0) cell += 256;
}

}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  int xi, yi;
  float xf, yf;
  Split(x, xi, xf);
  Split(y, yi, yf);
  const float u = Fade(xf);
  const float v = Fade(yf);
  // The z = 0 slice of the 3D noise: the z lattice index is 0 on both corners.
  const int a = Perm(xi) + yi;
  const int b = Perm(xi + 1) + yi;
  const int aa = Perm(Perm(a));
  const int ab = Perm(Perm(a + 1));
  const int ba = Perm(Perm(b));
  const int bb = Perm(Perm(b + 1));
  const float bottom = LerpUnclamped(Gradient(aa, xf, yf), Gradient(ba, xf - 1.0f, yf), u);
  const float top = LerpUnclamped(Gradient(ab, xf, yf - 1.0f), Gradient(bb, xf - 1.0f, yf - 1.0f), u);
  const float noise = LerpUnclamped(bottom, top, v);
  // The slice spans about -1..1; map it onto 0..1.
  return Clamp01((noise + 1.0f) * 0.5f);
}

}  // namespace engine
