/*
 * Loads clips by key through an executor and hands them to callbacks from Pump. Load records a
 * waiter and an entry for the key and starts a job only when the entry has neither a clip nor a
 * running job; the job resolves the key and adds its result to the mutex-guarded finished list.
 * Pump takes that list, settles the entries and then notifies the waiters whose clip is there. The
 * entry and waiter maps have no lock, so Load, Release and Pump must stay on one thread.
 */
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/audio/wav_decoder.h"

namespace engine::audio {
namespace {

constexpr size_t kMaxKeyLength = 200;

// Keys may name sub-folders but never leave the clip folder.
bool IsSafeKey(const std::string& key) {
  // Two dots in a row fail the key even inside a name: "a..b" is refused as well as "../a".
  if (key.empty() || key.size() > kMaxKeyLength || key.front() == '/' || key.find("..") != std::string::npos) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/';
  });
}

}  // namespace

// State that load jobs write into; jobs keep it alive, so a job finishing late is harmless.
struct ClipLibrary::Shared {
  std::mutex mutex;
  std::vector<std::pair<std::string, ClipLoadResult>> finished;

  // The default worker.
  std::condition_variable wake;
  std::deque<ClipJob> jobs;
  bool stopping = false;
  std::thread worker;
};

ClipLoadResult ResolveClip(const SoundBank& bank, const std::string& wavFolder, const std::string& key) {
  if (!IsSafeKey(key)) return ClipLoadResult{nullptr, "bad clip key \"" + key + "\""};
  if (const ClipRecipe* recipe = bank.Find(key)) return ClipLoadResult{Synthesise(*recipe), {}};
  std::string path = wavFolder + "/" + key;
  // With folder "snd", both "ui/click" and "ui/click.wav" give "snd/ui/click.wav".
  if (!path.ends_with(".wav")) path += ".wav";
  std::error_code error;
  // An empty folder would turn the path into "/click.wav" at the file system root, so it counts as
  // not found. The error_code overload returns false on a failed lookup instead of throwing.
  if (wavFolder.empty() || !std::filesystem::is_regular_file(path, error))
    return ClipLoadResult{nullptr, "no clip for key \"" + key + "\""};
  WavResult wav = LoadWavFile(path, key);
  return ClipLoadResult{std::move(wav.clip), std::move(wav.error)};
}

ClipLibrary::ClipLibrary(SoundBank bank, std::string wavFolder, ClipExecutor executor)
    : bank_(std::make_shared<const SoundBank>(std::move(bank))),
      wavFolder_(std::move(wavFolder)),
      executor_(std::move(executor)),
      shared_(std::make_shared<Shared>()) {
  if (executor_) return;
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: a clip loads at once and is reported on the next update.
  executor_ = [](ClipJob job) { job(); };
  return;
#endif
  // The thread is stored inside Shared, so it borrows a plain pointer; the destructor joins it
  // before shared_ goes.
  Shared* shared = shared_.get();
  shared->worker = std::thread([shared] {
    std::unique_lock lock(shared->mutex);
    while (true) {
      shared->wake.wait(lock, [shared] { return shared->stopping || !shared->jobs.empty(); });
      // Stopping is checked before the queue, so jobs still waiting at shutdown are dropped rather
      // than run.
      if (shared->stopping) return;
      ClipJob job = std::move(shared->jobs.front());
      shared->jobs.pop_front();
      // The job locks this same mutex to store its result, so running it with the lock held would
      // deadlock.
      lock.unlock();
      job();
      lock.lock();
    }
  });
  executor_ = [shared](ClipJob job) {
    std::lock_guard lock(shared->mutex);
    shared->jobs.push_back(std::move(job));
    shared->wake.notify_one();
  };
}

ClipLibrary::~ClipLibrary() {
  if (!shared_->worker.joinable()) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake.notify_one();
  shared_->worker.join();
}

ClipHandle ClipLibrary::Load(const std::string& key, Callback done) {
  const uint64_t id = nextHandle_++;
  waiters_[id] = Waiter{key, std::move(done)};
  Entry& entry = entries_[key];
  entry.holders.push_back(id);
  if (!entry.clip && !entry.loading) {
    entry.loading = true;
    executor_([shared = shared_, bank = bank_, folder = wavFolder_, key] {
      ClipLoadResult result = ResolveClip(*bank, folder, key);
      std::lock_guard lock(shared->mutex);
      shared->finished.emplace_back(key, std::move(result));
    });
  }
  return ClipHandle{id};
}

void ClipLibrary::Release(ClipHandle handle) {
  auto waiter = waiters_.find(handle.id);
  if (waiter == waiters_.end()) return;
  auto entry = entries_.find(waiter->second.key);
  waiters_.erase(waiter);
  // While Finish reports a failure the entry is already gone, yet a callback may release another
  // waiter of the same key.
  if (entry == entries_.end()) return;
  std::erase(entry->second.holders, handle.id);
  if (entry->second.holders.empty()) entries_.erase(entry);
}

void ClipLibrary::Finish(const std::string& key, const ClipLoadResult& result) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return;  // every holder let go while it loaded
  entry->second.loading = false;
  if (result.clip) {
    entry->second.clip = result.clip;
    return;
  }
  // A failed load tells its waiters and forgets them, so the next load of the key tries again.
  const std::vector<uint64_t> holders = std::exchange(entry->second.holders, {});
  // The entry goes before the callbacks run, so a callback that loads the key again gets a fresh
  // entry and a new job.
  entries_.erase(entry);
  for (uint64_t id : holders) {
    auto waiter = waiters_.find(id);
    if (waiter == waiters_.end()) continue;
    Callback done = std::move(waiter->second.done);
    waiters_.erase(waiter);
    if (done) done(result);
  }
}

void ClipLibrary::Pump() {
  std::vector<std::pair<std::string, ClipLoadResult>> finished;
  {
    std::lock_guard lock(shared_->mutex);
    finished.swap(shared_->finished);
  }
  for (const auto& [key, result] : finished) Finish(key, result);

  // Callbacks may load or release, so walk a snapshot of the waiting handles.
  std::vector<uint64_t> ready;
  for (const auto& [id, waiter] : waiters_) {
    if (waiter.notified) continue;
    auto entry = entries_.find(waiter.key);
    if (entry != entries_.end() && entry->second.clip) ready.push_back(id);
  }
  for (uint64_t id : ready) {
    auto waiter = waiters_.find(id);
    if (waiter == waiters_.end() || waiter->second.notified) continue;
    // Marked before the call, so a callback that pumps again does not get this handle notified
    // twice.
    waiter->second.notified = true;
    Callback done = std::move(waiter->second.done);
    // The copy keeps the clip alive during the callback, even if that releases the last handle and
    // erases the entry.
    const ClipPtr clip = entries_.at(waiter->second.key).clip;
    if (done) done(ClipLoadResult{clip, {}});
  }
}

ClipLoadResult ClipLibrary::LoadNow(const std::string& key) const { return ResolveClip(*bank_, wavFolder_, key); }

bool ClipLibrary::IsHeld(const std::string& key) const {
  auto entry = entries_.find(key);
  return entry != entries_.end() && entry->second.clip != nullptr;
}

}  // namespace engine::audio
