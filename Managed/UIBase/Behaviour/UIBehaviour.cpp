#include "Managed/UIBase/Behaviour/UIBehaviour.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::UIBehaviour, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "UIBehaviour", OrvexEngine::MonoBehaviour)
{
    using OrvexEngine::EventSystems::UIBehaviour;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&UIBehaviour::Awake>("Awake", kMethodFamily);
    c.Virtual<&UIBehaviour::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&UIBehaviour::Start>("Start", kMethodFamily);
    c.Virtual<&UIBehaviour::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&UIBehaviour::OnDestroy>("OnDestroy", kMethodFamily);
    c.Virtual<&UIBehaviour::IsActive>("IsActive");
    c.Virtual<&UIBehaviour::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&UIBehaviour::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kMethodFamily);
    c.Virtual<&UIBehaviour::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    c.Virtual<&UIBehaviour::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Virtual<&UIBehaviour::OnCanvasGroupChanged>("OnCanvasGroupChanged", kMethodFamily);
    c.Virtual<&UIBehaviour::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kMethodFamily);
    c.Method<&UIBehaviour::IsDestroyed>("IsDestroyed");
}

namespace OrvexEngine::EventSystems
{
bool UIBehaviour::IsActiveVirtual(UIBehaviour* self)
{
    return xelcor::CallVirtual<&UIBehaviour::IsActive>(self);
}
}
