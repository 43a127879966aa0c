/*
 * Resolves the element through RequiredOn, which throws when it is missing.
 */
#include "toolkit/interface/ui/orvan_interaction_base.h"

namespace orvan {

ElementProperties& OrvanInteractionBase::elementProperties() const { return RequiredOn(*this, elementProperties_); }

}  // namespace orvan
