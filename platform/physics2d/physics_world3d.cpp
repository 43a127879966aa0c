/*
 * Keeps sphere and box colliders in a map by id and answers casts, overlaps and trigger contacts
 * by testing them one after another, with no broad phase. Place turns a stored definition into a
 * world-space sphere or oriented box at the moment of the test, so the pose and shape setters only
 * store values and the next query sees them. Ray and sphere casts both go through SphereCastAll,
 * which picks the test and sorts the hits. Step gathers the overlapping group pairs and hands them
 * to the contact tracker; destroying or disabling a collider goes through the same tracker and
 * listener without waiting for Step.
 */
#include "platform/physics2d/physics_world3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

// Below this a direction component counts as parallel to the slab, which keeps RaySlab from
// dividing by zero.
constexpr float kParallel = 1e-8f;
// Groups of colliders that asked for a group of their own live above every object number.
constexpr std::uint64_t kOwnGroupBit = std::uint64_t{1} << 63;
// Each ternary step keeps two thirds of the interval and each bisection step half, so 60 steps
// shrink even a range of 1e5 units to about 3e-6, and float precision becomes the limit.
constexpr int kSearchIterations = 60;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A shape placed in the world: a sphere, or an oriented box with half extents.
struct Placed {
  bool isSphere;
  Vector3 center;
  // Zero for a box, just as half is zero for a sphere; isSphere tells which of the two to read.
  float radius;
  Quaternion rotation;
  Vector3 half;
};

// The shape's own centre is scaled and then rotated before the position is added, so an offset
// collider follows its owner's scale and rotation. A sphere stays round by taking the largest axis
// of the scale: radius 0.5 under scale (1, -3, 2) becomes 1.5. A box scales per axis: size (2, 4,
// 6) under (1, -1, 0.5) gets half extents (1, 2, 1.5).
Placed Place(const Collider3DDef& def) {
  const Pose3D& pose = def.pose;
  if (const auto* sphere = std::get_if<SphereShape3D>(&def.shape)) {
    return {true, pose.position + pose.rotation * Vector3::Scale(sphere->center, pose.scale),
            std::fabs(sphere->radius) * MaxAbs(pose.scale), pose.rotation, {}};
  }
  const auto& box = std::get<BoxShape3D>(def.shape);
  // The absolute values keep half extents non-negative under a mirrored scale; std::clamp in
  // ClosestPoint needs its lower bound not above its upper one.
  return {false, pose.position + pose.rotation * Vector3::Scale(box.center, pose.scale), 0.0f, pose.rotation,
          Vector3::Scale(Abs(box.size), Abs(pose.scale)) * 0.5f};
}

Vector3 ToLocal(const Placed& s, Vector3 p) { return Quaternion::Inverse(s.rotation) * (p - s.center); }
Vector3 ToWorldDirection(const Placed& s, Vector3 d) { return s.rotation * d; }

// Nearest point of the shape to p (p itself when inside).
Vector3 ClosestPoint(const Placed& s, Vector3 p) {
  if (s.isSphere) {
    const Vector3 offset = p - s.center;
    if (offset.SqrMagnitude() <= s.radius * s.radius) return p;
    return s.center + offset.Normalized() * s.radius;
  }
  const Vector3 local = ToLocal(s, p);
  const Vector3 clamped{std::clamp(local.x, -s.half.x, s.half.x), std::clamp(local.y, -s.half.y, s.half.y),
                        std::clamp(local.z, -s.half.z, s.half.z)};
  return s.center + s.rotation * clamped;
}

// Zero anywhere inside the shape, so it tells outside from inside but not how deep a point lies.
float DistanceTo(const Placed& s, Vector3 p) { return (p - ClosestPoint(s, p)).Magnitude(); }

// Entry distance of a ray into a sphere, or none (also when it starts inside).
std::optional<float> RaySphere(Vector3 origin, Vector3 unit, Vector3 center, float radius) {
  const Vector3 m = origin - center;
  const float c = Vector3::Dot(m, m) - radius * radius;
  // c is the squared distance to the centre minus the squared radius, so zero or less means the
  // start is on or in the sphere.
  if (c <= 0.0f) return std::nullopt;
  const float b = Vector3::Dot(m, unit);
  const float discriminant = b * b - c;
  if (b > 0.0f || discriminant < 0.0f) return std::nullopt;
  // The smaller root is the entry point. From (0, 0, -5) along +z at a sphere of radius 1 around
  // the origin, c is 24, b is -5 and the discriminant 1, which gives 4.
  return -b - std::sqrt(discriminant);
}

