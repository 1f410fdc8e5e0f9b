#pragma once

// Finds the 2D colliders a ray from the camera through the pointer passes, in the order the 2D
// physics returns them, each at its object's distance from the camera and with the sorting
// layer and order of its sprite renderer (0 without one).

#include "Managed/UIEventsControls/Raycasters/PhysicsRaycaster.h"

namespace OrvexEngine::EventSystems
{
struct Physics2DRaycaster : PhysicsRaycaster
{
    XELCOR_MANAGED_CLASS();

    void _ctor() { PhysicsRaycaster::_ctor(); }

    void Raycast(PointerEventData* eventData, ResultList* resultAppendList);
};
}
