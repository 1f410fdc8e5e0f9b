/*
 * Holds per-object layout sizes and asks for a new layout when one of them may have changed. The
 * property setters funnel through SetAndDirty, while the enable, reparenting and animation
 * callbacks call SetDirty directly. Both routes end in LayoutRebuilder::MarkLayoutForRebuild,
 * which finds the layout root to queue. Nothing is computed here: layout code reads the stored
 * numbers through the ILayoutElement getters during a later rebuild.
 */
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
    // SetDirty casts the object's transform to RectTransform; without one the cast gives null and
    // no rebuild is ever queued.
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
    // The bodies are empty because the sizes are stored, not computed, but the interface still
    // needs them: a rebuild calls them on enabled layout elements.
    c.Virtual<&L::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&L::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&L::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&L::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&L::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kMethodFamily);
    c.Virtual<&L::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    c.Virtual<&L::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    c.Method<&L::SetDirty>("SetDirty", kMethodFamily);
    c.VirtualProperty<&L::get_ignoreLayout, &L::set_ignoreLayout>("ignoreLayout");
    c.VirtualProperty<&L::get_minWidth, &L::set_minWidth>("minWidth");
    c.VirtualProperty<&L::get_minHeight, &L::set_minHeight>("minHeight");
    c.VirtualProperty<&L::get_preferredWidth, &L::set_preferredWidth>("preferredWidth");
    c.VirtualProperty<&L::get_preferredHeight, &L::set_preferredHeight>("preferredHeight");
    c.VirtualProperty<&L::get_flexibleWidth, &L::set_flexibleWidth>("flexibleWidth");
    c.VirtualProperty<&L::get_flexibleHeight, &L::set_flexibleHeight>("flexibleHeight");
    c.VirtualProperty<&L::get_layoutPriority>("layoutPriority");
}

namespace OrvexEngine::UI
{
// Sizes start at -1, which means unset, rather than 0: zero is non-negative, so a fresh component
// would otherwise force its element's sizes to 0.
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

// Requests a layout only when SetValue returns true. T is deduced from both arguments, so a field
// and its value must have exactly the same type.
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

// The base class goes first, then the mark. Changes made while inactive were not marked, so this
// one also picks them up.
void LayoutElement::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

// The reverse order of OnEnable: the mark is requested before the base class handles the
// disabling.
void LayoutElement::OnDisable()
{
    SetDirty();
    UIBehaviour::OnDisable();
}

// Marking climbs from the current parent, so this call reaches the groups being left and the next
// one the groups being joined.
void LayoutElement::OnBeforeTransformParentChanged() { SetDirty(); }
void LayoutElement::OnTransformParentChanged() { SetDirty(); }
// Animation writes the fields without going through the setters, so there is no changed value to
// test and the mark is unconditional.
void LayoutElement::OnDidApplyAnimationProperties() { SetDirty(); }

void LayoutElement::SetDirty()
{
    if (!UIBehaviour::IsActiveVirtual(this))
        return;
    // A transform of another type becomes null here, which MarkLayoutForRebuild ignores.
    LayoutRebuilder::MarkLayoutForRebuild(xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(get_transform())));
}
}
