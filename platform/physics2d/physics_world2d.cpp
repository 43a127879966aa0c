/*
 * Wraps a Box2D world behind integer ids. Bodies and colliders live in id maps; a collider keeps
 * its definition, its shapes and the fixtures built from them, and each fixture carries the
 * collider id as the way back. A step records where the moving bodies are, simulates, runs the
 * caller's hook, then searches for trigger overlaps itself and passes them to the contact tracker,
 * which is given the listener. Queries mostly take candidates from Box2D and then filter and test
 * them exactly. Body angles are degrees at the interface and radians inside.
 */
#include "platform/physics2d/physics_world2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

namespace engine::physics {

namespace {

// For example 90 degrees times this is about 1.5708 radians.
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// Groups of colliders that asked for a group of their own live above every object identity.
constexpr std::uint64_t kOwnGroupBit = std::uint64_t{1} << 63;
// Solver passes per step, at Box2D's customary counts: more passes hold stacks together better but
// cost time in every step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vector2 v) { return Finite(v.x) && Finite(v.y); }
// Used where a value must be something, as at creation. Setters on a live body ignore a non-finite
// value instead and keep the last good one. Without this a single NaN could spread through the
// solver to other bodies.
float FiniteOr(float f, float fallback) { return Finite(f) ? f : fallback; }
Vector2 FiniteOr(Vector2 v) { return Finite(v) ? v : Vector2{}; }

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Static: break;
  }
  return b2_staticBody;
}

// The user data holds the id itself, not an address; RebuildFixtures puts it there.
ColliderId IdOf(b2Fixture* fixture) { return static_cast<ColliderId>(fixture->GetUserData().pointer); }

// Collects every fixture whose fat box touches the query box.
class FixtureQuery : public b2QueryCallback {
 public:
  // Returning true goes on with the query; false would stop it at the first fixture.
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;
};

// Collects every fixture crossing the segment; 1 keeps the full length so nothing is clipped.
class SegmentQuery : public b2RayCastCallback {
 public:
  struct Hit {
    ColliderId id;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
  };
  // Box2D calls this in the order of its tree, not by distance, which is why CastSegment picks the
  // nearest and sorts afterwards.
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    hits.push_back({IdOf(fixture), point, normal, fraction});
    return 1.0f;
  }
  std::vector<Hit> hits;
};

// The body's motion from `start` to its pose now, as Box2D sweeps it.
b2Sweep SweepOf(const b2Body& body, const b2Transform& start) {
  b2Sweep sweep;
  sweep.localCenter = body.GetLocalCenter();
  // Box2D sweeps the centre of mass, not the body's origin, so the start pose is applied to the
  // local centre to find where that centre was. Time 0 of the sweep is the start pose and time 1
  // the pose now.
  sweep.c0 = b2Mul(start, sweep.localCenter);
  sweep.a0 = start.q.GetAngle();
  sweep.c = body.GetWorldCenter();
  sweep.a = body.GetAngle();
  sweep.alpha0 = 0.0f;
  return sweep;
}

bool ByDistanceThenId(const RayHit2D& a, const RayHit2D& b) {
  // Equal distances fall back to the id, since std::sort does not keep the order of equal elements
  // and the result would otherwise be arbitrary.
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider < b.collider;
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Vector2 gravity) : world_(std::make_unique<b2World>(ToB2(FiniteOr(gravity)))) {}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The listener must not hear about teardown: its receivers may be gone already.
  listener_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Bodies

PhysicsWorld2D::Body* PhysicsWorld2D::FindBody(BodyId id) {
  // Null for an unknown id. The public methods rely on this to turn a call on a destroyed body
  // into a no-op or a default result.
  auto it = bodies_.find(id);
  return it == bodies_.end() ? nullptr : &it->second;
}

const PhysicsWorld2D::Body* PhysicsWorld2D::FindBody(BodyId id) const {
  auto it = bodies_.find(id);
  return it == bodies_.end() ? nullptr : &it->second;
}

