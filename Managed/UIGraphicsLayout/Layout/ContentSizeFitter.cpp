/*
 * Registers the fitter and sizes its rect when the layout system calls the horizontal and then the
 * vertical method. A changed mode or rect dimension writes no size itself: it only marks the rect
 * for a rebuild, which leads back to those two methods. Both share one tracker, which the
 * horizontal call empties and both then fill, so the vertical call must come second.
 */
#include "Managed/UIGraphicsLayout/Layout/ContentSizeFitter.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutUtility.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::UI::ContentSizeFitter::FitMode, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "ContentSizeFitter/FitMode")
{
    // Must match the numbers of the C++ enum, because the fit fields hold the number.
    c.EnumValue("Unconstrained", 0);
    c.EnumValue("MinSize", 1);
    c.EnumValue("PreferredSize", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ContentSizeFitter, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ContentSizeFitter",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using F = OrvexEngine::UI::ContentSizeFitter;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Layout/Content Size Fitter", 141);
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    c.Implements<OrvexEngine::UI::ILayoutSelfController>();
    c.Field<&F::m_HorizontalFit>("m_HorizontalFit", kFieldFamily).Attribute<SerializeField>();
    c.Field<&F::m_VerticalFit>("m_VerticalFit", kFieldFamily).Attribute<SerializeField>();
    c.Field<&F::m_Rect>("m_Rect", kFieldPrivate);
    c.Constructor<&F::_ctor>();
    c.Method<&F::get_rectTransform>("get_rectTransform", kMethodPrivate);
    c.Virtual<&F::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&F::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&F::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&F::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&F::SetLayoutVertical>("SetLayoutVertical");
    c.Method<&F::SetDirty>("SetDirty", kMethodFamily);
    c.Property<&F::get_horizontalFit, &F::set_horizontalFit>("horizontalFit");
    c.Property<&F::get_verticalFit, &F::set_verticalFit>("verticalFit");
}

namespace OrvexEngine::UI
{
namespace
{
constexpr int32_t kDrivenSizeDeltaX = 4096;
constexpr int32_t kDrivenSizeDeltaY = 8192;
}

RectTransform* ContentSizeFitter::get_rectTransform()
{
    // The component is fetched once and kept, and fetched again only if the kept reference fails
    // the engine's object test.
    if (!OrvexEngine::Object::op_Implicit(m_Rect))
        m_Rect = Component::GetComponent<RectTransform>(this);
    return m_Rect;
}

void ContentSizeFitter::set_horizontalFit(FitMode value)
{
    if (PropertySetter::SetValue(m_HorizontalFit, value))
        SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value)
{
    if (PropertySetter::SetValue(m_VerticalFit, value))
        SetDirty();
}

void ContentSizeFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable()
{
    m_Tracker.Clear();
    // Marks the rect directly instead of through SetDirty, whose active test could drop the
    // request while the component is going away. The rebuild lets the layout settle without this
    // fitter.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::SetDirty()
{
    // An inactive fitter asks for nothing; OnEnable makes the request once it is active again.
    if (IsActiveVirtual(this))
        LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    // Only the horizontal pass clears. Clearing in the vertical pass as well would release the
    // claim on the width that was made just before.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

// Serves both axes, with 0 for the width and 1 for the height. The two modes are independent, so
// one axis can be fitted while the other is left alone.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis)
{
    const FitMode fitting = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    RectTransform* rect = get_rectTransform();
    if (fitting == FitMode::Unconstrained)
    {
        // An empty mask: the rect is recorded but no property is claimed, and its size on this
        // axis stays as it was set.
        m_Tracker.Add(this, rect, 0);
        return;
    }
    m_Tracker.Add(this, rect, axis == 0 ? kDrivenSizeDeltaX : kDrivenSizeDeltaY);
    // Whatever is neither Unconstrained nor MinSize is treated as PreferredSize. With a minimum of
    // 40 and a preferred size of 120, MinSize sets the axis to 40 and PreferredSize to 120.
    const float size = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeAlongAxis(axis, size);
}
}
