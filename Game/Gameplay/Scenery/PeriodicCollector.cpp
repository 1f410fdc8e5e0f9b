/*
 * Checks the engine's frame count on each Update and collects when it divides evenly.
 */
#include "Game/Gameplay/Scenery/PeriodicCollector.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"

XELCOR_DEFINE_CLASS(Game::PeriodicCollector, GameScripts::kGameAssemblyName, "", "PeriodicCollector", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::PeriodicCollector::Update>("Update", kMethodPrivate);
}

namespace Game
{
void PeriodicCollector::Update()
{
    // Frames 30, 60 and 90 collect and 31 does not; a count of 0 would pass the test too.
    if (OrvexEngine::Time::get_frameCount() % kFramesPerCollection == 0)
        System::GC::Collect();
}
}
