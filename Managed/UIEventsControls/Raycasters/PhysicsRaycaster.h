#pragma once

// Finds the 3D colliders under a pointer: a ray from the camera of its game object (or the main
// camera) through the pointer, as far as the camera sees, on the camera's culling layers that
// are also event layers; the hits are appended nearest first with their point and normal.

#include <cstdint>

#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"

namespace OrvexEngine
{
struct GameObject;
}

namespace OrvexEngine::EventSystems
{
struct PhysicsRaycaster : BaseRaycaster
{
    // The depth a raycaster without any camera reports.
    static constexpr int32_t kNoCameraDepth = 0xFFFFFF;

    Camera* m_EventCamera;
    int32_t m_EventMask;

    XELCOR_MANAGED_CLASS();

    void _ctor() { m_EventMask = -1; }

    Camera* get_eventCamera();
    int32_t get_depth();
    int32_t get_finalEventMask();
    int32_t get_eventMask() { return m_EventMask; }
    void set_eventMask(int32_t value) { m_EventMask = value; }
    void Raycast(PointerEventData* eventData, ResultList* resultAppendList);

protected:
    // The ray through the pointer and how far along it the camera sees; false without a camera.
    bool PointerRay(PointerEventData* eventData, Ray& ray, float& distance);
    // A hit of this raycaster on the object, numbered after the hits already in the list.
    RaycastResult HitOn(GameObject* gameObject, float distance, Vector3 point, Vector3 normal, PointerEventData* eventData,
                        ResultList* resultAppendList);
};
}
