/*
 * Counts the clicks delivered to Clicked and logs each with the running total, under the game
 * object's name. The class block gives the runtime the counter and the method by name.
 */
#include "Tests/PlayerScene/Scripts/ClickReporter.h"

#include <string>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(PlayerSceneScripts::ClickReporter, PlayerSceneScripts::kAssemblyName, "PlayerSceneScripts", "ClickReporter",
                    OrvexEngine::MonoBehaviour)
{
    using PlayerSceneScripts::ClickReporter;
    c.Flags(kTypeAttributePublic);
    c.Field<&ClickReporter::m_Clicks>("m_Clicks", kFieldPrivate);
    c.Method<&ClickReporter::Clicked>("Clicked");
}

namespace PlayerSceneScripts
{
void ClickReporter::Clicked()
{
    ++m_Clicks;
    const std::string self = System::String::ToUtf8(get_name());
    // The count was raised just before, so the first click logs "clicked, 1 so far"; a tap
    // delivered twice would show up as 2.
    OrvexEngine::Debug::Log(
        System::String::FromUtf8("ClickReporter '" + self + "': clicked, " + std::to_string(m_Clicks) + " so far"));
}
}
