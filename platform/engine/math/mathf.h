// Scalar helpers shared by gameplay code: clamping, interpolation, angles, damping, noise.
// Angles are in degrees unless a name says otherwise.
#pragma once

#include <limits>

#include "platform/engine/math/vector.h"

namespace engine {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest positive float; the floor of Approximately's tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Steps from current toward target by at most maxDelta; lands exactly on target.
float MoveTowards(float current, float target, float maxDelta);
// Hermite ease between from and to; t is clamped to 0..1.
float SmoothStep(float from, float to, float t);

// Critically damped spring toward target that takes about smoothTime to arrive, never
// moves faster than maxSpeed and never overshoots. currentVelocity carries state between
// calls. A deltaTime of zero or less leaves both value and velocity unchanged.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);

// True when a and b differ by less than a millionth of the larger (or a tiny absolute floor).
bool Approximately(float a, float b);

// Rounding to nearest with ties to even (2.5 -> 2, 3.5 -> 4), independent of the FPU mode.
float Round(float value);
// As Round; NaN gives 0 and values beyond int's range saturate.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);

// Wraps t into [0, length).
float Repeat(float t, float length);
// Bounces t between 0 and length.
float PingPong(float t, float length);
// Shortest signed difference from current to target, in -180..180.
float DeltaAngle(float current, float target);
// Interpolates angles along the shortest way round; t is clamped to 0..1.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Improved Perlin gradient noise sampled on the plane, in 0..1 and 0.5 on the lattice.
// Deterministic: the same input gives the same value on every run and machine.
float PerlinNoise(float x, float y);

}  // namespace engine
