/*
 * Keeps its own running angle and writes it to the transform every frame.
 */
#include "game/meta/widgets/rotate.h"

namespace zorp {

void Rotate::Update() {
  // A 0.02 s frame adds 2 degrees.
  angle.y += kDegreesPerSecond * engine::Time::deltaTime();
  transform().SetEulerAngles(angle);
}

}  // namespace zorp
