/*
 * Answers the analytics client's questions about the device and the application by asking the
 * engine's static getters at the moment of each call, so no answer is cached here. The class
 * description at the top registers the getters and the session number source as virtual members
 * under IPlatformInfo, which is how the session and the tracker call them. The one piece of state
 * is the random generator made by the constructor, so the constructor must have run before
 * NewSessionId is called.
 */
#include "Managed/Analytics/Platform/PlatformInfo.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/OrvexAnalyticsManager.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/SystemInfo.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Environment.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::PlatformInfo, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "PlatformInfo", System::Object)
{
    using OrvexEngine::Analytics::PlatformInfo;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::Analytics::IPlatformInfo>();
    c.Field<&PlatformInfo::m_Random>("m_Random", kFieldPrivate);
    c.Constructor<&PlatformInfo::_ctor>();
    c.Virtual<&PlatformInfo::NewSessionId>("NewSessionId");
    c.VirtualProperty<&PlatformInfo::get_appVersion>("appVersion");
    c.VirtualProperty<&PlatformInfo::get_appBundleIdentifier>("appBundleIdentifier");
    c.VirtualProperty<&PlatformInfo::get_appInstallMode>("appInstallMode");
    c.VirtualProperty<&PlatformInfo::get_isWebPlayer>("isWebPlayer");
    c.VirtualProperty<&PlatformInfo::get_isEditor>("isEditor");
    c.VirtualProperty<&PlatformInfo::get_isPlatformCode11>("isPlatformCode11");
    c.VirtualProperty<&PlatformInfo::get_levelCount>("levelCount");
    c.VirtualProperty<&PlatformInfo::get_firstLoadedSceneIndex>("firstLoadedSceneIndex");
    c.VirtualProperty<&PlatformInfo::get_firstLoadedSceneName>("firstLoadedSceneName");
    c.VirtualProperty<&PlatformInfo::get_platformName>("platformName");
    c.VirtualProperty<&PlatformInfo::get_engineVersion>("engineVersion");
    c.VirtualProperty<&PlatformInfo::get_deviceModel>("deviceModel");
    c.VirtualProperty<&PlatformInfo::get_deviceUniqueIdentifier>("deviceUniqueIdentifier");
    c.VirtualProperty<&PlatformInfo::get_operatingSystem>("operatingSystem");
    c.VirtualProperty<&PlatformInfo::get_processorType>("processorType");
    c.VirtualProperty<&PlatformInfo::get_systemMemorySize>("systemMemorySize");
    c.Method<&PlatformInfo::InstallModeText>("InstallModeText", kMethodPrivate);
}

namespace OrvexEngine::Analytics
{
namespace
{
// The install kinds a build reports, by the engine's install-mode code.
constexpr const char* kInstallModeTexts[] = {"dev_release", "adhoc", "enterprise", "editor", "store"};
} // namespace

// The generator's sequence follows from its seed, so instances made at different ticks draw
// different session numbers.
void PlatformInfo::_ctor() { m_Random = xelcor::New<System::Random>(System::Environment::get_TickCount()); }

System::String* PlatformInfo::get_appVersion() { return Application::get_version(); }
System::String* PlatformInfo::get_appBundleIdentifier() { return Application::get_bundleIdentifier(); }
// The enumerator travels as a plain number, so that a value without a text comes back as null from
// InstallModeText.
System::String* PlatformInfo::get_appInstallMode() { return InstallModeText(int32_t(Application::get_installMode())); }
bool PlatformInfo::get_isWebPlayer() { return Application::get_isWebPlayer(); }
bool PlatformInfo::get_isEditor() { return Application::get_isEditor(); }
bool PlatformInfo::get_isPlatformCode11() { return int32_t(Application::get_platform()) == 11; }
int32_t PlatformInfo::get_levelCount() { return SceneManagement::SceneManager::get_sceneCountInBuildSettings(); }
// Without a loaded scene (the client started before any) there is no first scene to report:
// index -1 and an empty name, rather than the scene lookup's exception out of the start.
int32_t PlatformInfo::get_firstLoadedSceneIndex()
{
    // Position 0 in the list of loaded scenes is not the build index: if the scene there has build
    // index 3, the answer is 3. Only managed exceptions turn into -1; any other C++ exception
    // passes through.
    try
    {
        return SceneManagement::SceneManager::GetSceneAt(0).get_buildIndex();
    }
    catch (const xelcor::ManagedException&)
    {
        return -1;
    }
}
System::String* PlatformInfo::get_firstLoadedSceneName()
{
    // Looked up afresh at each call, so the name changes when another scene takes position 0.
    try
    {
        return SceneManagement::SceneManager::GetSceneAt(0).get_name();
    }
    catch (const xelcor::ManagedException&)
    {
        return System::String::FromUtf8("");
    }
}
// The enumerator's name, through the boxed value's own text.
System::String* PlatformInfo::get_platformName()
{
    // Boxing gives the bare enum value its managed type, which the virtual text call needs. The
    // text goes into the session header and is compared character by character with the remote
    // configuration's platform list, so renaming an enumerator changes which configurations match.
    return static_cast<System::Object*>(xelcor::Box(Application::get_platform()))->ToStringVirtual();
}
System::String* PlatformInfo::get_engineVersion() { return Application::get_orvexVersion(); }
System::String* PlatformInfo::get_deviceModel() { return SystemInfo::get_deviceModel(); }
System::String* PlatformInfo::get_deviceUniqueIdentifier()
{
    // Unlike its neighbours, this identifier comes from the analytics manager and not from
    // SystemInfo.
    return OrvexAnalyticsManager::get_deviceUniqueIdentifier();
}
System::String* PlatformInfo::get_operatingSystem() { return SystemInfo::get_operatingSystem(); }
System::String* PlatformInfo::get_processorType() { return SystemInfo::get_processorType(); }
int32_t PlatformInfo::get_systemMemorySize() { return SystemInfo::get_systemMemorySize(); }

int64_t PlatformInfo::NewSessionId()
{
    auto* bytes = System::SZArray<uint8_t>::New(8);
    m_Random->NextBytes(bytes);
    uint64_t value = 0;
    // Going from the last byte down to the first leaves byte 0 in the lowest bits: the bytes 01 02
    // 00 00 00 00 00 00 give 0x0201, which is 513.
    for (int32_t i = 7; i >= 0; --i)
        value = (value << 8) | bytes->Data()[i];
    // Clearing bit 63 before the cast keeps the result in the positive range: eight bytes of FF
    // give 0x7FFFFFFFFFFFFFFF, not -1.
    return int64_t(value & 0x7FFFFFFFFFFFFFFFull);
}

System::String* PlatformInfo::InstallModeText(int32_t code)
{
    // Codes count from 1 and the table from 0: code 1 reads entry 0, "dev_release", and code 5
    // reads entry 4, "store". Codes such as 0 or 6 return before the table is touched. A new
    // install kind needs both a table entry and a higher upper bound here.
    if (code < 1 || code > 5)
        return nullptr;
    return System::String::FromUtf8(kInstallModeTexts[code - 1]);
}
} // namespace OrvexEngine::Analytics
