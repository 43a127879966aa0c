#pragma once
// The asset loader for audio clips: asynchronous loads by key, shared while held, dropped on release.
//
// A key names a sound-bank clip (synthesised on load) or a WAV file "<key>.wav" below the clip
// folder. Loads run on a worker (injectable, so tests can run them inline) and their callbacks run
// on the main thread inside Pump(). Keys come from data files and are untrusted: a key that leaves
// the clip folder or names nothing fails the load.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_bank.h"

namespace engine::audio {

struct ClipLoadResult {
  ClipPtr clip;        // empty on failure
  std::string error;
};

// A load in progress or done; release it once the clip is no longer needed. 0 is no handle.
struct ClipHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

using ClipJob = std::function<void()>;
using ClipExecutor = std::function<void(ClipJob)>;

class ClipLibrary {
 public:
  using Callback = std::function<void(const ClipLoadResult&)>;

  // executor runs a load job somewhere; empty: a worker thread owned by the library.
  ClipLibrary(SoundBank bank, std::string wavFolder, ClipExecutor executor = {});
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // Starts (or joins) the load of key; done runs on the main thread in a later Pump(), also when
  // the clip is already held. Released handles never call back.
  ClipHandle Load(const std::string& key, Callback done);
  // Drops the handle's hold; the clip leaves the cache when its last holder releases it.
  void Release(ClipHandle handle);
  // Runs the callbacks of loads that finished. Main thread, once a frame.
  void Pump();

  // Loads on the calling thread without caching (data assets resolving their direct clips).
  ClipLoadResult LoadNow(const std::string& key) const;
  bool IsHeld(const std::string& key) const;
  const SoundBank& bank() const { return *bank_; }

 private:
  struct Shared;
  struct Entry {
    ClipPtr clip;
    bool loading = false;
    std::vector<uint64_t> holders;  // live handles, in load order
  };
  struct Waiter {
    std::string key;
    Callback done;
    bool notified = false;
  };

  void Finish(const std::string& key, const ClipLoadResult& result);

  std::shared_ptr<const SoundBank> bank_;
  std::string wavFolder_;
  ClipExecutor executor_;
  std::shared_ptr<Shared> shared_;
  std::map<std::string, Entry> entries_;
  std::map<uint64_t, Waiter> waiters_;
  uint64_t nextHandle_ = 1;
};

// Resolves one key: the bank first, then the WAV folder.
ClipLoadResult ResolveClip(const SoundBank& bank, const std::string& wavFolder, const std::string& key);

}  // namespace engine::audio
