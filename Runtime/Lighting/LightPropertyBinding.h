#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Modules/IAnimation.h"

class Light;

// Value types the animation system binds to.
constexpr int kAnimationBindingNone = -1;
constexpr int kAnimationBindingBool = 100001;
constexpr int kAnimationBindingFloat = 100002;

// The twelve animatable light attributes, found by the standard CRC-32 of their text, with the
// side effects a write has on the light. The animation module registers it for class 108 under
// binding type 25 when it exists; until then the single instance is reachable here only. As an
// animation binding its value word is the attribute hash and its target the light.
class LightPropertyBinding : public IAnimationBinding
{
public:
    static constexpr int kAttributeCount = 12;
    static constexpr int kBindingType = 25;

    LightPropertyBinding();

    // 0 for a hash not in the table.
    float GetFloatValue(uint32_t attributeHash, const Light& light) const;
    // Nothing for a hash not in the table.
    void SetFloatValue(uint32_t attributeHash, Light& light, float value) const;
    void SetReferenceValue() const {}
    void* GetReferenceValue() const { return nullptr; }
    // Stores the text's hash; true when it is one of the twelve.
    bool GenerateBinding(const std::string& attribute, uint32_t& outHash) const;
    // kAnimationBindingBool for "m_DrawHalo", kAnimationBindingFloat for the others, none for a
    // reference curve or an unknown hash.
    int BindValue(bool referenceCurve, uint32_t hash, uint32_t& outAttribute) const;
    std::string GetText() const { return std::string(); }
    std::string GetSecondText() const { return std::string(); }

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteObjectReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadObjectReference(const BoundProperty&) const override { return 0; }
    bool MakeBindingFromName(const std::string& attribute, bool isObjectReference, GenericBinding& out) const override;
    int32_t BindToComponent(Object& target, const GenericBinding& binding, uintptr_t& valueWord) const override;

private:
    int FindAttribute(uint32_t hash) const;

    uint32_t m_Hashes[kAttributeCount];
};

// Created at the light's class initialisation (when an animation module is present) and freed
// at its clean-up. Null otherwise.
LightPropertyBinding* GetLightPropertyBinding();
void CreateLightPropertyBinding();
void DestroyLightPropertyBinding();
