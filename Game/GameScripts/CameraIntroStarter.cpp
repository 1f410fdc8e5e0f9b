/*
 * Starts the camera follow's intro from the first Update and then stays idle, with m_Started as
 * the latch.
 */
#include "Game/GameScripts/CameraIntroStarter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameScripts::CameraIntroStarter, GameScripts::kGameAssemblyName, "GameScripts", "CameraIntroStarter",
                    OrvexEngine::MonoBehaviour)
{
    using GameScripts::CameraIntroStarter;
    c.Flags(kTypeAttributePublic);
    c.Field<&CameraIntroStarter::cameraFollow>("cameraFollow");
    c.Field<&CameraIntroStarter::m_Started>("m_Started", kFieldPrivate);
    c.Method<&CameraIntroStarter::Update>("Update");
}

namespace GameScripts
{
void CameraIntroStarter::Update()
{
    if (m_Started)
        return;
    // Set before the call, so a missing cameraFollow fails its null check once and not again in
    // every later frame.
    m_Started = true;
    xelcor::NullCheck(cameraFollow)->BeginIntro();
}
}
