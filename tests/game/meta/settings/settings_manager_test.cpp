/*
 * Checks how settings tabs drive their panels: each toggle shows or hides the panel at its own
 * index and leaves the others alone. The fixture builds three panels and three toggles under an
 * inactive root, wakes them together and lets a few frames pass, after which the first tab is on.
 * Tests then flip toggles and compare the visible panels as a string of digits.
 */
#include "game/meta/settings/settings_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"

namespace zorp {
namespace {

class SettingsManagerTest : public ::testing::Test {
 protected:
  SettingsManagerTest() {
    engine::GameObject* root = engine::GameObject::Create<engine::ui::RectTransform>("Settings");
    root->SetActive(false);
    manager = root->AddComponent<SettingsManager>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* p = engine::GameObject::Create<engine::ui::RectTransform>("Panel", &root->transform());
      p->AddComponent<orvan::ElementProperties>();
      auto* panel = p->AddComponent<SettingsPanelBase>();
      // Panels start hidden, so one that shows later was opened by its tab.
      panel->startActiveState = false;
      manager->panels.emplace_back(panel);
      engine::GameObject* t = engine::GameObject::Create<engine::ui::RectTransform>("Tab", &root->transform());
      t->AddComponent<engine::ui::Toggle>();
      auto* toggle = t->AddComponent<orvan::OrvanUIToggle>();
      // The index ties the toggle to the panel pushed in the same pass, so both lists must keep
      // the same order.
      toggle->_toggleIndex = i;
      manager->toggles.emplace_back(toggle);
    }
    root->SetActive(true);
    driver.StepFrames(4);
  }

  // Gives one digit per panel in list order: "101" means that panels 0 and 2 are shown.
  std::string Shown() const {
    std::string out;
    for (const auto& panel : manager->panels) out += panel->ShowPanel() ? '1' : '0';
    return out;
  }
  void Set(int tab, bool on) { manager->toggles[static_cast<size_t>(tab)]->Toggle()->SetIsOn(on); }

  engine::TestDriver driver;
  SettingsManager* manager = nullptr;
};

TEST_F(SettingsManagerTest, TheFirstTabShowsItsPanelAndTabsShowExactlyTheirOwn) {
  EXPECT_TRUE(manager->toggles[0]->IsOn());
  EXPECT_EQ(Shown(), "100");
  // Without a toggle group, switching tab 2 on does not switch tab 0 off, so both panels stay
  // visible until tab 0 is cleared.
  Set(2, true);  // no group: two tabs on
  EXPECT_EQ(Shown(), "101");
  Set(0, false);  // only its own panel goes
  EXPECT_EQ(Shown(), "001");
  Set(1, true);
  EXPECT_EQ(Shown(), "011");
}

}  // namespace
}  // namespace zorp
