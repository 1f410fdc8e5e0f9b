/*
 * Exposes device facts to managed code as static properties. A getter invokes its internal call
 * wrapper on every read and keeps nothing here; text answers pass through ManagedString, while the
 * memory size is returned as it comes.
 */
#include "Managed/EngineAPI/SystemInfo.h"

#include "Managed/EngineAPI/DeviceInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Expands the shared list into the wrapper types whose Invoke the getters call. A new property
// needs an entry in that list before its getter can compile.
ORVEX_SYSTEM_INFO_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::SystemInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "SystemInfo", System::Object)
{
    using OrvexEngine::SystemInfo;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The names are what managed code looks up, so they must stay as spelled even if a C++ getter
    // is renamed.
    c.Property<&SystemInfo::get_operatingSystem>("operatingSystem");
    c.Property<&SystemInfo::get_processorType>("processorType");
    c.Property<&SystemInfo::get_systemMemorySize>("systemMemorySize");
    c.Property<&SystemInfo::get_deviceModel>("deviceModel");
}

namespace OrvexEngine
{
using namespace InternalCalls;

System::String* SystemInfo::get_operatingSystem() { return ManagedString(SystemInfo_get_operatingSystem::Invoke()); }
System::String* SystemInfo::get_processorType() { return ManagedString(SystemInfo_get_processorType::Invoke()); }
int32_t SystemInfo::get_systemMemorySize() { return SystemInfo_get_systemMemorySize::Invoke(); }
System::String* SystemInfo::get_deviceModel() { return ManagedString(SystemInfo_get_deviceModel::Invoke()); }
}
