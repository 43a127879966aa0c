/*
 * Start subscribes to the button if the object has one, and each click reads `url` afresh, so
 * later changes to it take effect.
 */
#include "toolkit/foundation/screen/open_url_button.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "toolkit/foundation/screen/application_host.h"

namespace orvan {

void OpenURLButton::Start() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void OpenURLButton::OnClick() { ApplicationHost::Current().OpenURL(url); }

}  // namespace orvan
