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
    float ReadFloat(const BoundProperty&) const override { return 0.0f; }
    void WriteFloat(const BoundProperty&, float) const override {}
    void WriteObjectReference(const BoundProperty& bound, int32_t instanceID) const override;
    int32_t ReadObjectReference(const BoundProperty& bound) const override;
    bool MakeBindingFromName(const std::string& attribute, bool isObjectReference, GenericBinding& out) const override;
    int32_t BindToComponent(Object& target, const GenericBinding& generated, uintptr_t& valueWord) const override;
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

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteObjectReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadObjectReference(const BoundProperty&) const override { return 0; }
    bool MakeBindingFromName(const std::string& attribute, bool isObjectReference, GenericBinding& out) const override;
    int32_t BindToComponent(Object& target, const GenericBinding& generated, uintptr_t& valueWord) const override;
};

// Made and registered for class 25 when the animation module is present; freed at clean-up.
void RegisterRendererAnimationBindings();
void CleanupRendererAnimationBindings();
