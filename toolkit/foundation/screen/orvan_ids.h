/*
 * Turns parameter and property names into integer ids during static initialisation, so components
 * can pass an id without hashing text on each call. The inline members give the whole program one
 * shared copy of each id.
 */
#pragma once
// Animator-parameter and shader-property identifiers of the toolkit's components, hashed from
// their names once.
#include "platform/animation/animator.h"
#include "platform/render/material.h"

namespace orvan {

// The strings must match the parameter names in the animator controllers.
struct OrvanAnimator {
  static inline const int Show = engine::animation::Animator::StringToHash("show");
  static inline const int IsSelected = engine::animation::Animator::StringToHash("isSelected");
  static inline const int IsInteractable = engine::animation::Animator::StringToHash("isInteractable");
  static inline const int Hover = engine::animation::Animator::StringToHash("hover");
  static inline const int PointerDown = engine::animation::Animator::StringToHash("pointerDown");
  static inline const int IsOn = engine::animation::Animator::StringToHash("isOn");
  // This string starts with a capital, unlike the six above, and is a separate parameter from
  // "isSelected".
  static inline const int Selected = engine::animation::Animator::StringToHash("Selected");
};

// The strings must match the properties the shaders declare.
struct OrvanMaterials {
  static inline const int Color = engine::render::ShaderProperty::ToId("_Color");
  // The property's text is "_SecondaryTexColor", so it cannot be derived from the member's name.
  static inline const int SecondaryColor = engine::render::ShaderProperty::ToId("_SecondaryTexColor");
  static inline const int Alpha = engine::render::ShaderProperty::ToId("_Alpha");
  static inline const int MainTex = engine::render::ShaderProperty::ToId("_MainTex");
};

}  // namespace orvan
