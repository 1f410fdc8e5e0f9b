#pragma once

// The level's countdown toward its targets. Here are its fields and the start of the countdown,
// which only notes that it runs; the countdown itself comes with the target levels.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
struct Image;
}

namespace Game
{
struct LevelController;

struct LevelObjective : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Image* gauge;
    float framesLeft;
    float totalFrames;
    float minFrames;
    float maxFrames;
    System::Collections::Generic::List<OrvexEngine::GameObject*>* targets;
    OrvexEngine::Transform* lastTarget;
    OrvexEngine::GameObject* shipObject;
    LevelController* levelController;
    OrvexEngine::GameObject* marker;
    bool targetDestroyed;
    OrvexEngine::Transform* timeUpEffectPrefab;
    bool countdownStarted;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void StartCountdown() { countdownStarted = true; }
};
}
