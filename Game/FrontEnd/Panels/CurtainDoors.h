#pragma once

// The two doors that cover the screen during scene changes: placed closed or open, opened and
// closed by routines started by name. The doors accelerate every frame (x 1.3 + 0.05 opening,
// x 1.1 + 0.01 closing), so that long distances still finish quickly. Once closed they hand
// over: to the scene loader while a level is being left for the menu, otherwise to the menu
// flow, each called by its operation's name.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct CurtainDoors : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Component* upperDoor;
    OrvexEngine::Component* lowerDoor;
    // The current easing rate.
    float speed;
    float upperOpenY;
    float lowerOpenY;
    float closedY;
    OrvexEngine::MonoBehaviour* sceneLoader;
    OrvexEngine::MonoBehaviour* menuFlow;
    float startSpeed;
    bool moving;

    XELCOR_MANAGED_CLASS();

    void Start();
    void PlaceClosed();
    void PlaceOpen();
    System::Collections::IEnumerator* OpenDoors();
    System::Collections::IEnumerator* CloseDoors();

private:
    XELCOR_ITERATOR static xelcor::Iterator OpenSteps(CurtainDoors* doors);
    XELCOR_ITERATOR static xelcor::Iterator CloseSteps(CurtainDoors* doors);
    void EaseDoors(float upperY, float lowerY);
    void PlaceDoors(float upperY, float lowerY);
};
}