BodyId PhysicsWorld2D::CreateBody(const BodyDef& def) {
  b2BodyDef bodyDef;
  bodyDef.type = ToB2(def.type);
  bodyDef.position = ToB2(FiniteOr(def.position));
  bodyDef.angle = FiniteOr(def.angle, 0.0f) * kDegToRad;
  bodyDef.gravityScale = FiniteOr(def.gravityScale, 1.0f);
  // Negative damping would add speed instead of removing it, so it is clamped to zero.
  bodyDef.linearDamping = std::max(0.0f, FiniteOr(def.linearDamping, 0.0f));
  bodyDef.angularDamping = std::max(0.0f, FiniteOr(def.angularDamping, 0.0f));
  bodyDef.fixedRotation = def.fixedRotation;
  // Ids only count up, so an id kept after DestroyBody finds nothing rather than a newer body.
  const BodyId id = nextBodyId_++;
  bodies_[id] = Body{world_->CreateBody(&bodyDef), FiniteOr(def.depth, 0.0f), {}};
  return id;
}

void PhysicsWorld2D::DestroyBody(BodyId id) {
  Body* body = FindBody(id);
  if (!body) return;
  // Copy: destroying a collider edits the list, and a listener may destroy more.
  const std::vector<ColliderId> colliders = body->colliders;
  for (ColliderId collider : colliders) DestroyCollider(collider);
  // Looked up again because destroying the colliders runs the listener, which may have destroyed
  // this very body.
  body = FindBody(id);
  if (!body) return;
  // Comes after the colliders: Box2D frees a body's fixtures with it, and colliders still listing
  // them would be left with dangling pointers.
  world_->DestroyBody(body->body);
  bodies_.erase(id);
}

bool PhysicsWorld2D::HasBody(BodyId id) const { return FindBody(id) != nullptr; }

void PhysicsWorld2D::SetBodyType(BodyId id, BodyType type) {
  // Box2D does more than switch a flag here: it recomputes the mass, drops the body's contacts
  // and, for a change to static, zeroes the velocities.
  if (Body* body = FindBody(id)) body->body->SetType(ToB2(type));
}

BodyType PhysicsWorld2D::GetBodyType(BodyId id) const {
  const Body* body = FindBody(id);
  if (!body) return BodyType::Static;
  switch (body->body->GetType()) {
    case b2_kinematicBody: return BodyType::Kinematic;
    case b2_dynamicBody: return BodyType::Dynamic;
    case b2_staticBody: break;
  }
  return BodyType::Static;
}

void PhysicsWorld2D::SetBodyPose(BodyId id, Vector2 position, float angleDegrees) {
  Body* body = FindBody(id);
  if (!body || !Finite(position) || !Finite(angleDegrees)) return;
  const b2Vec2 p = ToB2(position);
  const float angle = angleDegrees * kDegToRad;
  // An unchanged pose returns early, so sending the same pose again and again neither updates the
  // broad phase nor wakes a sleeping body.
  if (body->body->GetPosition() == p && body->body->GetAngle() == angle) return;
  body->body->SetTransform(p, angle);
  // SetTransform alone leaves a sleeping body asleep, and it would then hang where it was put.
  body->body->SetAwake(true);
}

Vector2 PhysicsWorld2D::BodyPosition(BodyId id) const {
  const Body* body = FindBody(id);
  return body ? FromB2(body->body->GetPosition()) : Vector2{};
}

float PhysicsWorld2D::BodyAngle(BodyId id) const {
  const Body* body = FindBody(id);
  return body ? body->body->GetAngle() * kRadToDeg : 0.0f;
}

void PhysicsWorld2D::SetBodyDepth(BodyId id, float depth) {
  // Depth is the body's z. Box2D knows nothing of it; only ColliderBounds and RayIntersectionAll
  // read it.
  if (Body* body = FindBody(id); body && Finite(depth)) body->depth = depth;
}

void PhysicsWorld2D::SetLinearVelocity(BodyId id, Vector2 velocity) {
  if (Body* body = FindBody(id); body && Finite(velocity)) body->body->SetLinearVelocity(ToB2(velocity));
}

Vector2 PhysicsWorld2D::LinearVelocity(BodyId id) const {
  const Body* body = FindBody(id);
  return body ? FromB2(body->body->GetLinearVelocity()) : Vector2{};
}

