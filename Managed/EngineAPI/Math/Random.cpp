/*
 * Exposes the engine's random generator to managed code by forwarding both Range overloads and the
 * value property to internal calls, with no checks or changes on the way.
 */
#include "Managed/EngineAPI/Math/Random.h"

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_RANDOM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Random, OrvexEngine::kEngineImageName, "OrvexEngine", "Random", System::Object)
{
    using OrvexEngine::Random;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<static_cast<float (*)(float, float)>(&Random::Range)>("Range");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Random::Range)>("Range");
    c.Property<&Random::get_value>("value");
}

namespace OrvexEngine
{
float Random::Range(float min, float max) { return InternalCalls::Random_Range::Invoke(min, max); }
// The argument types decide the bounds: Range(0, 10) cannot return 10, but Range(0.0f, 10.0f) can.
int32_t Random::Range(int32_t min, int32_t max) { return InternalCalls::Random_RandomRangeInt::Invoke(min, max); }
float Random::get_value() { return InternalCalls::Random_get_value::Invoke(); }
}
