#pragma once
// OrvanHitbox: turns trigger contacts (2D or 3D, whichever collider its object carries) with
// colliders tagged tagToLookFor into enter, stay and exit events carrying the hit box's id.
//
// isColliding holds while at least one tagged collider is inside: the hit box keeps the list of
// those inside, so one leaving does not hide another that stays. Disabling empties the list (the
// stay reports of a later enable fill it again).
//
// HitBoxEventBase reacts to its own enter and exit events, each with its own re-trigger block
// of delayBeforeNextTrigger seconds; triggerEnter and triggerExit are read at every contact,
// so switching one off takes effect at once. Its subclasses choose the reaction.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collider3d.h"
#include "platform/physics2d/trigger_handler2d.h"
#include "platform/physics2d/trigger_handler3d.h"
#include "platform/render/particle_system.h"

namespace orvan {

using HitBoxCollider2DCallback = engine::Event<engine::Transform&, engine::Transform&, const std::string&>;

class OrvanHitbox : public engine::Component,
                    public engine::physics::ITriggerHandler2D,
                    public engine::physics::ITriggerHandler3D {
 public:
  void Init() {}
  void Init(std::string id) { hitBoxID = std::move(id); }
  // The enabled state of the hit box's collider.
  bool active() const;
  void SetActive(bool value);
  bool isColliding() const { return !inside_.empty(); }

  std::string tagToLookFor;
  bool is2D = false;
  HitBoxCollider2DCallback onHBEnter;
  HitBoxCollider2DCallback onHBExit;
  HitBoxCollider2DCallback onHBStay;
  engine::Ref<engine::physics::Collider2D> collider2D;
  engine::Ref<engine::physics::Collider3D> collider;
  std::string hitBoxID;

  void OnTriggerEnter2D(engine::physics::Collider2D& other) override { Contact(other, Phase::Enter); }
  void OnTriggerStay2D(engine::physics::Collider2D& other) override { Contact(other, Phase::Stay); }
  void OnTriggerExit2D(engine::physics::Collider2D& other) override { Contact(other, Phase::Exit); }
  void OnTriggerEnter(engine::physics::Collider3D& other) override { Contact(other, Phase::Enter); }
  void OnTriggerStay(engine::physics::Collider3D& other) override { Contact(other, Phase::Stay); }
  void OnTriggerExit(engine::physics::Collider3D& other) override { Contact(other, Phase::Exit); }

 protected:
  void Awake() override;
  void OnDisable() override { inside_.clear(); }

 private:
  enum class Phase { Enter, Stay, Exit };
  void Contact(engine::Component& other, Phase phase);

  std::vector<const engine::Component*> inside_;
};

class HitBoxEventBase : public OrvanHitbox {
 public:
  virtual void OrvanHBEnter() = 0;
  virtual void OrvanHBExit() = 0;
  void AllowTriggerEnter() { canTriggerEnter = true; }
  void AllowTriggerExit() { canTriggerExit = true; }

  int delayBeforeNextTrigger = 0;  // whole seconds
  bool triggerEnter = true;
  bool triggerExit = false;
  bool canTriggerEnter = true;
  bool canTriggerExit = true;
  bool hasEntered = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Entered();
  void Exited();

  engine::SubscriptionId enterSubscription_ = 0;
  engine::SubscriptionId exitSubscription_ = 0;
};

class HitBoxAnimation : public HitBoxEventBase {
 public:
  void OrvanHBEnter() override;
  void OrvanHBExit() override { OrvanHBEnter(); }

  engine::Ref<engine::animation::Animator> anim;
  std::string animationTrigger;

 protected:
  void Start() override;
};

class HitBoxEvent : public HitBoxEventBase {
 public:
  using OrvanContactEvent = engine::Event<>;
  void OrvanHBEnter() override { onEnterEvent.Invoke(); }
  void OrvanHBExit() override { onExitEvent.Invoke(); }

  OrvanContactEvent onEnterEvent;
  OrvanContactEvent onExitEvent;
};

class HitBoxParticles : public HitBoxEventBase {
 public:
  void OrvanHBEnter() override;
  void OrvanHBExit() override { OrvanHBEnter(); }

  engine::Ref<engine::render::ParticleSystem> particles;
};

class HitBoxPooledParticle : public HitBoxEventBase {
 public:
  void OrvanHBEnter() override;
  void OrvanHBExit() override { OrvanHBEnter(); }

  std::string particleID;
  engine::Vector3 particleSpawnOffset;
};

enum class TriggerType { onEnter = 0, onExit = 1 };

}  // namespace orvan
