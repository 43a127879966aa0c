/*
 * Starts a menu wish and keeps its id, so a reset leaves a menu wish started elsewhere alone.
 */
#include "toolkit/foundation/time/orvan_time_behaviour.h"

#include "toolkit/foundation/time/orvan_time.h"

namespace orvan {

void OrvanTimeBehaviour::PlayTimeBehaviour() { id_ = OrvanTime::AddMenuTimeBehaviour(timeBehaviour); }

void OrvanTimeBehaviour::ResetTimeBehaviour() { OrvanTime::ResetTime(id_); }

}  // namespace orvan
