#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Modules/IAnimation.h"

// Binding type under which sprite renderers' curves are registered with the animation module.
constexpr int32_t kSpriteRendererBindingType = 23;

// Object-reference curves on "m_Sprite": swap a sprite renderer's sprite.
class SpriteRendererAnimationBinding : public IAnimationBinding
{
public:
    float ReadFloat(const BoundProperty&) const override { return 0.0f; }
    void WriteFloat(const BoundProperty&, float) const override {}
    void WriteObjectReference(const BoundProperty& bound, int32_t instanceID) const override;
    int32_t ReadObjectReference(const BoundProperty& bound) const override;
    bool MakeBindingFromName(const std::string& attribute, bool isObjectReference, GenericBinding& out) const override;
    int32_t BindToComponent(Object& target, const GenericBinding& binding, uintptr_t& valueWord) const override;
};

// Made and registered for class 212 at the sprite renderer's class initialisation when the
// animation module is present; freed at its clean-up.
void RegisterSpriteRendererAnimationBinding();
void CleanupSpriteRendererAnimationBinding();
