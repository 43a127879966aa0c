/*
 * Runs a world: its clock, frame phases, component passes, template instantiation, delayed calls
 * and destruction. Step makes the world current, advances time and then drives hooks, fixed steps,
 * passes, routines and invokes in a fixed order, leaving scene operations and the release of
 * destroyed objects to the end. Callbacks may add, remove or destroy things while a list is being
 * walked, so removal mostly sets a flag or clears a slot and the lists are compacted later. The
 * current world is a global that Scope swaps together with the default services.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <tuple>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/data/random.h"
#include "platform/engine/frame_guard.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/templates.h"

namespace engine {

namespace {
// A plain global, not one per thread. The first world constructed while it is null takes it.
World* gCurrent = nullptr;
// A frame never runs more fixed steps than this; a long stall drops the rest instead of spiralling.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

std::shared_ptr<Dispatcher> CurrentDispatcher() { return World::Current().dispatcherPtr(); }

World::World(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)),
      dispatcher_(std::make_shared<Dispatcher>()),
      scenes_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<Templates>()) {
  // Both start at the present reading, so the first frame measures time from construction rather
  // than from the clock's zero.
  lastClock_ = startClock_ = clock_->Now();
  if (!gCurrent) gCurrent = this;
}

World::~World() {
  World* previous = gCurrent;
  gCurrent = this;  // teardown callbacks may read statics and services of this world
  const WorldServices restore = ApplyServices();
  tearingDown_ = true;
  // Scenes go first, while routines, invokes and locals still exist for teardown callbacks to use.
  // Objects buried by the unload are released further down, before the services are put back.
  scenes_->UnloadAll();
  for (auto& r : routines_) Kill(r);
  routines_.clear();
  invokes_.clear();
  ReleaseBuried();
  locals_.clear();
  RestoreServices(restore);
  // If this world was current, none is afterwards, and Current() throws until another world takes
  // the place.
  gCurrent = previous == this ? nullptr : previous;
}

World& World::Current() {
  if (!gCurrent) throw std::logic_error("no current world");
  return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

void World::MakeCurrent() {
  gCurrent = this;
  // The displaced services are dropped here; unlike Scope, this switch is not undone.
  ApplyServices();
}

void World::UseServices(WorldServices services) {
  services_ = std::move(services);
  // A world that is not current keeps the services for its next MakeCurrent or Scope.
  if (gCurrent == this) ApplyServices();
}

WorldServices World::ApplyServices() const {
  // Collects what each swap displaced. Services this world does not set stay empty here, which
  // tells RestoreServices to leave them alone.
  WorldServices replaced;
  if (services_.files) replaced.files = FileSystem::SetDefault(services_.files);
  if (services_.preferences) replaced.preferences = Preferences::SetDefault(services_.preferences);
  if (services_.random) replaced.random = Random::SetShared(services_.random);
  return replaced;
}

void World::RestoreServices(const WorldServices& previous) {
  if (previous.files) FileSystem::SetDefault(previous.files);
  if (previous.preferences) Preferences::SetDefault(previous.preferences);
  if (previous.random) Random::SetShared(previous.random);
}

// Scopes nest: each remembers the world and services it displaced, so they must end in reverse
// order of creation.
World::Scope::Scope(World& world) : previous_(gCurrent), restore_(world.ApplyServices()) { gCurrent = &world; }
World::Scope::~Scope() {
  RestoreServices(restore_);
  gCurrent = previous_;
}

Scene* World::creationScene() const {
  if (creationScene_) return creationScene_;
  Scene* active = scenes_->GetActiveScene();
  // Asking for the creation scene can therefore create one, when no scene is active.
  return active ? active : scenes_->CreateScene("Untitled");
}

// ---- Frame ---------------------------------------------------------------------------------------

void World::Step() {
  // Hooks, passes and callbacks of the frame read this world through the statics; the previous one
  // returns when Step ends.
  Scope scope(*this);
  AdvanceTime();
  RunHooks(FramePhase::Input);
  dispatcher_->Pump();
  RunHooks(FramePhase::PreFixed);
  RunFixedSteps();
  RunHooks(FramePhase::PostFixed);
  // Start precedes Update, so a component started here gets its first Update in the same frame.
  // Fixed steps have already run, so its first FixedUpdate comes in a later frame at the earliest.
  RunPass(ComponentPass::Start, &World::CallStart);
  RunPass(ComponentPass::Update, &World::CallUpdate);
  RunHooks(FramePhase::Update);
  ResumeRoutines(false);
  RunInvokes();
  RunPass(ComponentPass::LateUpdate, &World::CallLateUpdate);
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  ResumeRoutines(true);
  RunHooks(FramePhase::EndOfFrame);
  scenes_->ProcessOperations();
  RunDeferredDestroys();
  // Comes last, since scene operations and deferred destroys may bury objects, and compaction must
  // not renumber slots under a running pass.
  ReleaseBuried();
}

void World::AdvanceTime() {
  const double now = clock_->Now();
  // A clock that steps backwards gives a frame of zero length, not a negative one.
  const double elapsed = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  // With the default maximum, a 2 s stall counts as 1/3 s; at time scale 0.5 deltaTime is then
  // about 0.167. Only realtime_ takes in the full 2 s.
  const float unscaled = static_cast<float>(std::min<double>(elapsed, time_.maximumDeltaTime_));
  time_.unscaledDeltaTime_ = unscaled;
  time_.deltaTime_ = unscaled * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += unscaled;
  time_.realtime_ = now - startClock_;
  ++time_.frameCount_;
}

void World::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime_;
  // Read once, so a change of the fixed step made inside a step takes effect next frame.
  const double step = time_.fixedDeltaTime_;
  int steps = 0;
  // A small tolerance keeps float frame times (1/60 summed) from skipping a due step.
  while (fixedAccumulator_ + 1e-7 >= step) {
    // At the default lengths a 1/3 s frame owes 20 steps: 8 run and the backlog is zeroed. If no
    // further step is due after the eighth, the remainder is kept.
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;
      break;
    }
    time_.inFixedStep_ = true;
    time_.fixedTime_ += step;
    RunHooks(FramePhase::Fixed);
    RunPass(ComponentPass::FixedUpdate, &World::CallFixedUpdate);
    time_.inFixedStep_ = false;
    fixedAccumulator_ -= step;
    ++steps;
  }
}

FrameHookId World::AddFrameHook(FramePhase phase, int order, std::function<void()> hook) {
  Hook h{++nextHookId_, phase, order, std::make_shared<HookCall>(HookCall{std::move(hook)})};
  // Sorted by phase, order and id. Ids grow, so hooks of equal phase and order run in the order
  // they were added.
  auto at = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return std::tie(a.phase, a.order, a.id) < std::tie(b.phase, b.order, b.id);
  });
  hooks_.insert(at, std::move(h));
  return nextHookId_;
}

void World::RemoveFrameHook(FrameHookId id) {
  // Only flags the hook. RunHooks checks the flag again just before each call, so a hook removed
  // by an earlier one in the same phase does not run.
  for (auto& h : hooks_)
    if (h.id == id) h.call->removed = true;
}

void World::SetApplicationFocus(bool focused) {
  if (focused == applicationFocused_) return;
  // Stored before the event fires, so listeners that query the world see the new state; setting
  // the same value again fires nothing.
  applicationFocused_ = focused;
  applicationFocusChanged.Invoke(focused);
}

void World::SetApplicationPaused(bool paused) {
  if (paused == applicationIsPaused_) return;
  applicationIsPaused_ = paused;
  applicationPaused.Invoke(paused);
}

void World::RunHooks(FramePhase phase) {
  // List the due hooks first: a hook may add or remove hooks. The list's memory is kept for the
  // next phase (a phase run from inside a hook makes its own).
  std::vector<std::shared_ptr<HookCall>> due = std::move(dueHooks_);
  due.clear();
  for (const auto& h : hooks_)
    if (h.phase == phase && !h.call->removed) due.push_back(h.call);
  for (const auto& call : due)
    if (!call->removed) RunGuarded(call->run, [] { return std::string("a frame hook"); });
  // Safe for an enclosing RunHooks, which walks its own list of shared calls and not hooks_.
  std::erase_if(hooks_, [](const Hook& h) { return h.call->removed; });
  due.clear();
  dueHooks_ = std::move(due);
}

void World::PassList::SetEnabled(size_t slot, bool value) {
  // One bit per slot: slot 70 is bit 6 of word 1.
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (value) enabled[slot / 64] |= bit;
  else enabled[slot / 64] &= ~bit;
}

size_t World::PassList::NextEnabled(size_t from, size_t end) const {
  for (size_t word = from / 64; word * 64 < end; ++word) {
    uint64_t bits = enabled[word];
    // Masks off slots before from. With slots 3 and 70 enabled, a search from 4 finds word 0 empty
    // after the mask and returns 1 * 64 + 6 = 70.
    if (word == from / 64) bits &= ~uint64_t{0} << (from % 64);
    if (bits) return std::min(end, word * 64 + static_cast<size_t>(std::countr_zero(bits)));
  }
  return end;
}

void World::RegisterComponent(Component& component) {
  for (size_t p = 0; p < passes_.size(); ++p) {
    PassList& list = passes_[p];
    const size_t slot = list.entries.size();
    component.passSlots_[p] = static_cast<uint32_t>(slot);
    list.entries.push_back(&component);
    // Adds a word when the entries outgrow the bits, as for the 65th entry; SetEnabled needs the
    // word to exist.
    if (list.enabled.size() * 64 < list.entries.size()) list.enabled.push_back(0);
    list.SetEnabled(slot, component.enableCalled_);
    ++list.live;
  }
  NoteHierarchyChange();
}

void World::NoteEnableCalled(Component& component) {
  for (size_t p = 0; p < passes_.size(); ++p) {
    const uint32_t slot = component.passSlots_[p];
    PassList& list = passes_[p];
    // The slot may have been given up, as Start's is once it has run, so it is used only if it
    // still holds this component.
    if (slot != Component::kNoSlot && slot < list.entries.size() && list.entries[slot] == &component)
      list.SetEnabled(slot, component.enableCalled_);
  }
}

void World::LeavePass(Component& component, ComponentPass pass) {
  const size_t p = static_cast<size_t>(pass);
  const uint32_t slot = component.passSlots_[p];
  PassList& list = passes_[p];
  if (slot == Component::kNoSlot || slot >= list.entries.size() || list.entries[slot] != &component) return;
  list.entries[slot] = nullptr;  // a running pass may be past or before it: never erase mid-pass
  list.SetEnabled(slot, false);
  --list.live;
  component.passSlots_[p] = Component::kNoSlot;
}

void World::UnregisterComponent(Component& component) {
  for (size_t p = 0; p < passes_.size(); ++p) LeavePass(component, static_cast<ComponentPass>(p));
  NoteHierarchyChange();
}

void World::RunPass(ComponentPass pass, void (World::*call)(Component&)) {
  const PassList& list = passes_[static_cast<size_t>(pass)];
  const std::vector<Component*>& entries = list.entries;
  const size_t count = entries.size();  // components added during the pass wait a frame
  // Bits are read afresh at each advance, so a component disabled mid-pass is skipped and one
  // enabled further along is still reached.
  for (size_t i = list.NextEnabled(0, count); i < count && i < entries.size(); i = list.NextEnabled(i + 1, count)) {
    Component* c = entries[i];
    if (c && c->isActiveAndEnabled()) RunGuarded([&] { (this->*call)(*c); }, [c] { return DescribeSource(*c); });
  }
}

void World::CompactPasses() {
  for (size_t p = 0; p < passes_.size(); ++p) {
    PassList& list = passes_[p];
    // Small lists, and those at least half live, are left alone: 100 entries with 50 live stay,
    // with 49 they are packed. Survivors keep their relative order, but their slots and bits must
    // be rewritten to match.
    if (list.entries.size() <= 64 || list.live * 2 >= list.entries.size()) continue;
    std::erase(list.entries, nullptr);
    list.enabled.assign((list.entries.size() + 63) / 64, 0);
    for (size_t i = 0; i < list.entries.size(); ++i) {
      list.entries[i]->passSlots_[p] = static_cast<uint32_t>(i);
      list.SetEnabled(i, list.entries[i]->enableCalled_);
    }
  }
}

void World::CallStart(Component& c) {
  if (c.started_) return;
  // Marked and taken out of the pass before the call, so a Start that throws is not run again.
  c.started_ = true;
  LeavePass(c, ComponentPass::Start);
  c.Start();
}
void World::CallUpdate(Component& c) {
  // Skips a component that was enabled after this frame's Start pass; it waits for the next one.
  if (c.started_) c.Update();
}
void World::CallLateUpdate(Component& c) {
  if (c.started_) c.LateUpdate();
}
void World::CallFixedUpdate(Component& c) {
  if (c.started_) c.FixedUpdate();
}

// ---- Instantiation ---------------------------------------------------------------------------------

GameObject* World::Instantiate(const Template& source, Transform* parent) {
  return Instantiate(source, parent, Vector3::Zero(), Quaternion::Identity(), false);
}

GameObject* World::Instantiate(const Template& source, Transform* parent, const Vector3& position,
                               const Quaternion& rotation, bool worldSpace) {
  Scope scope(*this);
  SuspendWake();
  GameObject* root = nullptr;
  try {
    std::string name = source.name.empty() ? "GameObject" : source.name;
    root = source.rootTransform ? GameObject::CreateWith(std::move(name), parent, source.rootTransform())
                                : GameObject::Create(std::move(name), parent);
    // Placement is set before the builder runs, so a builder that moves the root has the last
    // word.
    if (worldSpace) {
      root->transform().SetPosition(position);
      root->transform().SetRotation(rotation);
    } else {
      root->transform().SetLocalPosition(position);
      root->transform().SetLocalRotation(rotation);
    }
    if (source.build) source.build(*root);
  } catch (...) {
    // Without this, a throwing builder would leave waking suspended for the world.
    ResumeWake();
    throw;
  }
  ResumeWake();
  Ref<GameObject> live(root);
  // If waking is still suspended, as inside another template's builder, activation is left to
  // whoever suspended it.
  if (live && !wakeSuspended()) Lifecycle::Activate(*root);
  // Read through the Ref, not root, because wake callbacks may destroy the new copy.
  return live.Get();
}

void World::ForEachLoadedScene(const std::function<void(Scene&)>& visit) const {
  for (Scene* s : scenes_->loadedScenes()) visit(*s);
  Scene* persistent = scenes_->existingPersistentScene();
  if (persistent) visit(*persistent);
}

namespace {
GameObject* FindTagged(GameObject& object, const std::string& tag) {
  // An inactive object hides its whole subtree. Otherwise the search is depth first, an object
  // before its children.
  if (!object.IsAlive() || !object.activeInHierarchy()) return nullptr;
  if (object.CompareTag(tag)) return &object;
  for (const auto& child : object.children())
    if (GameObject* found = FindTagged(*child, tag)) return found;
  return nullptr;
}
}  // namespace

GameObject* World::FindGameObjectWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  ForEachLoadedScene([&](Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
      if (!found) found = FindTagged(*root, tag);
  });
  return found;
}

// ---- Destruction -------------------------------------------------------------------------------------

void World::Bury(std::unique_ptr<Object> object) { buried_.push_back(std::move(object)); }

void World::DeferDestroy(Object& object, float delaySeconds) {
  // A delay of zero or less becomes -1, due at the next sweep. Positive delays run on scaled time,
  // so a time scale of 0 holds them back.
  const double due = delaySeconds > 0.0f ? time_.time_ + delaySeconds : -1.0;
  pendingDestroys_.push_back(PendingDestroy{object.AliveToken(), &object, due});
}

void World::RunDeferredDestroys() {
  // Indexed, since destroying may append entries; those already due are handled in this same
  // sweep.
  for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
    PendingDestroy& p = pendingDestroys_[i];
    if (!*p.alive) continue;
    if (p.due < 0.0 || time_.time_ >= p.due) {
      // Written before the call, because an append during it may reallocate the vector and leave p
      // dangling.
      p.due = -2.0;  // done marker
      Object::DestroyImmediate(p.object);
    }
  }
  std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !*p.alive || p.due == -2.0; });
}

void World::ReleaseBuried() {
  // Releasing may run destructors that bury more; loop until settled.
  while (!buried_.empty()) {
    auto batch = std::move(buried_);
    buried_.clear();
    batch.clear();
  }
  CompactPasses();
}

// ---- Delayed calls -----------------------------------------------------------------------------------

void World::ScheduleInvoke(Component& host, const std::string& name, float delay, float repeat, std::function<void()> call) {
  // A dead host schedules nothing; below, a negative delay counts as zero.
  if (!host.IsAlive()) return;
  auto inv = std::make_shared<Invocation>();
  inv->host = &host;
  inv->hostAlive = host.AliveToken();
  inv->name = name;
  inv->due = time_.time_ + std::max(0.0f, delay);
  inv->repeat = repeat;
  inv->scheduledFrame = time_.frameCount_;
  inv->call = std::move(call);
  invokes_.push_back(std::move(inv));
}

void World::CancelInvokes(const Component& host, const std::string* name) {
  for (auto& inv : invokes_)
    if (inv->host == &host && (!name || inv->name == *name)) inv->cancelled = true;
}

bool World::HasInvokes(const Component& host, const std::string* name) const {
  for (const auto& inv : invokes_)
    if (!inv->cancelled && *inv->hostAlive && inv->host == &host && (!name || inv->name == *name)) return true;
  return false;
}

void World::RunInvokes() {
  // A copy, because calls may schedule more; those wait for a later frame.
  auto due = invokes_;
  for (auto& inv : due) {
    if (inv->cancelled || !*inv->hostAlive) continue;
    if (inv->scheduledFrame >= time_.frameCount_ || time_.time_ < inv->due) continue;
    if (inv->repeat > 0.0f) {
      // Fires at most once per frame and keeps its rhythm: due at 1.0 with repeat 0.1, a frame at
      // 1.35 fires once and the missed calls follow one per frame.
      inv->due += inv->repeat;
      inv->scheduledFrame = time_.frameCount_;
    } else {
      // Spent before it runs, so HasInvokes no longer reports it from inside its own call.
      inv->cancelled = true;
    }
    RunGuarded(inv->call, [&] {
      return "delayed call '" + inv->name + "' of " + (*inv->hostAlive ? DescribeSource(*inv->host) : "a destroyed component");
    });
  }
  std::erase_if(invokes_, [](const std::shared_ptr<Invocation>& inv) { return inv->cancelled || !*inv->hostAlive; });
}

}  // namespace engine
