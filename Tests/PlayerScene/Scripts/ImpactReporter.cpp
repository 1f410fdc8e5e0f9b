/*
 * Logs the first collision its game object enters, naming both objects, and ignores later ones.
 * The m_Reported flag carries that state between calls, and nothing in this class clears it.
 */
#include "Tests/PlayerScene/Scripts/ImpactReporter.h"

#include <string>

#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(PlayerSceneScripts::ImpactReporter, PlayerSceneScripts::kAssemblyName, "PlayerSceneScripts", "ImpactReporter",
                    OrvexEngine::MonoBehaviour)
{
    using PlayerSceneScripts::ImpactReporter;
    c.Flags(kTypeAttributePublic);
    c.Field<&ImpactReporter::m_Reported>("m_Reported", kFieldPrivate);
    c.Method<&ImpactReporter::OnCollisionEnter>("OnCollisionEnter");
}

namespace PlayerSceneScripts
{
void ImpactReporter::OnCollisionEnter(OrvexEngine::Collision* collision)
{
    // Checked before the collision is read, so a body that bounces or touches several objects
    // still logs a single line.
    if (m_Reported)
        return;
    m_Reported = true;
    const std::string self = System::String::ToUtf8(get_name());
    // The collision's game object is the one met; the script's own name comes from get_name on
    // itself.
    const std::string other = System::String::ToUtf8(collision->get_gameObject()->get_name());
    OrvexEngine::Debug::Log(System::String::FromUtf8("ImpactReporter '" + self + "': OnCollisionEnter with '" + other + "'"));
}
}
