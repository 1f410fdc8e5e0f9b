#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace
{
constexpr float kEnabledThreshold = 0.001f;

MonoBehaviourPropertyBinding* gMonoBehaviourBinding = nullptr;

MonoBehaviour* BoundBehaviour(const BoundProperty& bound)
{
    return CastToObjectClass<MonoBehaviour>(bound.targetObject);
}
}  // namespace

float MonoBehaviourPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    const MonoBehaviour* behaviour = BoundBehaviour(bound);
    return behaviour != nullptr && behaviour->GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    if (MonoBehaviour* behaviour = BoundBehaviour(bound))
        behaviour->SetEnabled(value > kEnabledThreshold || value < -kEnabledThreshold);
}

bool MonoBehaviourPropertyBinding::MakeBindingFromName(const std::string& attribute, bool isObjectReference,
                                                       GenericBinding&) const
{
    return !isObjectReference && attribute == "m_Enabled";
}

int32_t MonoBehaviourPropertyBinding::BindToComponent(Object&, const GenericBinding&, uintptr_t& valueWord) const
{
    valueWord = 0;
    return kBindBoolValue;
}

void RegisterMonoBehaviourPropertyBinding()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr || gMonoBehaviourBinding != nullptr)
        return;
    gMonoBehaviourBinding = NewLabeled<MonoBehaviourPropertyBinding>(kMemAnimation);
    animation->RegisterCustomBinding(MonoBehaviour::kClassID, kMonoBehaviourBindingType, gMonoBehaviourBinding);
}

void CleanupMonoBehaviourPropertyBinding()
{
    DeleteLabeled(gMonoBehaviourBinding, kMemAnimation);
    gMonoBehaviourBinding = nullptr;
}
