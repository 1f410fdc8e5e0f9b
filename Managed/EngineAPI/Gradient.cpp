/*
 * Expands the gradient's internal-call list into wrappers, describes the sealed class to the
 * runtime, and forwards construction and finalization to those wrappers. Both pass the managed
 * object itself, not m_Ptr, so the functions here neither read nor write the pointer.
 */
#include "Managed/EngineAPI/Gradient.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/NativeRecordInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_GRADIENT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Gradient, OrvexEngine::kEngineImageName, "OrvexEngine", "Gradient", System::Object)
{
    using OrvexEngine::Gradient;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Gradient::m_Ptr>("m_Ptr", kFieldPrivate);
    c.Constructor<&Gradient::_ctor>();
    c.Virtual<&Gradient::Finalize>("Finalize", kMethodFamily);
}

namespace OrvexEngine
{
using namespace InternalCalls;

void Gradient::_ctor() { Gradient_Init::Invoke(this); }
void Gradient::Finalize() { Gradient_Cleanup::Invoke(this); }
}
