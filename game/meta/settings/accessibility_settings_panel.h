#pragma once
// AccessibilitySettingsPanel: the background colour buttons. Picking a colour other than the
// stored one counts for the misc achievement "background colour options", stores the index and
// colours the main camera at once.
//
// The panel is the misc achievement source while it is enabled: on every enable it binds the
// uncompleted misc records once achievements are loaded, and it unbinds them on disable, so
// leaving the tab and coming back keeps the counting.
#include <memory>
#include <vector>

#include "game/meta/achievements/achievement_sources.h"
#include "game/meta/settings/settings_panel_base.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/achievements/achievement_manager.h"
#include "toolkit/foundation/values/shared_values.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

// The source binds every uncompleted misc record (each observes misc tasks).
class AccessibilitySettingsPanel : public SettingsPanelBase,
                                   public achievements::IMisc_Observable<achievements::IMisc_Observer> {
 public:
  static constexpr const char* backgroundColorKey = "backgroundColorKey";
  static constexpr int kMiscAchievementType = 103;

  std::shared_ptr<orvan::SharedColorArrayValuesSO> backgroundColors;
  std::vector<engine::Ref<orvan::OrvanUIButton>> backgroundColorButtons;

  // The stored index, within `colorCount` colours (0 with a warning when outside).
  static int BackgroundColor(int colorCount);
  void SetBackgroundColour(int colorIndex);

  IMisc_Observable* MiscObservable() override { return miscObservable_; }
  std::vector<std::shared_ptr<achievements::IMisc_Observer>>& IMiscObservers() override { return miscObservers_; }
  bool boundToAchievements() const { return static_cast<bool>(boundTo_); }

 protected:
  void OnCreated() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine BindWhenLoaded();
  int ColorCount() const;

  IMisc_Observable* miscObservable_ = nullptr;
  std::vector<std::shared_ptr<achievements::IMisc_Observer>> miscObservers_;
  engine::Ref<orvan::AchievementManager> boundTo_;
};

// BackgroundColourSetter: at its first frame the camera beside it takes the stored colour.
class BackgroundColourSetter : public engine::Component {
 public:
  std::shared_ptr<orvan::SharedColorArrayValuesSO> backgroundColors;

  void SetBackgroudColour();

 protected:
  void Start() override { SetBackgroudColour(); }
};

}  // namespace zorp