// Entry and exit distances of a ray through a box of half extents half (grown by pad) in
// the box's own frame; none when it misses.
std::optional<std::pair<float, float>> RaySlab(Vector3 origin, Vector3 unit, Vector3 half, float pad, int* axis) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {unit.x, unit.y, unit.z};
  const float h[3] = {half.x + pad, half.y + pad, half.z + pad};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) {
      // A ray parallel to this pair of faces either runs between them for its whole length or
      // misses the box.
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The box is entered when the last of the three slabs is entered, and that slab's axis is the
    // face that was hit. With half extent 1, a start at x = -3 and direction +x, the x slab spans
    // 2 to 4.
    if (t1 > enter) {
      enter = t1;
      if (axis) *axis = i;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  // The span belongs to the whole line, so either end can be negative; callers reject what lies
  // behind the start.
  return std::make_pair(enter, leave);
}

std::optional<RayHit3D> CastRay(const Placed& s, Vector3 origin, Vector3 unit) {
  if (s.isSphere) {
    const auto t = RaySphere(origin, unit, s.center, s.radius);
    if (!t) return std::nullopt;
    const Vector3 point = origin + unit * *t;
    return RayHit3D{kNoId, point, (point - s.center).Normalized(), *t};
  }
  int axis = 0;
  const Vector3 localOrigin = ToLocal(s, origin);
  // The direction is rotated but not scaled, so distances found in the box's frame also hold in
  // the world.
  const Vector3 localUnit = Quaternion::Inverse(s.rotation) * unit;
  const auto span = RaySlab(localOrigin, localUnit, s.half, 0.0f, &axis);
  if (!span || span->first <= 0.0f) return std::nullopt;  // missed, behind, or starting inside
  Vector3 normal;
  // The normal faces against the travel: a ray moving along +x enters through the -x face and gets
  // (-1, 0, 0).
  const float component = axis == 0 ? localUnit.x : axis == 1 ? localUnit.y : localUnit.z;
  (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = component > 0.0f ? -1.0f : 1.0f;
  return RayHit3D{kNoId, origin + unit * span->first, ToWorldDirection(s, normal), span->first};
}

// First contact of a moving sphere. The distance from the sweep's centre to a convex shape is
// convex along the sweep, so a ternary search finds the closest approach and a bisection the
// first touch before it; the grown-box slab bounds the search.
std::optional<RayHit3D> CastSphere(const Placed& s, Vector3 origin, float radius, Vector3 unit, float maxDistance) {
  // Besides skipping shapes already touched, this means the gap starts out positive, so a first
  // touch found later is a real entry.
  if (DistanceTo(s, origin) <= radius) return std::nullopt;
  if (s.isSphere) {
    // A sphere moving towards a sphere is a ray towards one whose radius is the sum of both. The
    // distance is the travel of the moving centre, while the reported point lies on the collider's
    // surface.
    const auto t = RaySphere(origin, unit, s.center, s.radius + radius);
    if (!t || *t > maxDistance) return std::nullopt;
    const Vector3 center = origin + unit * *t;
    const Vector3 normal = (center - s.center).Normalized();
    return RayHit3D{kNoId, s.center + normal * s.radius, normal, *t};
  }
  // The grown box contains each centre position where the sphere can touch, but its corners are
  // too generous. With half extents 1 and radius 1, a centre at (1.9, 1.9, 0) is inside it yet
  // about 1.27 from the box, hence the search below.
  const auto span = RaySlab(ToLocal(s, origin), Quaternion::Inverse(s.rotation) * unit, s.half, radius, nullptr);
  if (!span || span->second < 0.0f) return std::nullopt;
  float low = std::max(0.0f, span->first);
  float high = std::min(span->second, maxDistance);
  if (low > high) return std::nullopt;
  auto gap = [&](float t) { return DistanceTo(s, origin + unit * t) - radius; };
  float a = low, b = high;
  for (int i = 0; i < kSearchIterations; ++i) {
    const float m1 = a + (b - a) / 3.0f;
    const float m2 = b - (b - a) / 3.0f;
    if (gap(m1) < gap(m2)) b = m2;
    else a = m1;
  }
  const float closest = (a + b) * 0.5f;
  // The small tolerance lets a grazing pass count as a touch despite rounding in the search.
  if (gap(closest) > 1e-4f) return std::nullopt;
  high = closest;
  for (int i = 0; i < kSearchIterations; ++i) {
    const float mid = (low + high) * 0.5f;
    // low stays on the side before the touch and high on the touching side, so high is the
    // distance to report.
    if (gap(mid) > 0.0f) low = mid;
    else high = mid;
  }
  const Vector3 center = origin + unit * high;
  const Vector3 point = ClosestPoint(s, center);
  return RayHit3D{kNoId, point, (center - point).Normalized(), high};
}

// The three unit axes of a box and its extent along each.
void BoxAxes(const Placed& box, Vector3 axes[3], float half[3]) {
  axes[0] = box.rotation * Vector3::Right();
  axes[1] = box.rotation * Vector3::Up();
  axes[2] = box.rotation * Vector3::Forward();
  half[0] = box.half.x;
  half[1] = box.half.y;
  half[2] = box.half.z;
}

// Separating-axis test of two oriented boxes: the face normals of both and their cross
// products are the only axes that can separate them.
bool BoxesOverlap(const Placed& a, const Placed& b) {
  Vector3 axesA[3], axesB[3];
  float halfA[3], halfB[3];
  BoxAxes(a, axesA, halfA);
  BoxAxes(b, axesB, halfB);
  const Vector3 between = b.center - a.center;
  auto separates = [&](Vector3 axis) {
    if (axis.SqrMagnitude() < 1e-10f) return false;  // parallel edges: covered by the faces
    float reachA = 0.0f, reachB = 0.0f;
    for (int i = 0; i < 3; ++i) {
      // The box's half-length projected on the axis. The cross products need no normalizing,
      // because the reaches and the centre distance grow by the same factor.
      reachA += halfA[i] * std::fabs(Vector3::Dot(axesA[i], axis));
      reachB += halfB[i] * std::fabs(Vector3::Dot(axesB[i], axis));
    }
    // Strictly greater, so boxes that only touch still overlap: unit boxes one apart along x
    // compare 1 with 0.5 + 0.5.
    return std::fabs(Vector3::Dot(between, axis)) > reachA + reachB;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(axesA[i]) || separates(axesB[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separates(Vector3::Cross(axesA[i], axesB[j]))) return false;
    }
  }
  return true;
}

bool ShapesOverlap(const Placed& a, const Placed& b) {
  if (a.isSphere && b.isSphere) return (a.center - b.center).Magnitude() <= a.radius + b.radius;
  if (a.isSphere) return DistanceTo(b, a.center) <= a.radius;
  if (b.isSphere) return DistanceTo(a, b.center) <= b.radius;
  return BoxesOverlap(a, b);
}

// The id breaks ties, because std::sort does not keep the order of equal elements and the result
// should not vary.
bool ByDistanceThenId(const RayHit3D& a, const RayHit3D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider < b.collider;
}

}  // namespace

ColliderId PhysicsWorld3D::CreateCollider(const Collider3DDef& def) {
  const ColliderId id = nextId_++;
  // Collider 5 without a group gets 2^63 + 5, so ungrouped colliders never share contacts with one
  // another.
  colliders_[id] = Collider{def, def.group != 0 ? def.group : (kOwnGroupBit | id)};
  return id;
}

void PhysicsWorld3D::DestroyCollider(ColliderId id) {
  if (!Find(id)) return;
  // Contacts end while the collider is still in the map, so a listener can look it up. Erasing by
  // id rather than by iterator stays valid if the listener has already destroyed it.
  contacts_.EndContactsOf(id, listener_);
  colliders_.erase(id);
}

bool PhysicsWorld3D::HasCollider(ColliderId id) const { return Find(id) != nullptr; }

const PhysicsWorld3D::Collider* PhysicsWorld3D::Find(ColliderId id) const {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : &it->second;
}

PhysicsWorld3D::Collider* PhysicsWorld3D::Find(ColliderId id) {
  auto it = colliders_.find(id);
  return it == colliders_.end() ? nullptr : &it->second;
}

void PhysicsWorld3D::SetColliderPose(ColliderId id, const Pose3D& pose) {
  if (Collider* c = Find(id)) c->def.pose = pose;
}

void PhysicsWorld3D::SetColliderShape(ColliderId id, const ShapeDesc3D& shape) {
  if (Collider* c = Find(id)) c->def.shape = shape;
}

void PhysicsWorld3D::SetColliderEnabled(ColliderId id, bool enabled) {
  Collider* c = Find(id);
  if (!c || c->def.enabled == enabled) return;
  // The flag changes before the contacts end, so a listener that queries the world no longer finds
  // this collider.
  c->def.enabled = enabled;
  if (!enabled) contacts_.EndContactsOf(id, listener_);
}

void PhysicsWorld3D::SetColliderLayer(ColliderId id, int layer) {
  if (Collider* c = Find(id)) c->def.layer = layer;
}

// Takes effect on contacts at the next Step; nothing is reported here.
void PhysicsWorld3D::SetColliderTrigger(ColliderId id, bool isTrigger) {
  if (Collider* c = Find(id)) c->def.isTrigger = isTrigger;
}

bool PhysicsWorld3D::Passes(const Collider& collider, const QueryFilter& filter) const {
  if (!collider.def.enabled) return false;
  if (collider.def.isTrigger && !filter.hitTriggers) return false;
  return (MaskOfLayer(collider.def.layer) & filter.layers) != 0;
}

std::vector<RayHit3D> PhysicsWorld3D::RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                                 QueryFilter filter) const {
  return SphereCastAll(origin, 0.0f, direction, distance, filter);
}

