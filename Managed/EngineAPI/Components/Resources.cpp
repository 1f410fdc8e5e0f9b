/*
 * Publishes asset loading and unloading to managed code and forwards both to native calls. The
 * one-argument Load is defined in the header and passes the type of Object on to the two-argument
 * form here, so both overloads end in the same call.
 */
#include "Managed/EngineAPI/Components/Resources.h"

#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/ResourcesInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_RESOURCES_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Resources, OrvexEngine::kEngineImageName, "OrvexEngine", "Resources", System::Object)
{
    using OrvexEngine::Resources;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // Load is overloaded, so the cast picks which function's address is registered; both share one
    // script name.
    c.Method<static_cast<OrvexEngine::Object* (*)(System::String*, System::Type*)>(&Resources::Load)>("Load");
    c.Method<static_cast<OrvexEngine::Object* (*)(System::String*)>(&Resources::Load)>("Load");
    c.Method<&Resources::UnloadUnusedAssets>("UnloadUnusedAssets");
}

namespace OrvexEngine
{
using namespace InternalCalls;

OrvexEngine::Object* Resources::Load(System::String* path, System::Type* systemTypeInstance)
{
    // The wrapper takes raw object pointers, so both arguments are converted on the way in and the
    // result is cast back on the way out.
    return ManagedAs<OrvexEngine::Object>(Resources_Load::Invoke(RawString(path), reinterpret_cast<XelcorObject*>(systemTypeInstance)));
}

AsyncOperation* Resources::UnloadUnusedAssets() { return ManagedAs<AsyncOperation>(Resources_UnloadUnusedAssets::Invoke()); }
}
