/*
 * Turns a pointer position into a ray from the event camera, collects the 3D colliders along it
 * and appends them nearest first. PointerRay supplies the ray and its reach, get_finalEventMask
 * the layers, and HitOn the filled result. The camera is asked for through EventCameraOf at each
 * step, and its absence ends the cast before the physics is queried.
 */
#include "Managed/UIEventsControls/Raycasters/PhysicsRaycaster.h"

#include <algorithm>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::PhysicsRaycaster, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "PhysicsRaycaster", OrvexEngine::EventSystems::BaseRaycaster)
{
    using R = OrvexEngine::EventSystems::PhysicsRaycaster;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Event/Physics Raycaster");
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::Camera>{});
    // Only the mask is marked for serialization; the camera is a cache that get_eventCamera fills
    // on demand.
    c.Field<&R::m_EventCamera>("m_EventCamera", kFieldFamily);
    c.Field<&R::m_EventMask>("m_EventMask", kFieldFamily).Attribute<OrvexEngine::SerializeField>();
    c.Constructor<&R::_ctor>();
    c.Virtual<&R::Raycast>("Raycast");
    c.VirtualProperty<&R::get_eventCamera>("eventCamera");
    c.VirtualProperty<&R::get_depth>("depth");
    c.VirtualProperty<&R::get_finalEventMask>("finalEventMask");
    c.Property<&R::get_eventMask, &R::set_eventMask>("eventMask");
}

namespace OrvexEngine::EventSystems
{
// The main camera is returned but never stored in m_EventCamera. Each call without an own camera
// therefore looks for the component again, and picks up one added later or a change of main
// camera.
Camera* PhysicsRaycaster::get_eventCamera()
{
    if (!OrvexEngine::Object::op_Implicit(m_EventCamera))
        m_EventCamera = Component::GetComponent<Camera>(this);
    return OrvexEngine::Object::op_Implicit(m_EventCamera) ? m_EventCamera : Camera::get_main();
}

// The cast drops a fraction, so camera depths 1.2 and 1.8 both report 1.
int32_t PhysicsRaycaster::get_depth()
{
    Camera* camera = EventCameraOf(this);
    return camera != nullptr ? int32_t(camera->get_depth()) : kNoCameraDepth;
}

// A layer must be set in both masks: culling 0110 and event 0011 leave 0010. The event mask starts
// at -1, all bits set, so at first the culling mask alone decides.
int32_t PhysicsRaycaster::get_finalEventMask()
{
    Camera* camera = EventCameraOf(this);
    return camera != nullptr ? camera->get_cullingMask() & m_EventMask : -1;
}

// The reach is the span between the clip planes: near 0.5 and far 100 give 99.5. When it returns
// false, ray and distance are left as the caller set them.
bool PhysicsRaycaster::PointerRay(PointerEventData* eventData, Ray& ray, float& distance)
{
    Camera* camera = EventCameraOf(this);
    if (camera == nullptr)
        return false;
    const Vector2 position = eventData->get_position();
    ray = camera->ScreenPointToRay(Vector3{position.x, position.y, 0.0f});
    distance = camera->get_farClipPlane() - camera->get_nearClipPlane();
    return true;
}

// The index is the list's present count, so each result must be added before the next is made.
// With two hits already in the list, the next ones get 2 and 3.
RaycastResult PhysicsRaycaster::HitOn(GameObject* gameObject, float distance, Vector3 point, Vector3 normal,
                                      PointerEventData* eventData, ResultList* resultAppendList)
{
    RaycastResult result{};
    result.m_GameObject = gameObject;
    result.module = this;
    result.distance = distance;
    result.worldPosition = point;
    result.worldNormal = normal;
    result.screenPosition = eventData->get_position();
    result.index = float(resultAppendList->get_Count());
    return result;
}

void PhysicsRaycaster::Raycast(PointerEventData* eventData, ResultList* resultAppendList)
{
    Ray ray{};
    float distance = 0.0f;
    if (!PointerRay(eventData, ray, distance))
        return;
    System::SZArray<RaycastHit>* hits =
        Physics::RaycastAll(ray, distance, xelcor::CallVirtual<&PhysicsRaycaster::get_finalEventMask>(this));
    RaycastHit* first = hits->Data();
    // Sorting comes before numbering, so that a nearer hit also has the lower index. std::sort
    // promises no order among hits at equal distance.
    if (hits->Length() > 1)
        std::sort(first, first + hits->Length(), [](const RaycastHit& a, const RaycastHit& b) { return a.m_Distance < b.m_Distance; });
    for (int32_t i = 0; i < hits->Length(); ++i)
    {
        const RaycastHit& hit = first[i];
        resultAppendList->Add(HitOn(hit.m_Collider->get_gameObject(), hit.m_Distance, hit.m_Point, hit.m_Normal, eventData, resultAppendList));
    }
}
}