void PhysicsWorld2D::SetAngularVelocity(BodyId id, float degreesPerSecond) {
  if (Body* body = FindBody(id); body && Finite(degreesPerSecond)) body->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float PhysicsWorld2D::AngularVelocity(BodyId id) const {
  const Body* body = FindBody(id);
  return body ? body->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld2D::SetGravityScale(BodyId id, float scale) {
  if (Body* body = FindBody(id); body && Finite(scale)) body->body->SetGravityScale(scale);
}

void PhysicsWorld2D::AddForce(BodyId id, Vector2 force) {
  // The force is gathered and acts over the next step, while an impulse changes the velocity at
  // once. With mass 2 and a step of 0.02, a force of 10 adds 0.1 to the speed and an impulse of 10
  // adds 5. The true argument wakes a sleeping body, which would otherwise ignore the push.
  if (Body* body = FindBody(id); body && Finite(force)) body->body->ApplyForceToCenter(ToB2(force), true);
}

void PhysicsWorld2D::AddImpulse(BodyId id, Vector2 impulse) {
  if (Body* body = FindBody(id); body && Finite(impulse)) body->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void PhysicsWorld2D::AddTorque(BodyId id, float torque) {
  if (Body* body = FindBody(id); body && Finite(torque)) body->body->ApplyTorque(torque, true);
}

float PhysicsWorld2D::Mass(BodyId id) const {
  const Body* body = FindBody(id);
  // Box2D also reports 0 for static and kinematic bodies, so 0 does not prove that the id is
  // unknown.
  return body ? body->body->GetMass() : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Colliders

PhysicsWorld2D::Collider* PhysicsWorld2D::FindCollider(ColliderId id) {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : &it->second;
}

const PhysicsWorld2D::Collider* PhysicsWorld2D::FindCollider(ColliderId id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : &it->second;
}

ColliderId PhysicsWorld2D::CreateCollider(BodyId bodyId, const ColliderDef& def) {
  Body* body = FindBody(bodyId);
  if (!body) return kNoId;
  const ColliderId id = nextColliderId_++;
  Collider& collider = colliders_[id];
  collider.body = bodyId;
  collider.def = def;
  // Trigger contacts are counted between groups, and colliders of one group never touch each
  // other. A group of 0 asks for one of its own: id 5 gets the top bit plus 5, which no other
  // collider can share by its id.
  collider.group = def.group != 0 ? def.group : (kOwnGroupBit | id);
  collider.shapes = BuildShapes(def.shape, def.scale);
  body->colliders.push_back(id);
  RebuildFixtures(id, collider);
  return id;
}

void PhysicsWorld2D::DestroyFixtures(Collider& collider) {
  // Not checked for null: a collider's body outlives it, because DestroyBody destroys the
  // colliders first and SetColliderBody accepts only a known body.
  Body* body = FindBody(collider.body);
  for (b2Fixture* fixture : collider.fixtures) body->body->DestroyFixture(fixture);
  collider.fixtures.clear();
}

// Fixtures exist only while the collider is enabled, so nothing in Box2D sees a disabled one.
void PhysicsWorld2D::RebuildFixtures(ColliderId id, Collider& collider) {
  // Old fixtures go first, or each rebuild would add a second set. Box2D clones the shape into the
  // fixture, so a new shape reaches the simulation only through new fixtures.
  DestroyFixtures(collider);
  if (!collider.def.enabled) return;
  Body* body = FindBody(collider.body);
  for (const auto& shape : collider.shapes) {
    b2FixtureDef fixtureDef;
    fixtureDef.shape = shape.get();
    fixtureDef.isSensor = collider.def.isTrigger;
    // Cleaned here rather than in the setters, so the definition keeps the raw values and every
    // path that builds fixtures gets the same limits. A density of -2 becomes 0, and NaN becomes
    // 1.
    fixtureDef.density = std::max(0.0f, FiniteOr(collider.def.density, 1.0f));
    fixtureDef.friction = std::max(0.0f, FiniteOr(collider.def.friction, 0.4f));
    fixtureDef.restitution = std::max(0.0f, FiniteOr(collider.def.bounciness, 0.0f));
    // All fixtures of one collider share its id, which lets queries merge the pieces of a capsule
    // into one result.
    fixtureDef.userData.pointer = id;
    collider.fixtures.push_back(body->body->CreateFixture(&fixtureDef));
  }
}

void PhysicsWorld2D::DestroyCollider(ColliderId id) {
  if (!FindCollider(id)) return;
  // Contacts end while the collider is still in the map, so the listener can still look up its
  // group, layer and body.
  contacts_.EndContactsOf(id, listener_);
  // A listener may have destroyed it meanwhile.
  Collider* collider = FindCollider(id);
  if (!collider) return;
  DestroyFixtures(*collider);
  Body* body = FindBody(collider->body);
  std::erase(body->colliders, id);
  colliders_.erase(id);
}

bool PhysicsWorld2D::HasCollider(ColliderId id) const { return FindCollider(id) != nullptr; }

void PhysicsWorld2D::SetColliderEnabled(ColliderId id, bool enabled) {
  Collider* collider = FindCollider(id);
  if (!collider || collider->def.enabled == enabled) return;
  collider->def.enabled = enabled;
  // When disabling, the fixtures go before the contacts end, so a listener that runs a query no
  // longer finds this collider. When enabling, new trigger contacts appear only with the next
  // Step.
  RebuildFixtures(id, *collider);
  if (!enabled) contacts_.EndContactsOf(id, listener_);
}

bool PhysicsWorld2D::IsColliderEnabled(ColliderId id) const {
  const Collider* collider = FindCollider(id);
  return collider && collider->def.enabled;
}

void PhysicsWorld2D::SetColliderShape(ColliderId id, const ShapeDesc2D& shape, Vector2 scale) {
  Collider* collider = FindCollider(id);
  if (!collider) return;
  collider->def.shape = shape;
  collider->def.scale = scale;
  collider->shapes = BuildShapes(shape, scale);
  // Contacts are left as they are; the next Step finds the overlaps of the new shape.
  RebuildFixtures(id, *collider);
}

void PhysicsWorld2D::SetColliderLayer(ColliderId id, int layer) {
  // No rebuild is needed: the layer is not passed to the fixtures, and Passes reads it at each
  // query. The search for trigger overlaps does not look at it.
  if (Collider* collider = FindCollider(id)) collider->def.layer = layer;
}

int PhysicsWorld2D::ColliderLayer(ColliderId id) const {
  const Collider* collider = FindCollider(id);
  return collider ? collider->def.layer : 0;
}

void PhysicsWorld2D::SetColliderTrigger(ColliderId id, bool isTrigger) {
  Collider* collider = FindCollider(id);
  if (!collider || collider->def.isTrigger == isTrigger) return;
  collider->def.isTrigger = isTrigger;
  // The sensor flag can be changed in place, so the fixtures stay. Trigger contacts follow at the
  // next Step.
  for (b2Fixture* fixture : collider->fixtures) fixture->SetSensor(isTrigger);
}

void PhysicsWorld2D::SetColliderBody(ColliderId id, BodyId bodyId) {
  Collider* collider = FindCollider(id);
  Body* target = FindBody(bodyId);
  if (!collider || !target || collider->body == bodyId) return;
  // Must come before the body id changes, since DestroyFixtures looks up the owner through it and
  // would otherwise ask the new body to destroy the old body's fixtures.
  DestroyFixtures(*collider);
  std::erase(FindBody(collider->body)->colliders, id);
  collider->body = bodyId;
  target->colliders.push_back(id);
  RebuildFixtures(id, *collider);
}

void PhysicsWorld2D::SetColliderMaterial(ColliderId id, float density, float friction, float bounciness) {
  Collider* collider = FindCollider(id);
  if (!collider) return;
  collider->def.density = density;
  collider->def.friction = friction;
  collider->def.bounciness = bounciness;
  RebuildFixtures(id, *collider);
}

std::uint64_t PhysicsWorld2D::ColliderGroup(ColliderId id) const {
  const Collider* collider = FindCollider(id);
  return collider ? collider->group : 0;
}

bool PhysicsWorld2D::IsTrigger(ColliderId id) const {
  const Collider* collider = FindCollider(id);
  return collider && collider->def.isTrigger;
}

BodyId PhysicsWorld2D::ColliderBody(ColliderId id) const {
  const Collider* collider = FindCollider(id);
  return collider ? collider->body : kNoId;
}

std::optional<Bounds> PhysicsWorld2D::ColliderBounds(ColliderId id) const {
  const Collider* collider = FindCollider(id);
  // Uses the shapes, not the fixtures, so a disabled collider still has bounds.
  if (!collider || collider->shapes.empty()) return std::nullopt;
  const Body* body = FindBody(collider->body);
  const b2Transform& xf = body->body->GetTransform();
  b2AABB total;
  for (size_t i = 0; i < collider->shapes.size(); ++i) {
    b2AABB box;
    collider->shapes[i]->ComputeAABB(&box, xf, 0);
    // The first box seeds the total, because a b2AABB starts uninitialised. Boxes spanning x 0 to
    // 1 and 2 to 3 combine to 0 to 3.
    if (i == 0) total = box;
    else total.Combine(box);
  }
  return Bounds::FromMinMax({total.lowerBound.x, total.lowerBound.y, body->depth},
                            {total.upperBound.x, total.upperBound.y, body->depth});
}

// ---------------------------------------------------------------------------------------------
// Contacts

void PhysicsWorld2D::SetTriggerListener(std::function<void(const TriggerEvent&)> listener) {
  listener_ = std::move(listener);
}

bool PhysicsWorld2D::AreTouching(ColliderId a, ColliderId b) const {
  const Collider* first = FindCollider(a);
  const Collider* second = FindCollider(b);
  if (!first || !second) return false;
  // The answer is per group: two colliders that are apart still count as touching when others of
  // their groups touch. It comes from the tracked contacts, not from a fresh overlap test.
  return contacts_.AreTouching(first->group, second->group);
}

// Every pair of groups with at least one trigger collider overlapping another collider during
// the step. Box2D's broad phase already covers each moved fixture's path, so the query finds
// every candidate; the exact test sweeps what moved.
ContactTracker::ContactMap PhysicsWorld2D::FindTriggerOverlaps(const PosesBefore& before) const {
  ContactTracker::ContactMap found;
  FixtureQuery query;
  // Only triggers start a search, so a pair of solid colliders is never reported, while a pair of
  // triggers is met once from each side. A disabled trigger has no fixtures and drops out by
  // itself.
  for (const auto& [id, trigger] : colliders_) {
    if (!trigger.def.isTrigger) continue;
    for (b2Fixture* fixture : trigger.fixtures) {
      query.found.clear();
      world_->QueryAABB(&query, fixture->GetAABB(0));
      for (b2Fixture* other : query.found) {
        const ColliderId otherId = IdOf(other);
        // at() relies on every live fixture belonging to a collider in the map, which holds
        // because DestroyCollider removes the fixtures before the entry.
        const Collider& candidate = colliders_.at(otherId);
        if (candidate.group == trigger.group) continue;
        if (!OverlapDuringStep(*fixture, *other, before)) continue;
        ContactTracker::Add(found, trigger.group, id, candidate.group, otherId);
      }
    }
  }
  return found;
}

bool PhysicsWorld2D::OverlapDuringStep(const b2Fixture& a, const b2Fixture& b, const PosesBefore& before) const {
  const b2Body& bodyA = *a.GetBody();
  const b2Body& bodyB = *b.GetBody();
  // The end poses are tested first because that is cheap and settles most lasting contacts; the
  // sweep below is for pairs that met only on the way.
  if (b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, bodyA.GetTransform(), bodyB.GetTransform())) return true;
  auto start = [&](const b2Body& body) {
    const auto it = before.find(&body);
    // Static bodies are not recorded, nor are bodies made after the simulation; both count as
    // having stayed where they are.
    return it != before.end() ? it->second : body.GetTransform();
  };
  const b2Transform startA = start(bodyA);
  const b2Transform startB = start(bodyB);
  auto moved = [](const b2Transform& from, const b2Transform& to) {
    return !(from.p == to.p) || from.q.s != to.q.s || from.q.c != to.q.c;
  };
  // With neither body moved, the end test above has already given the answer for the whole step.
  if (!moved(startA, bodyA.GetTransform()) && !moved(startB, bodyB.GetTransform())) return false;
  b2TOIInput input;
  input.proxyA.Set(a.GetShape(), 0);
  input.proxyB.Set(b.GetShape(), 0);
  input.sweepA = SweepOf(bodyA, startA);
  input.sweepB = SweepOf(bodyB, startB);
  // Covers the whole step. A small body going from x 0 to x 10 past a thin trigger at x 5 overlaps
  // it at neither end, but the sweep finds the touch about halfway.
  input.tMax = 1.0f;
  b2TOIOutput output;
  b2TimeOfImpact(&output, &input);
  return output.state == b2TOIOutput::e_touching || output.state == b2TOIOutput::e_overlapped;
}

void PhysicsWorld2D::Step(float dt, const std::function<void()>& afterSimulate) {
  // A negative, zero or non-finite dt becomes a step of 0: nothing moves, yet the step is counted
  // and the contacts are still refreshed.
  const float step = (Finite(dt) && dt > 0.0f) ? dt : 0.0f;
  // Taken right before simulating, so a pose set by SetBodyPose is already the start and a
  // teleport is not swept along its path.
  PosesBefore before;
  for (const auto& [id, body] : bodies_) {
    if (body.body->GetType() != b2_staticBody) before.emplace(body.body, body.body->GetTransform());
  }
  world_->Step(step, kVelocityIterations, kPositionIterations);
  ++stepCount_;
  if (afterSimulate) afterSimulate();

  // Runs after the hook, so listeners see whatever the hook wrote back, and colliders destroyed by
  // the hook are no longer found. The last argument lets the tracker ask whether a collider still
  // exists, since a listener may destroy some during the update.
  contacts_.Update(FindTriggerOverlaps(before), listener_, [this](ColliderId id) { return HasCollider(id); });
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld2D::Passes(const Collider& collider, const QueryFilter& filter) const {
  // No fixtures means that the collider is disabled or has no shape, so there is nothing to hit.
  if (collider.fixtures.empty()) return false;
  if (collider.def.isTrigger && !filter.hitTriggers) return false;
  return (MaskOfLayer(collider.def.layer) & filter.layers) != 0;
}

bool PhysicsWorld2D::ContainsPoint(const Collider& collider, Vector2 point) const {
  const b2Vec2 p = ToB2(point);
  return std::any_of(collider.fixtures.begin(), collider.fixtures.end(),
                     [&](b2Fixture* fixture) { return fixture->TestPoint(p); });
}

std::vector<RayHit2D> PhysicsWorld2D::CastSegment(Vector2 start, Vector2 end, QueryFilter filter) const {
  if (!Finite(start) || !Finite(end)) return {};
  const float length = (end - start).Magnitude();
  // Box2D needs a segment with some length to get a direction from it.
  if (!(length > 1e-6f)) return {};
  SegmentQuery query;
  world_->RayCast(&query, ToB2(start), ToB2(end));

  // Nearest entry per collider (a capsule is several fixtures).
  std::map<ColliderId, RayHit2D> nearest;
  for (const SegmentQuery::Hit& hit : query.hits) {
    const Collider& collider = colliders_.at(hit.id);
    if (!Passes(collider, filter)) continue;
    auto [it, added] = nearest.try_emplace(hit.id);
    // The first hit must overwrite the default entry whatever its fraction. On a segment of length
    // 10, capsule pieces hit at 0.6 and 0.4 leave the entry at 0.4, distance 4.
    if (added || hit.fraction < it->second.fraction) {
      it->second = RayHit2D{hit.id, FromB2(hit.point), FromB2(hit.normal), hit.fraction, hit.fraction * length};
    }
  }
  std::vector<RayHit2D> hits;
  for (const auto& [id, hit] : nearest) {
    // A collider that holds the start point is left out. The test covers the whole collider,
    // because a ray starting in one piece of a capsule may still enter another piece and report a
    // hit there.
    if (!ContainsPoint(colliders_.at(id), start)) hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), ByDistanceThenId);
  return hits;
}

std::vector<RayHit2D> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                 QueryFilter filter) const {
  if (!Finite(direction) || std::isnan(distance) || !(distance > 0.0f)) return {};
  const Vector2 unit = direction.Normalized();
  if (unit.SqrMagnitude() == 0.0f) return {};
  // An infinite distance would give an end point Box2D cannot use, so the segment is capped. The
  // fraction below still refers to the distance asked for: a hit at 5 of 20 gives 0.25.
  const float length = std::min(distance, kMaxRayDistance);
  std::vector<RayHit2D> hits = CastSegment(origin, origin + unit * length, filter);
  // Fractions are of the distance asked for; an infinite distance leaves them at zero.
  for (RayHit2D& hit : hits) hit.fraction = std::isinf(distance) ? 0.0f : hit.distance / distance;
  return hits;
}

std::optional<RayHit2D> PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                QueryFilter filter) const {
  std::vector<RayHit2D> hits = RaycastAll(origin, direction, distance, filter);
  if (hits.empty()) return std::nullopt;
  // The list is sorted by distance, so the front is the nearest hit.
  return hits.front();
}

std::vector<RayHit2D> PhysicsWorld2D::LinecastAll(Vector2 start, Vector2 end, QueryFilter filter) const {
  // Unlike in RaycastAll, the fractions stay relative to the segment itself: 0 at start and 1 at
  // end.
  return CastSegment(start, end, filter);
}

std::optional<RayHit2D> PhysicsWorld2D::Linecast(Vector2 start, Vector2 end, QueryFilter filter) const {
  std::vector<RayHit2D> hits = CastSegment(start, end, filter);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<ColliderId> PhysicsWorld2D::OverlapPointAll(Vector2 point, QueryFilter filter) const {
  if (!Finite(point)) return {};
  FixtureQuery query;
  b2AABB box;
  box.lowerBound = ToB2(point);
  box.upperBound = ToB2(point);
  world_->QueryAABB(&query, box);
  // A set, because several fixtures of one collider may hold the point; it also returns the ids in
  // ascending order. The box query only finds candidates, and TestPoint decides.
  std::set<ColliderId> found;
  for (b2Fixture* fixture : query.found) {
    const ColliderId id = IdOf(fixture);
    if (Passes(colliders_.at(id), filter) && fixture->TestPoint(ToB2(point))) found.insert(id);
  }
  return {found.begin(), found.end()};
}

std::vector<ColliderId> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, QueryFilter filter) const {
  if (!Finite(center) || !Finite(radius) || radius < 0.0f) return {};
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  // The centre is already in world coordinates inside the circle, so its transform must be the
  // identity, or it would be shifted twice.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  FixtureQuery query;
  world_->QueryAABB(&query, box);
  std::set<ColliderId> found;
  for (b2Fixture* fixture : query.found) {
    const ColliderId id = IdOf(fixture);
    if (!Passes(colliders_.at(id), filter)) continue;
    if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform())) found.insert(id);
  }
  return {found.begin(), found.end()};
}

