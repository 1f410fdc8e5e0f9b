#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Modules/IAnimation.h"

// Binding type under which script behaviours' curves are registered with the animation module.
constexpr int32_t kMonoBehaviourBindingType = 24;

// Float curves on "m_Enabled" of a script behaviour: above 0.001 or below -0.001 enables it.
class MonoBehaviourPropertyBinding : public IAnimationBinding
{
public:
    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteObjectReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadObjectReference(const BoundProperty&) const override { return 0; }
    bool MakeBindingFromName(const std::string& attribute, bool isObjectReference, GenericBinding& out) const override;
    int32_t BindToComponent(Object& target, const GenericBinding& binding, uintptr_t& valueWord) const override;
};

// Made and registered for class 114 at the script behaviour's class initialisation when the
// animation module is present; freed at its clean-up.
void RegisterMonoBehaviourPropertyBinding();
void CleanupMonoBehaviourPropertyBinding();
