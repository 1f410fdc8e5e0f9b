#pragma once

// The countdown of a target level toward its drifting targets. StartCountdown draws a length in
// frames (the countdown counts frames, not seconds) and shows the gauge, whose fill falls frame by
// frame. Destroying the last target completes the level at once. A countdown that ends with no
// target destroyed runs the time-up: the ship loses control, the targets stop, the alert shows 5
// and the last target is marked and blown up, and the level fails. A countdown that ends after a
// target was destroyed just stops: the level goes on without it.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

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

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void StartCountdown();
    // Called by a target each time one is destroyed.
    void CheckTargets();
    void BeginTimeUp();
    System::Collections::IEnumerator* Countdown();
    System::Collections::IEnumerator* TimeUp();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunCountdown(LevelObjective* objective);
    XELCOR_ITERATOR static xelcor::Iterator RunTimeUp(LevelObjective* objective);
    void ShowGauge(bool shown);
    void StopTargets();
    void ShowAlert(bool shown);
    void MarkLastTarget();
    void BlowUpLastTarget();
};
}
