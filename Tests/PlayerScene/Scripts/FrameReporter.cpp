/*
 * Logs the lifecycle messages a script receives, with updates numbered from 1 and thinned out. The
 * one-line handlers in the header and Update here share Report, which puts the object's name
 * before the message.
 */
#include "Tests/PlayerScene/Scripts/FrameReporter.h"

#include <string>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(PlayerSceneScripts::FrameReporter, PlayerSceneScripts::kAssemblyName, "PlayerSceneScripts", "FrameReporter",
                    OrvexEngine::MonoBehaviour)
{
    using PlayerSceneScripts::FrameReporter;
    c.Flags(kTypeAttributePublic);
    c.Field<&FrameReporter::m_Updates>("m_Updates", kFieldPrivate);
    c.Method<&FrameReporter::Awake>("Awake");
    c.Method<&FrameReporter::OnEnable>("OnEnable");
    c.Method<&FrameReporter::Start>("Start");
    c.Method<&FrameReporter::Update>("Update");
    c.Method<&FrameReporter::OnDisable>("OnDisable");
    c.Method<&FrameReporter::OnDestroy>("OnDestroy");
}

namespace PlayerSceneScripts
{
namespace
{
constexpr int32_t kEarlyUpdatesReported = 3;
constexpr int32_t kUpdateReportInterval = 30;
}  // namespace

void FrameReporter::Update()
{
    ++m_Updates;
    // Reports updates 1, 2, 3, 30, 60 and so on. The window test waits for "Update 180", a
    // multiple of 30, so a new interval must still divide its frame.
    if (m_Updates <= kEarlyUpdatesReported || m_Updates % kUpdateReportInterval == 0)
        Report(("Update " + std::to_string(m_Updates)).c_str());
}

void FrameReporter::Report(const char* message)
{
    std::string name = System::String::ToUtf8(get_name());
    // The message stays last on the line, since the window test's pattern expects the line to end
    // with the update number.
    OrvexEngine::Debug::Log(System::String::FromUtf8("FrameReporter '" + name + "': " + message));
}
}
