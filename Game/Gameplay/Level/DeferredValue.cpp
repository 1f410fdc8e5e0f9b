/*
 * A routine that stores the value it was started with and logs a fixed message that does not
 * include the value.
 */
#include "Game/Gameplay/Level/DeferredValue.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::DeferredValue, GameScripts::kGameAssemblyName, "", "DeferredValue", OrvexEngine::MonoBehaviour)
{
    using Game::DeferredValue;
    c.Flags(kTypeAttributePublic);
    c.Field<&DeferredValue::value>("value");
    // Registered under the same constant that callers can use to start it, so the two names cannot
    // drift apart.
    c.Method<&DeferredValue::ApplyValue>(DeferredValue::kApplyRoutine);
}

namespace Game
{
System::Collections::IEnumerator* DeferredValue::ApplyValue(int32_t v)
{
    return Routine(ApplySteps(this, v));
}

XELCOR_ITERATOR xelcor::Iterator DeferredValue::ApplySteps(DeferredValue* deferred, int32_t v)
{
    deferred->value = v;
    OrvexEngine::Debug::Log(System::String::FromUtf8(kAppliedLog));
    // The value is already stored by now; the yield merely keeps the routine alive for one more
    // frame.
    co_yield nullptr;
}
}
