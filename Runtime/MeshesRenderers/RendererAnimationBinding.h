#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Modules/IAnimation.h"

// Binding type codes under which renderers' curves are registered with the animation module.
constexpr int32_t kRendererMaterialSlotBindingType = 21;
constexpr int32_t kRendererMaterialPropertyBindingType = 22;

// Object-reference curves on "m_Materials.Array.data[<index>]": swap a renderer's material.
class RendererAnimationBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isObjectReference, GenericBinding& out) const override;
    int32_t BindValue(Object& target, const GenericBinding& generated, BoundCurve& out) const override;
};

// Float curves on "material.<property>" or "material.<property>.<r|g|b|a|x|y|z|w>": drive the
// renderer's own property sheet, leaving the shared materials untouched. The attribute word
// holds the property key in bits 0-27 (its name's CRC-32 when generated, its property ID once
// bound), the component in bits 28-29 and the kind in bits 30-31.
class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    static constexpr uint32_t kKeyMask = 0x0FFFFFFFu;
    static constexpr uint32_t kKindVector = 0u;
    static constexpr uint32_t kKindColor = 1u;
    static constexpr uint32_t kKindFloat = 2u;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isObjectReference, GenericBinding& out) const override;
    int32_t BindValue(Object& target, const GenericBinding& generated, BoundCurve& out) const override;
};

// Made and registered for class 25 when the animation module is present; freed at clean-up.
void RegisterRendererAnimationBindings();
void CleanupRendererAnimationBindings();