std::vector<RayHit2D> PhysicsWorld2D::RayIntersectionAll(Vector3 origin, Vector3 direction, float distance,
                                                         QueryFilter filter) const {
  const Vector3 unit = direction.Normalized();
  if (!Finite(origin.x) || !Finite(origin.y) || !Finite(origin.z) || std::isnan(distance) || distance < 0.0f ||
      std::fabs(unit.z) < 1e-6f) {
    return {};
  }
  std::vector<RayHit2D> hits;
  // Walks all colliders instead of the broad phase, since each body lies in a plane of its own
  // depth and the ray crosses each plane at a different x and y.
  for (const auto& [id, collider] : colliders_) {
    if (!Passes(collider, filter)) continue;
    // Distance along the ray to the body's plane: from z -10 with unit.z 0.8 to depth -2 it is 8 /
    // 0.8 = 10. A negative value means the plane lies behind the origin. The parallel check above
    // keeps the divisor away from zero.
    const float t = (FindBody(collider.body)->depth - origin.z) / unit.z;
    if (t < 0.0f || t > distance) continue;
    const Vector3 p = origin + unit * t;
    if (ContainsPoint(collider, {p.x, p.y})) {
      // The normal stays at its default, as the ray meets the flat face of the shape and not one
      // of its edges.
      hits.push_back(RayHit2D{id, {p.x, p.y}, {}, std::isinf(distance) ? 0.0f : t / distance, t});
    }
  }
  std::sort(hits.begin(), hits.end(), ByDistanceThenId);
  return hits;
}

}  // namespace engine::physics
