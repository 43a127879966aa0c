#pragma once
// ParticleSystem: emits sprites from its transform that fly, fall and fade over their lifetime.
//
// Simulation follows scaled frame time times simulationSpeed. Play starts emitting (and
// simulating); Stop ends emission and lets live particles finish, or clears them at once.
// With emissionEnabled off a playing system keeps simulating but emits nothing.
#include <cstdint>
#include <vector>

#include "platform/engine/data/random.h"
#include "platform/render/renderer.h"

namespace engine::render {

class ParticleSystem : public Renderer {
 public:
  SpritePtr sprite;                 // null draws plain squares
  float emissionRate = 10.0f;       // particles per second
  float startLifetime = 1.0f;       // seconds
  float startSpeed = 2.0f;          // world units per second
  float startSize = 0.2f;           // world units
  Color startColor = Color::White();
  float endAlpha = 0.0f;            // alpha multiplier reached at the end of a lifetime
  float spreadDegrees = 360.0f;     // around the transform's up axis
  Vector3 gravity{0.0f, 0.0f, 0.0f};
  int maxParticles = 500;
  float simulationSpeed = 1.0f;
  bool emissionEnabled = true;
  bool playOnAwake = true;          // plays from its first frame

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits count particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emissionEnabled; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  // Seeds the system's own random source, for repeatable effects.
  void SetSeed(std::uint64_t seed) { random_.SetSeed(seed); }

  // Advances by `seconds` of simulation time (already multiplied by simulationSpeed).
  void Simulate(float seconds);
  void CollectQuads(std::vector<WorldQuad>& out) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  std::vector<Particle> particles_;
  Random random_{0x5eed};
  float emitDebt_ = 0.0f;  // fractional particles carried between frames
  bool playing_ = false;
};

// TrailRenderer: a ribbon behind its moving transform. Points older than `time` seconds fade
// out; while emitting is off no new points are added and the ribbon runs out.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  size_t positionCount() const { return points_.size(); }
  void CollectQuads(std::vector<WorldQuad>& out) override;

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;  // oldest first
  double now_ = 0.0;
};

}  // namespace engine::render
