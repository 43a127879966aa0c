/*
 * Forwards a quit request to the current application host.
 */
#include "toolkit/foundation/screen/quit_application.h"

#include "toolkit/foundation/screen/application_host.h"

namespace orvan {

void QuitApplication::QuitGame() { ApplicationHost::Current().Quit(); }

}  // namespace orvan
