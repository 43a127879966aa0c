#pragma once
// The interaction states a control plays on its reactions.
namespace orvan {

enum class UIInteractions : int { Default = 0, None = 1, OnPointerDown = 2, OnPointerEnter = 3, Click = 4, Custom = 5 };

}  // namespace orvan
