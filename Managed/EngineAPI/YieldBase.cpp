#include "Managed/EngineAPI/YieldBase.h"

#include "Managed/EngineAPI/CoroutineInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"

XELCOR_DEFINE_CLASS(OrvexEngine::YieldBase, OrvexEngine::kEngineImageName, "OrvexEngine", "YieldBase",
                    System::Object)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::WaitForSeconds, OrvexEngine::kEngineImageName, "OrvexEngine", "WaitForSeconds",
                    OrvexEngine::YieldBase)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&OrvexEngine::WaitForSeconds::seconds>("seconds", kFieldPrivate);
    c.Constructor<&OrvexEngine::WaitForSeconds::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::WaitForFixedUpdate, OrvexEngine::kEngineImageName, "OrvexEngine", "WaitForFixedUpdate",
                    OrvexEngine::YieldBase)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::WaitForEndOfFrame, OrvexEngine::kEngineImageName, "OrvexEngine", "WaitForEndOfFrame",
                    OrvexEngine::YieldBase)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Coroutine, OrvexEngine::kEngineImageName, "OrvexEngine", "Coroutine",
                    OrvexEngine::YieldBase)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&OrvexEngine::Coroutine::nativeCoroutine>("nativeCoroutine", kFieldPrivate);
    c.Virtual<&OrvexEngine::Coroutine::Finalize>("Finalize", kMethodFamily);
}

namespace OrvexEngine
{
namespace CoroutineCalls
{
ORVEX_COROUTINE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

void Coroutine::Finalize()
{
    struct BaseFinalizer
    {
        Coroutine* self;
        ~BaseFinalizer() { self->System::Object::Finalize(); }
    } base{this};
    CoroutineCalls::Coroutine_ReleaseCoroutine::Invoke(this);
}
}
