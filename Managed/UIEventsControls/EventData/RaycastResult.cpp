/*
 * Registers the raycast hit as a managed value type and implements its validity test, reset and
 * diagnostic text. A hit counts as valid when both its object and its raycaster are still alive,
 * and ToString relies on that test before it touches the raycaster.
 */
#include "Managed/UIEventsControls/EventData/RaycastResult.h"

#include <string>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/EventDataText.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::RaycastResult, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "RaycastResult", System::ValueType)
{
    using OrvexEngine::EventSystems::RaycastResult;
    // Managed value types are sealed and derive from System::ValueType, so a hit is copied on
    // assignment and has no identity of its own.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&RaycastResult::m_GameObject>("m_GameObject", kFieldPrivate);
    c.Field<&RaycastResult::module>("module");
    c.Field<&RaycastResult::distance>("distance");
    c.Field<&RaycastResult::index>("index");
    c.Field<&RaycastResult::depth>("depth");
    c.Field<&RaycastResult::sortingLayer>("sortingLayer");
    c.Field<&RaycastResult::sortingOrder>("sortingOrder");
    c.Field<&RaycastResult::worldPosition>("worldPosition");
    c.Field<&RaycastResult::worldNormal>("worldNormal");
    c.Field<&RaycastResult::screenPosition>("screenPosition");
    c.Method<&RaycastResult::Clear>("Clear");
    c.Virtual<&RaycastResult::ToString>("ToString");
    c.Property<&RaycastResult::get_gameObject, &RaycastResult::set_gameObject>("gameObject");
    c.Property<&RaycastResult::get_isValid>("isValid");
}

namespace OrvexEngine::EventSystems
{
namespace
{
// Formats with six decimals per component, so (0, 1, 0) reads "(0.000000, 1.000000, 0.000000)".
std::string VectorText(Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}

bool RaycastResult::get_isValid()
{
    // Both parts are needed: a default result has neither, and a hit whose raycaster was destroyed
    // is invalid even if its object lives on.
    return OrvexEngine::Object::op_Inequality(module, nullptr) && OrvexEngine::Object::op_Inequality(m_GameObject, nullptr);
}

void RaycastResult::Clear()
{
    *this = RaycastResult{};
    // A cleared hit is not all zero: its normal points up. A plain RaycastResult{} has a zero
    // normal, so the two differ in this field although both are invalid.
    worldNormal = Vector3{0.0f, 1.0f, 0.0f};
}

System::String* RaycastResult::ToString()
{
    // This guard has to come first, because the lines below call into the raycaster.
    if (!get_isValid())
        return System::String::FromUtf8("");
    // Looks for a camera among the components beside the raycaster, which need not be the event
    // camera it reports. Without one the line reads "Null".
    auto* camera = reinterpret_cast<System::Object*>(module->GetComponent<Camera>());
    std::string text = "Name: " + TextOf(reinterpret_cast<System::Object*>(m_GameObject)) + "\n";
    text += "module: " + TextOf(reinterpret_cast<System::Object*>(module)) + "\n";
    text += "module camera: " + TextOf(camera) + "\n";
    text += "distance: " + std::to_string(distance) + "\n";
    // The index is a float, so the third hit prints as "2.000000" and not as "2".
    text += "index : " + std::to_string(index) + "\n";
    text += "depth: " + std::to_string(depth) + "\n";
    text += "worldNormal: " + VectorText(worldNormal) + "\n";
    text += "worldPosition: " + VectorText(worldPosition) + "\n";
    text += "screenPosition: (" + std::to_string(screenPosition.x) + ", " + std::to_string(screenPosition.y) + ")\n";
    // The two priorities are not stored in the hit; the raycaster is asked while the text is
    // built, so they show its present values.
    text += "module.sortOrderPriority: " + std::to_string(BaseRaycaster::SortOrderPriorityOf(module)) + "\n";
    text += "module.renderOrderPriority: " + std::to_string(BaseRaycaster::RenderOrderPriorityOf(module)) + "\n";
    text += "sortingLayer: " + std::to_string(sortingLayer) + "\n";
    text += "sortingOrder: " + std::to_string(sortingOrder);
    return System::String::FromUtf8(text.c_str());
}
}
