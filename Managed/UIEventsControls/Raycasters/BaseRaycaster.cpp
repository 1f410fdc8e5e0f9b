/*
 * Supplies the shared part of a raycaster: registration with RaycasterManager while enabled,
 * dispatch to a subclass's overrides, and a debug text. The C++ methods are not virtual
 * themselves, so the static helpers ending in Of go through the managed class to find the
 * override. Subclasses must provide the raycast and the event camera.
 */
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"

#include <string>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/EventDataText.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Raycasters/RaycasterManager.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::BaseRaycaster, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "BaseRaycaster", OrvexEngine::EventSystems::UIBehaviour)
{
    using OrvexEngine::EventSystems::BaseRaycaster;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Constructor<&BaseRaycaster::_ctor>();
    // Registered as abstract together with eventCamera, so a concrete raycaster has to override
    // both.
    c.Abstract<&BaseRaycaster::Raycast>("Raycast");
    c.Virtual<&BaseRaycaster::ToString>("ToString");
    c.Virtual<&BaseRaycaster::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&BaseRaycaster::OnDisable>("OnDisable", kMethodFamily);
    c.AbstractProperty<&BaseRaycaster::get_eventCamera>("eventCamera");
    // The obsolete note sits on the accessor, so this one property keeps the long form.
    c.Virtual<&BaseRaycaster::get_priority>("get_priority")
        .Attribute<System::ObsoleteAttribute>("Please use sortOrderPriority and renderOrderPriority");
    // Ties the property to the accessor registered by name just above, so the two strings must
    // match.
    c.Property("priority", "get_priority");
    c.VirtualProperty<&BaseRaycaster::get_sortOrderPriority>("sortOrderPriority");
    c.VirtualProperty<&BaseRaycaster::get_renderOrderPriority>("renderOrderPriority");
}

namespace OrvexEngine::EventSystems
{
// Reached when the base version is called directly and not through RaycastOf; it raises so that a
// lacking override is not mistaken for a raycast without hits.
void BaseRaycaster::Raycast(PointerEventData*, ResultList*) { xelcor::RaiseCorlibException("System", "MissingMethodException", "BaseRaycaster.Raycast is abstract."); }

Camera* BaseRaycaster::get_eventCamera() { xelcor::RaiseCorlibException("System", "MissingMethodException", "BaseRaycaster.eventCamera is abstract."); }

System::String* BaseRaycaster::ToString()
{
    std::string text = "Name: " + TextOf(reinterpret_cast<System::Object*>(get_gameObject())) + "\n";
    // Uses the dispatching helpers because a plain get_eventCamera() here would run the base
    // version and raise, and the priorities would show the base defaults.
    text += "eventCamera: " + TextOf(reinterpret_cast<System::Object*>(EventCameraOf(this))) + "\n";
    text += "sortOrderPriority: " + std::to_string(SortOrderPriorityOf(this)) + "\n";
    text += "renderOrderPriority: " + std::to_string(RenderOrderPriorityOf(this));
    return System::String::FromUtf8(text.c_str());
}

void BaseRaycaster::OnEnable()
{
    UIBehaviour::OnEnable();
    // Registered once the base has been enabled. An override of OnEnable has to call this one, or
    // its raycaster is not registered.
    RaycasterManager::AddRaycaster(this);
}

void BaseRaycaster::OnDisable()
{
    // Undoes OnEnable in reverse order, so the raycaster leaves the manager before the base is
    // disabled.
    RaycasterManager::RemoveRaycaster(this);
    UIBehaviour::OnDisable();
}

void BaseRaycaster::RaycastOf(BaseRaycaster* self, PointerEventData* eventData, ResultList* resultAppendList)
{
    // A direct self->Raycast would bind to the pointer's static type and land in the raising base
    // body; CallVirtual picks the override of the object's class.
    xelcor::CallVirtual<&BaseRaycaster::Raycast>(self, eventData, resultAppendList);
}

Camera* BaseRaycaster::EventCameraOf(BaseRaycaster* self) { return xelcor::CallVirtual<&BaseRaycaster::get_eventCamera>(self); }

// Gives the subclass's value where it overrides the property and INT32_MIN from the base
// otherwise.
int32_t BaseRaycaster::SortOrderPriorityOf(BaseRaycaster* self)
{
    return xelcor::CallVirtual<&BaseRaycaster::get_sortOrderPriority>(self);
}

int32_t BaseRaycaster::RenderOrderPriorityOf(BaseRaycaster* self)
{
    return xelcor::CallVirtual<&BaseRaycaster::get_renderOrderPriority>(self);
}
}
