/*
 * Gives each world one host, created on first use, and carries out the system host's requests
 * through SDL and the current render world's backend. The backend is looked up at each call, so
 * browser and quit requests follow whatever window exists at that moment. Failures to open an
 * address are logged and never reach the caller.
 */
#include "toolkit/foundation/screen/application_host.h"

#include <SDL.h>

#include "platform/engine/base/log.h"
#include "platform/engine/world_local.h"
#include "platform/render/headless_backend.h"
#include "platform/render/render_world.h"

namespace orvan {

namespace {
engine::WorldLocal<std::shared_ptr<IApplicationHost>> gHost;
}  // namespace

IApplicationHost& ApplicationHost::Current() {
  // A reference to the world's slot, so the host created below is stored and later calls return
  // the same one.
  std::shared_ptr<IApplicationHost>& host = *gHost;
  if (!host) host = std::make_shared<SystemApplicationHost>();
  return *host;
}

// Drops the slot's share in the old host, so a reference from an earlier Current() may dangle.
// Installing null makes the next Current() create a system host again.
void ApplicationHost::Install(std::shared_ptr<IApplicationHost> host) { *gHost = std::move(host); }

std::string SystemApplicationHost::version() const { return ZORP_VERSION; }

void SystemApplicationHost::OpenURL(const std::string& url) {
  // A copy without a window has nobody to show a browser to.
  const auto& backend = engine::render::RenderWorld::Current().backend;
  // A missing backend counts as headless too.
  if (!backend || dynamic_cast<const engine::render::HeadlessBackend*>(backend.get())) {
    engine::Log::Info("Headless: not opening " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("Could not open " + url + ": " + SDL_GetError());
}

void SystemApplicationHost::Quit() {
  auto& backend = engine::render::RenderWorld::Current().backend;
  // Without a backend there is no window to close, and the call does nothing.
  if (backend) backend->Close();
}

}  // namespace orvan
