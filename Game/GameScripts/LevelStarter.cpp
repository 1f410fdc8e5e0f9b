/*
 * Makes three start calls from the first Update and nothing afterwards. No code in this class
 * assigns the mover, camera or spawner, so those fields must be filled before that first frame.
 */
#include "Game/GameScripts/LevelStarter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameScripts::LevelStarter, GameScripts::kGameAssemblyName, "GameScripts", "LevelStarter",
                    OrvexEngine::MonoBehaviour)
{
    using GameScripts::LevelStarter;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelStarter::shipMover>("shipMover");
    c.Field<&LevelStarter::cameraFollow>("cameraFollow");
    c.Field<&LevelStarter::spawner>("spawner");
    c.Field<&LevelStarter::m_Started>("m_Started", kFieldPrivate);
    c.Method<&LevelStarter::Update>("Update");
}

namespace GameScripts
{
void LevelStarter::Update()
{
    if (m_Started)
        return;
    // Latched before the calls, so if one of them throws, the sequence isn't repeated on the next
    // frame.
    m_Started = true;
    xelcor::NullCheck(shipMover)->ResetToBaseValues();
    xelcor::NullCheck(cameraFollow)->BeginIntro();
    xelcor::NullCheck(spawner)->BeginWave();
}
}