std::optional<RayHit3D> PhysicsWorld3D::Raycast(Vector3 origin, Vector3 direction, float distance,
                                                QueryFilter filter) const {
  std::vector<RayHit3D> hits = RaycastAll(origin, direction, distance, filter);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RayHit3D> PhysicsWorld3D::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                                    QueryFilter filter) const {
  const Vector3 unit = direction.Normalized();
  // Only NaN is refused for the distance, since infinity is allowed and gets cut to the reach
  // below.
  if (!Finite(origin) || !Finite(direction) || unit.SqrMagnitude() == 0.0f || std::isnan(distance) ||
      distance < 0.0f || !std::isfinite(radius) || radius < 0.0f) {
    return {};
  }
  const float reach = std::min(distance, PhysicsWorld2D::kMaxRayDistance);
  std::vector<RayHit3D> hits;
  for (const auto& [id, collider] : colliders_) {
    if (!Passes(collider, filter)) continue;
    const Placed shape = Place(collider.def);
    std::optional<RayHit3D> hit =
        radius > 0.0f ? CastSphere(shape, origin, radius, unit, reach) : CastRay(shape, origin, unit);
    // CastRay knows no maximum distance, so the limit is applied here.
    if (!hit || hit->distance > reach) continue;
    hit->collider = id;
    hits.push_back(*hit);
  }
  std::sort(hits.begin(), hits.end(), ByDistanceThenId);
  return hits;
}

