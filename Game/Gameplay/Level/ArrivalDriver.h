#pragma once

// The ship's scripted flights at a level's start and end, on the touch input's object. It flies
// the ship as a held finger would, without touching its physics: the player's input off, the
// touch held to the right and the wanted speed written into the hold value the ship mover turns
// into thrust. The arrival brakes from `arrivalSpeed` to a standstill and then tells the level
// controller, while the departure object's fly-through (where it carries one) plays its leg in;
// the departure centres the ship, accelerates it away ever faster and lifts and pulls
// back the camera until the depth marker has passed its depth, then starts the level
// controller's leaving by name.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CameraFollow;
struct DepartureEffect;
struct LevelController;
struct SoundEffectsPlayer;
struct TouchInputController;

struct ArrivalDriver : OrvexEngine::MonoBehaviour
{
    TouchInputController* touchInput;
    LevelController* levelController;
    SoundEffectsPlayer* soundEffects;
    DepartureEffect* departureEffect;
    OrvexEngine::GameObject* depthMarker;
    OrvexEngine::GameObject* departureObject;
    float arrivalSpeed;
    float arrivalBrakeRate;
    float departureSpeed;
    // Grows by 0.2 every frame of the departure and keeps its value afterwards.
    float departureRate;
    float currentSpeed;
    float rateAtStart;
    bool arriving;
    bool departureShown;
    bool braking;
    CameraFollow* cameraFollow;

    XELCOR_MANAGED_CLASS();

    void StartArrival();
    void StartDeparture();
    System::Collections::IEnumerator* Run();
    System::Collections::IEnumerator* CentreShip();
    System::Collections::IEnumerator* WaitOneFrame();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunArrival(ArrivalDriver* self);
    XELCOR_ITERATOR static xelcor::Iterator RunDeparture(ArrivalDriver* self);
    XELCOR_ITERATOR static xelcor::Iterator RunCentreShip(ArrivalDriver* self);
    XELCOR_ITERATOR static xelcor::Iterator RunWaitOneFrame();
    void ReleaseTouch();
    void EndDeparture();
};
}
