#pragma once
// Logs the start-up road of a headless run: scene loads with their mode, Initiated, Ready.
namespace engine {
class World;
}

namespace zorp {
void TraceStartUp(engine::World& world);
}