std::vector<ColliderId> PhysicsWorld3D::OverlapSphere(Vector3 center, float radius, QueryFilter filter) const {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return {};
  std::vector<ColliderId> found;
  for (const auto& [id, collider] : colliders_) {
    if (Passes(collider, filter) && DistanceTo(Place(collider.def), center) <= radius) found.push_back(id);
  }
  return found;
}

// Pure geometry: layers, groups and trigger flags play no part.
bool PhysicsWorld3D::Overlap(ColliderId a, ColliderId b) const {
  const Collider* first = Find(a);
  const Collider* second = Find(b);
  if (!first || !second || !first->def.enabled || !second->def.enabled) return false;
  return ShapesOverlap(Place(first->def), Place(second->def));
}

void PhysicsWorld3D::Step() {
  ContactTracker::ContactMap found;
  for (auto a = colliders_.begin(); a != colliders_.end(); ++a) {
    if (!a->second.def.enabled) continue;
    const Placed shapeA = Place(a->second.def);
    // Starting after a visits each pair once, so four colliders make six pairs at most. The cost
    // grows with the square of the collider count.
    for (auto b = std::next(a); b != colliders_.end(); ++b) {
      const Collider& other = b->second;
      if (!other.def.enabled || other.group == a->second.group) continue;
      if (!a->second.def.isTrigger && !other.def.isTrigger) continue;
      if (ShapesOverlap(shapeA, Place(other.def))) ContactTracker::Add(found, a->second.group, a->first, other.group, b->first);
    }
  }
  // Listeners are handed over only after the loops, so one that creates or destroys colliders
  // cannot upset the iteration. The callback lets the tracker ask whether an id still exists.
  contacts_.Update(std::move(found), listener_, [this](ColliderId id) { return HasCollider(id); });
}

std::uint64_t PhysicsWorld3D::ColliderGroup(ColliderId id) const {
  const Collider* collider = Find(id);
  return collider ? collider->group : 0;
}

bool PhysicsWorld3D::AreTouching(ColliderId a, ColliderId b) const {
  const Collider* first = Find(a);
  const Collider* second = Find(b);
  return first && second && contacts_.AreTouching(first->group, second->group);
}

}  // namespace engine::physics
