/*
 * Logs the error for a repeated release in plain non-template code, so the pool's header includes
 * no logging or string headers.
 */
#include "Managed/UIGraphicsLayout/Pools/ObjectPool.h"

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::UI
{
void LogObjectPoolDoubleRelease()
{
    Debug::LogError(reinterpret_cast<System::Object*>(System::String::FromUtf8(
        "Internal error: an object was released to its pool while it already lies there; the second release is ignored.")));
}
}
