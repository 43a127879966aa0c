/*
 * Keeps the picked background colour as an index into a shared colour list and paints it on a
 * camera. The panel stores a new pick and paints the main camera, while the setter component reads
 * the stored index at its start and paints the camera beside it; both paint through one
 * range-checked helper. While enabled, the panel is also registered with the achievement manager,
 * and boundTo_ carries that registration from the coroutine that makes it to the disable that
 * undoes it.
 */
#include "game/meta/settings/accessibility_settings_panel.h"

#include "game/meta/settings/settings_preferences.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace zorp {

namespace {
void Colour(engine::render::Camera* camera, const std::shared_ptr<orvan::SharedColorArrayValuesSO>& colors, int index) {
  // With no camera, no list or an index outside the list the camera keeps its colour. An empty
  // list ends here too, because the stored index then reads as 0 and 0 >= 0.
  if (!camera || !colors || index < 0 || index >= static_cast<int>(colors->ColorValues().size())) return;
  camera->backgroundColor = colors->ColorValues()[static_cast<size_t>(index)];
}
}  // namespace

int AccessibilitySettingsPanel::BackgroundColor(int colorCount) {
  return settings::StoredIndex(backgroundColorKey, colorCount);
}

int AccessibilitySettingsPanel::ColorCount() const {
  return backgroundColors ? static_cast<int>(backgroundColors->ColorValues().size()) : 0;
}

void AccessibilitySettingsPanel::OnCreated() {
  miscObservable_ = this;
  SettingsPanelBase::OnCreated();
}

void AccessibilitySettingsPanel::Start() {
  for (size_t i = 0; i < backgroundColorButtons.size(); ++i) {
    // Button i picks colour i. The index is captured by value, and an empty slot is skipped
    // without shifting the buttons after it.
    const auto& button = backgroundColorButtons[i];
    if (button && button->Btn())
      button->Btn()->onClick.Subscribe(this, [this, i] { SetBackgroundColour(static_cast<int>(i)); });
  }
}

void AccessibilitySettingsPanel::OnEnable() {
  SettingsPanelBase::OnEnable();
  StartRoutine(BindWhenLoaded());
}

engine::Routine AccessibilitySettingsPanel::BindWhenLoaded() {
  co_await engine::WaitUntil([] { return *orvan::AchievementManager::loadedAchievements; });
  orvan::AchievementManager* manager = orvan::AchievementManager::instance->Get();
  // A set boundTo_ means the observers are already registered, so a second routine must not add
  // them again.
  if (!manager || boundTo_) co_return;
  manager->AddObservers<achievements::IMisc_Observer>(kMiscAchievementType, *this);
  boundTo_ = engine::Ref<orvan::AchievementManager>(manager);
}

void AccessibilitySettingsPanel::OnDisable() {
  if (orvan::AchievementManager* manager = boundTo_.Get())
    manager->RemoveObservers<achievements::IMisc_Observer>(kMiscAchievementType, *this);
  // Unbinding skips records that completed meanwhile; they leave too, so the next enable starts
  // from an empty list.
  miscObservers_.clear();
  // BindWhenLoaded returns early while this is set, so it must be emptied for the next enable to
  // bind again.
  boundTo_ = {};
  SettingsPanelBase::OnDisable();
}

void AccessibilitySettingsPanel::SetBackgroundColour(int colorIndex) {
  // The comparison has to come before Store, which overwrites the index it reads. With 2 stored,
  // picking 2 notifies nobody and picking 3 notifies the observers.
  if (colorIndex != BackgroundColor(ColorCount())) NotifyObservers(achievements::MiscAchievementType::BackgroundColorOptions);
  settings::Store(backgroundColorKey, colorIndex);
  if (orvan::MainCamera* main = orvan::MainCamera::Instance()) Colour(main->camera(), backgroundColors, colorIndex);
}

void BackgroundColourSetter::SetBackgroudColour() {
  const int count = backgroundColors ? static_cast<int>(backgroundColors->ColorValues().size()) : 0;
  Colour(GetComponent<engine::render::Camera>(), backgroundColors,
         AccessibilitySettingsPanel::BackgroundColor(count));
}

}  // namespace zorp
