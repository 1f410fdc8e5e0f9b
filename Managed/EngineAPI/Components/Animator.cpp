/*
 * Exposes the native animator to scripts by forwarding each method to an internal call. Managed
 * strings go through RawString on the way in, and the controller comes back through ManagedAs as a
 * typed wrapper. StringToHash also serves the state and transition records, whose name tests
 * depend on it.
 */
#include "Managed/EngineAPI/Components/Animator.h"

#include "Managed/EngineAPI/Components/AnimatorInternalCalls.h"
#include "Managed/EngineAPI/Components/RuntimeAnimatorController.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::InternalCalls
{
// Expands to one wrapper per row of the list; the Invoke calls below use them.
ORVEX_ANIMATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Animator, OrvexEngine::kEngineImageName, "OrvexEngine", "Animator", OrvexEngine::Behaviour)
{
    using OrvexEngine::Animator;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&Animator::SetTrigger>("SetTrigger");
    c.Method<&Animator::ResetTrigger>("ResetTrigger");
    c.Method<&Animator::StringToHash>("StringToHash");
    c.Property<&Animator::get_runtimeAnimatorController>("runtimeAnimatorController");
}

namespace OrvexEngine
{
using namespace InternalCalls;

void Animator::SetTrigger(System::String* name) { Animator_SetTriggerString::Invoke(this, RawString(name)); }
void Animator::ResetTrigger(System::String* name) { Animator_ResetTriggerString::Invoke(this, RawString(name)); }

RuntimeAnimatorController* Animator::get_runtimeAnimatorController()
{
    return ManagedAs<RuntimeAnimatorController>(Animator_get_runtimeAnimatorController::Invoke(this));
}

// Static, so unlike the other calls it passes no receiver.
int32_t Animator::StringToHash(System::String* name) { return Animator_StringToHash::Invoke(RawString(name)); }
}
