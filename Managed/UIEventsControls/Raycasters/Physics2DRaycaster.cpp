/*
 * Casts the pointer's ray into the 2D physics and appends one result for each hit, keeping the
 * order received. The ray, its length and the common part of a result come from PhysicsRaycaster
 * through PointerRay and HitOn. This class adds the object's distance and the sprite renderer's
 * sorting.
 */
#include "Managed/UIEventsControls/Raycasters/Physics2DRaycaster.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Physics2D.h"
#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::Physics2DRaycaster, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "Physics2DRaycaster", OrvexEngine::EventSystems::PhysicsRaycaster)
{
    using R = OrvexEngine::EventSystems::Physics2DRaycaster;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Event/Physics 2D Raycaster");
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::Camera>{});
    c.Constructor<&R::_ctor>();
    c.Virtual<&R::Raycast>("Raycast");
}

namespace OrvexEngine::EventSystems
{
void Physics2DRaycaster::Raycast(PointerEventData* eventData, ResultList* resultAppendList)
{
    Ray ray{};
    float distance = 0.0f;
    if (!PointerRay(eventData, ray, distance))
        return;
    // The mask is fetched by a virtual call, so a derived class that overrides finalEventMask also
    // decides which layers are hit here.
    System::SZArray<RaycastHit2D>* hits =
        Physics2D::GetRayIntersectionAll(ray, distance, xelcor::CallVirtual<&PhysicsRaycaster::get_finalEventMask>(this));
    // Reached only after PointerRay has found a camera; without one the method has already
    // returned and the list is unchanged.
    const Vector3 cameraPosition = EventCameraOf(this)->get_transform()->get_position();
    for (int32_t i = 0; i < hits->Length(); ++i)
    {
        RaycastHit2D& hit = hits->At(i);
        Collider2D* collider = hit.get_collider();
        // A renderer supplies only its sorting; an object without one sorts at 0.
        SpriteRenderer* renderer = Component::GetComponent<SpriteRenderer>(collider);
        // The distance runs to the object's position, not to the point hit: a camera 10 units
        // straight in front of an object's origin reports 10 even for a hit near its edge. The 2D
        // point and normal get z 0.
        RaycastResult result = HitOn(collider->get_gameObject(), Vector3::Distance(cameraPosition, hit.get_transform()->get_position()),
                                     Vector3{hit.m_Point.x, hit.m_Point.y, 0.0f}, Vector3{hit.m_Normal.x, hit.m_Normal.y, 0.0f},
                                     eventData, resultAppendList);
        result.sortingLayer = renderer != nullptr ? renderer->get_sortingLayerID() : 0;
        result.sortingOrder = renderer != nullptr ? renderer->get_sortingOrder() : 0;
        resultAppendList->Add(result);
    }
}
}
