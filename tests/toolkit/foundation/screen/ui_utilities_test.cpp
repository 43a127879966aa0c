#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/test_driver.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/foundation/screen/application_host.h"
#include "toolkit/foundation/screen/button_finder.h"
#include "toolkit/foundation/screen/open_url_button.h"
#include "toolkit/foundation/screen/quit_application.h"
#include "toolkit/foundation/screen/version_number.h"

namespace orvan {
namespace {

class RecordingHost final : public IApplicationHost {
 public:
  std::string version() const override { return "1.4.2"; }
  void OpenURL(const std::string& url) override { opened.push_back(url); }
  void Quit() override { ++quits; }
  std::vector<std::string> opened;
  int quits = 0;
};

class UiUtilitiesTest : public ::testing::Test {
 protected:
  UiUtilitiesTest() { ApplicationHost::Install(host); }
  engine::GameObject* UiObject(const std::string& name) { return engine::GameObject::Create<engine::ui::RectTransform>(name); }

  engine::TestDriver driver;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(UiUtilitiesTest, VersionTextJoinsPrefixAndVersionWithOneBlank) {
  struct Case {
    std::string prefix, expected;
  };
  for (const Case& c : {Case{"Version ", "Version 1.0"}, Case{"Version", "Version 1.0"}, Case{"v  ", "v 1.0"},
                        Case{"", "1.0"}, Case{"   ", "1.0"}}) {
    EXPECT_EQ(VersionNumber::Compose(c.prefix, "1.0"), c.expected) << "'" << c.prefix << "'";
  }

  auto* text = UiObject("label")->AddComponent<engine::ui::Text>();
  auto* label = engine::GameObject::Create("version")->AddComponent<VersionNumber>();
  label->versionText = text;
  driver.Step();  // first frame
  EXPECT_EQ(text->text(), "Version 1.4.2");
  label->UpdatePrefix("Build");
  EXPECT_EQ(text->text(), "Build 1.4.2");
}

TEST_F(UiUtilitiesTest, LinkButtonOpensItsAddressOnClickAndQuitQuits) {
  engine::GameObject* object = UiObject("link");
  auto* button = object->AddComponent<engine::ui::Button>();
  auto* link = object->AddComponent<OpenURLButton>();
  link->url = "https://zorp.invalid/community";
  driver.Step();  // first frame: the click listener is added
  button->onClick.Invoke();
  EXPECT_EQ(host->opened, std::vector<std::string>{"https://zorp.invalid/community"});

  engine::GameObject::Create("quit")->AddComponent<QuitApplication>()->QuitGame();
  EXPECT_EQ(host->quits, 1);
}

TEST_F(UiUtilitiesTest, ButtonFinderKeepsTheFirstRegistrationAndRemovesOnlyItsOwn) {
  auto* play = UiObject("play")->AddComponent<engine::ui::Button>();
  auto* other = UiObject("other")->AddComponent<engine::ui::Button>();
  const auto makeFinder = [](engine::ui::Button* button) {
    engine::GameObject* object = engine::GameObject::Create("finder");
    object->SetActive(false);
    auto* finder = object->AddComponent<ButtonFinder>();
    finder->_buttons = {{button, "play"}};
    object->SetActive(true);
    return finder;
  };
  ButtonFinder* first = makeFinder(play);
  ButtonFinder* second = makeFinder(other);  // the tag is taken: ignored

  engine::ui::Button* found = nullptr;
  ASSERT_TRUE(ButtonFinder::TryFindButton("play", found));
  EXPECT_EQ(found, play);

  engine::Object::DestroyImmediate(&second->gameObject());
  ASSERT_TRUE(ButtonFinder::TryFindButton("play", found));  // the second finder did not own it
  EXPECT_EQ(found, play);

  engine::Object::DestroyImmediate(&first->gameObject());
  EXPECT_FALSE(ButtonFinder::TryFindButton("play", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(ButtonFinder::TryFindButton("missing", found));
}

}  // namespace
}  // namespace orvan
