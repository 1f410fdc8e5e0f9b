/*
 * Registers the canvas group with the managed runtime, forwards its properties to the native group
 * and answers the raycast filter interface from one of them. No value is cached here, so a changed
 * native flag shows in the next answer.
 */
#include "Managed/EngineAPI/Components/CanvasGroup.h"

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_CANVAS_GROUP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::CanvasGroup, OrvexEngine::kEngineImageName, "OrvexEngine", "CanvasGroup",
                    OrvexEngine::Behaviour)
{
    using OrvexEngine::CanvasGroup;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Implements<OrvexEngine::ICanvasRaycastFilter>();
    // Registered as a virtual method because it fills the slot of the interface declared just
    // above.
    c.Virtual<&CanvasGroup::IsRaycastLocationValid>("IsRaycastLocationValid");
    c.Property<&CanvasGroup::get_alpha, &CanvasGroup::set_alpha>("alpha");
    c.Property<&CanvasGroup::get_interactable>("interactable");
    c.Property<&CanvasGroup::get_blocksRaycasts>("blocksRaycasts");
    c.Property<&CanvasGroup::get_ignoreParentGroups>("ignoreParentGroups");
}

namespace OrvexEngine
{
using namespace InternalCalls;

float CanvasGroup::get_alpha() { return CanvasGroup_get_alpha::Invoke(this); }
void CanvasGroup::set_alpha(float value) { CanvasGroup_set_alpha::Invoke(this, value); }
bool CanvasGroup::get_interactable() { return CanvasGroup_get_interactable::Invoke(this); }
bool CanvasGroup::get_blocksRaycasts() { return CanvasGroup_get_blocksRaycasts::Invoke(this); }
bool CanvasGroup::get_ignoreParentGroups() { return CanvasGroup_get_ignoreParentGroups::Invoke(this); }
// The point and the camera are left unnamed because the answer does not depend on them: the whole
// group accepts a raycast or the whole group refuses it.
bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) { return get_blocksRaycasts(); }
}
