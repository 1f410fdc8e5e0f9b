/*
 * Calls SetUp once, from the first Update, on the MusicPlayer that shares its game object;
 * m_Started makes later frames return early.
 */
#include "Game/GameScripts/MusicStarter.h"

#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameScripts::MusicStarter, GameScripts::kGameAssemblyName, "GameScripts", "MusicStarter",
                    OrvexEngine::MonoBehaviour)
{
    using GameScripts::MusicStarter;
    c.Flags(kTypeAttributePublic);
    c.Field<&MusicStarter::m_Started>("m_Started", kFieldPrivate);
    c.Method<&MusicStarter::Update>("Update");
}

namespace GameScripts
{
void MusicStarter::Update()
{
    if (m_Started)
        return;
    // Set ahead of the lookup, so a missing player fails once instead of every frame.
    m_Started = true;
    xelcor::NullCheck(GetComponent<Game::MusicPlayer>())->SetUp();
}
}
