/*
 * Simulates particles and trail points in world space and turns them into quads on request. Each
 * frame Update ages, moves and emits particles, and LateUpdate drops old trail points before
 * adding the head. CollectQuads only reads that state, so collecting twice advances nothing.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine::render {

namespace {

// Axis-aligned square of side `size` centred on `centre`, facing the cameras.
std::array<Vector3, 4> Square(Vector3 centre, float size) {
  const float h = size * 0.5f;
  return {centre + Vector3(-h, h, 0), centre + Vector3(h, h, 0), centre + Vector3(h, -h, 0), centre + Vector3(-h, -h, 0)};
}

const Texture& SpriteOrWhite(const SpritePtr& sprite, PixelRect& source) {
  if (sprite && sprite->texture) {
    source = sprite->rect;
    return *sprite->texture;
  }
  source = {0, 0, 1, 1};
  // Held for the whole run because quads keep only the texture's address.
  static const std::shared_ptr<const Texture> white = Texture::White();
  return *white;
}

}  // namespace

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  // Drops the leftover fraction so that it does not count towards the next Play.
  emitDebt_ = 0.0f;
  if (clear) particles_.clear();
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform().position();
  const Quaternion rotation = transform().rotation();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float angle = random_.Range(-spreadDegrees * 0.5f, spreadDegrees * 0.5f);
    // The spread turns the up axis first, then the transform's rotation applies: 90 degrees of
    // spread gives -45 to 45 around the object's own up.
    const Vector3 direction = rotation * (Quaternion::Euler(0.0f, 0.0f, angle) * Vector3::Up());
    // The floor on the lifetime keeps the division of age by lifetime away from zero.
    particles_.push_back({origin, direction * startSpeed, 0.0f, std::max(startLifetime, 1e-3f)});
  }
}

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(seconds > 0.0f)) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  // Expired particles go before new ones are emitted, which frees room under maxParticles. New
  // ones start at age zero and first move in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!isEmitting()) return;
  emitDebt_ += std::max(emissionRate, 0.0f) * seconds;
  // Whole particles are emitted and the fraction is carried on: at rate 10, a step of 0.25 adds
  // 2.5, so from an empty debt 2 are due and 0.5 stays.
  const int due = static_cast<int>(std::min(emitDebt_, static_cast<float>(maxParticles)));
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::Update() {
  if (isAlive()) Simulate(world().time().deltaTime() * std::max(simulationSpeed, 0.0f));
}

void ParticleSystem::CollectQuads(std::vector<WorldQuad>& out) {
  PixelRect source;
  const Texture& texture = SpriteOrWhite(sprite, source);
  for (const Particle& p : particles_) {
    WorldQuad quad;
    quad.texture = &texture;
    quad.source = source;
    quad.corners = Square(p.position, startSize);
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // The alpha multiplier runs linearly from 1 to endAlpha: with endAlpha 0, a quarter of the
    // lifetime gives 0.75.
    quad.color = startColor.WithAlpha(startColor.a * (1.0f + (endAlpha - 1.0f) * t));
    out.push_back(quad);
  }
}

void TrailRenderer::LateUpdate() {
  // Kept for CollectQuads, so ages there use the same clock reading that pruned the points.
  now_ = world().time().time();
  std::erase_if(points_, [&](const Point& p) { return now_ - p.born >= time; });
  const Vector3 head = transform().position();
  if (emitting && (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance))
    points_.push_back({head, now_});
}

void TrailRenderer::CollectQuads(std::vector<WorldQuad>& out) {
  // One segment needs two points, and a positive time keeps the age division valid.
  if (points_.size() < 2 || !(time > 0.0f)) return;
  PixelRect source;
  const Texture& texture = SpriteOrWhite(nullptr, source);
  auto ageOf = [&](const Point& p) { return std::clamp(static_cast<float>((now_ - p.born) / time), 0.0f, 1.0f); };
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const Point& a = points_[i];
    const Point& b = points_[i + 1];
    const Vector3 along = b.position - a.position;
    // The segment's direction turned a quarter in the XY plane; half the width goes to either side
    // of it.
    const Vector3 side = Vector3(-along.y, along.x, 0.0f).Normalized();
    const float wa = startWidth + (endWidth - startWidth) * ageOf(a);
    const float wb = startWidth + (endWidth - startWidth) * ageOf(b);
    WorldQuad quad;
    quad.texture = &texture;
    quad.source = source;
    quad.corners = {a.position + side * (wa * 0.5f), b.position + side * (wb * 0.5f), b.position - side * (wb * 0.5f),
                    a.position - side * (wa * 0.5f)};
    // One colour per segment, taken at the mean age of its ends, whereas the width tapers between
    // them.
    quad.color = Color::Lerp(startColor, endColor, (ageOf(a) + ageOf(b)) * 0.5f);
    out.push_back(quad);
  }
}

}  // namespace engine::render
