/*
 * Wires a switch's button, label, image, colours and listener while its object is inactive, then
 * activates it and submits the button twice, checking that state, label, colour and reported
 * values move together.
 */
#include <gtest/gtest.h>

#include "game/meta/widgets/button_text_toggle.h"
#include "platform/engine/test_driver.h"

using namespace engine;

// Each click flips the switch; the label, the image and the listeners follow.
TEST(ButtonTextToggle, AClickFlipsTheStateAndTheDisplayFollows) {
  TestDriver driver;
  GameObject* object = GameObject::Create("Switch");
  object->SetActive(false);
  auto* button = object->AddComponent<ui::Button>();
  auto* text = GameObject::Create("Label", &object->transform())->AddComponent<ui::Text>();
  auto* image = object->AddComponent<ui::Image>();
  auto* toggle = object->AddComponent<zorp::ButtonTextToggle>();
  toggle->targetText = Ref<ui::Text>(text);
  toggle->onText = "Private";
  toggle->offText = "Public";
  toggle->targetImage = Ref<ui::Image>(image);
  toggle->onColor = Color::Red();
  toggle->offColor = Color::Blue();
  std::vector<bool> heard;
  toggle->onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
  object->SetActive(true);
  // The off label is there before any click, so activation itself brings the display in line.
  EXPECT_EQ(text->text(), "Public");

  button->OnSubmit();
  EXPECT_TRUE(toggle->isOn);
  EXPECT_EQ(text->text(), "Private");
  EXPECT_EQ(image->color, Color::Red());
  button->OnSubmit();
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(text->text(), "Public");
  EXPECT_EQ(image->color, Color::Blue());
  // Exactly two values for two clicks: activation wrote the label without telling the listener.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}
