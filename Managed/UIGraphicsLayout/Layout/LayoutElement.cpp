#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutIgnorer.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::LayoutElement, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "LayoutElement",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using OrvexEngine::SerializeField;
    using L = OrvexEngine::UI::LayoutElement;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Layout/Layout Element", 140);
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    c.Implements<OrvexEngine::UI::ILayoutElement>();
    c.Implements<OrvexEngine::UI::ILayoutIgnorer>();
    c.Field<&L::m_IgnoreLayout>("m_IgnoreLayout", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&L::m_MinWidth>("m_MinWidth", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&L::m_MinHeight>("m_MinHeight", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&L::m_PreferredWidth>("m_PreferredWidth", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&L::m_PreferredHeight>("m_PreferredHeight", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&L::m_FlexibleWidth>("m_FlexibleWidth", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&L::m_FlexibleHeight>("m_FlexibleHeight", kFieldPrivate).Attribute<SerializeField>();
    c.Constructor<&L::_ctor>();
    c.Virtual<&L::get_ignoreLayout>("get_ignoreLayout");
    c.Virtual<&L::set_ignoreLayout>("set_ignoreLayout");
    c.Virtual<&L::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&L::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&L::get_minWidth>("get_minWidth");
    c.Virtual<&L::set_minWidth>("set_minWidth");
    c.Virtual<&L::get_minHeight>("get_minHeight");
    c.Virtual<&L::set_minHeight>("set_minHeight");
    c.Virtual<&L::get_preferredWidth>("get_preferredWidth");
    c.Virtual<&L::set_preferredWidth>("set_preferredWidth");
    c.Virtual<&L::get_preferredHeight>("get_preferredHeight");
    c.Virtual<&L::set_preferredHeight>("set_preferredHeight");
    c.Virtual<&L::get_flexibleWidth>("get_flexibleWidth");
    c.Virtual<&L::set_flexibleWidth>("set_flexibleWidth");
    c.Virtual<&L::get_flexibleHeight>("get_flexibleHeight");
    c.Virtual<&L::set_flexibleHeight>("set_flexibleHeight");
    c.Virtual<&L::get_layoutPriority>("get_layoutPriority");
    c.Virtual<&L::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&L::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&L::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kMethodFamily);
    c.Virtual<&L::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    c.Virtual<&L::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Method<&L::SetDirty>("SetDirty", kMethodFamily);
    c.Property("ignoreLayout", "get_ignoreLayout", "set_ignoreLayout");
    c.Property("minWidth", "get_minWidth", "set_minWidth");
    c.Property("minHeight", "get_minHeight", "set_minHeight");
    c.Property("preferredWidth", "get_preferredWidth", "set_preferredWidth");
    c.Property("preferredHeight", "get_preferredHeight", "set_preferredHeight");
    c.Property("flexibleWidth", "get_flexibleWidth", "set_flexibleWidth");
    c.Property("flexibleHeight", "get_flexibleHeight", "set_flexibleHeight");
    c.Property("layoutPriority", "get_layoutPriority");
}

namespace OrvexEngine::UI
{
void LayoutElement::_ctor()
{
    m_IgnoreLayout = false;
    m_MinWidth = -1.0f;
    m_MinHeight = -1.0f;
    m_PreferredWidth = -1.0f;
    m_PreferredHeight = -1.0f;
    m_FlexibleWidth = -1.0f;
    m_FlexibleHeight = -1.0f;
}

template <typename T>
void LayoutElement::SetAndDirty(T& field, T value)
{
    if (PropertySetter::SetValue(field, value))
        SetDirty();
}

void LayoutElement::set_ignoreLayout(bool value) { SetAndDirty(m_IgnoreLayout, value); }
void LayoutElement::set_minWidth(float value) { SetAndDirty(m_MinWidth, value); }
void LayoutElement::set_minHeight(float value) { SetAndDirty(m_MinHeight, value); }
void LayoutElement::set_preferredWidth(float value) { SetAndDirty(m_PreferredWidth, value); }
void LayoutElement::set_preferredHeight(float value) { SetAndDirty(m_PreferredHeight, value); }
void LayoutElement::set_flexibleWidth(float value) { SetAndDirty(m_FlexibleWidth, value); }
void LayoutElement::set_flexibleHeight(float value) { SetAndDirty(m_FlexibleHeight, value); }

void LayoutElement::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable()
{
    SetDirty();
    UIBehaviour::OnDisable();
}

void LayoutElement::OnBeforeTransformParentChanged() { SetDirty(); }
void LayoutElement::OnTransformParentChanged() { SetDirty(); }
void LayoutElement::OnDidApplyAnimationProperties() { SetDirty(); }

void LayoutElement::SetDirty()
{
    if (!UIBehaviour::IsActiveVirtual(this))
        return;
    LayoutRebuilder::MarkLayoutForRebuild(xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(get_transform())));
}
}
