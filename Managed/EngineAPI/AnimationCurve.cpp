/*
 * Describes the curve class to the managed runtime and ties the native curve's life to the managed
 * object's: both constructors go through one engine call, the finalizer through another.
 */
#include "Managed/EngineAPI/AnimationCurve.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/NativeRecordInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_ANIMATION_CURVE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::AnimationCurve, OrvexEngine::kEngineImageName, "OrvexEngine", "AnimationCurve",
                    System::Object)
{
    using OrvexEngine::AnimationCurve;
    using OrvexEngine::Keyframe;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&AnimationCurve::m_Ptr>("m_Ptr", kFieldPrivate);
    // Both overloads are named _ctor, so the cast selects which one is registered.
    c.Constructor<static_cast<void (AnimationCurve::*)()>(&AnimationCurve::_ctor)>();
    c.Constructor<static_cast<void (AnimationCurve::*)(System::SZArray<Keyframe>*)>(&AnimationCurve::_ctor)>();
    c.Virtual<&AnimationCurve::Finalize>("Finalize", kMethodFamily);
}

namespace OrvexEngine
{
using namespace InternalCalls;

// Null stands for no keys, so passing a null array to the other constructor makes the same engine
// call.
void AnimationCurve::_ctor() { AnimationCurve_Init::Invoke(this, nullptr); }
void AnimationCurve::_ctor(System::SZArray<Keyframe>* keys) { AnimationCurve_Init::Invoke(this, keys); }
void AnimationCurve::Finalize() { AnimationCurve_Cleanup::Invoke(this); }
}
