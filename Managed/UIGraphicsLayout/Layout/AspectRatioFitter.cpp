/*
 * Registers the fitter and does its work in UpdateRect, which enabling, a changed setting and a
 * changed rect all reach directly. Each active run first releases the properties claimed in the
 * tracker, then claims those the current mode is about to write. Disabling releases them too and
 * asks for a layout rebuild, so that other controllers can place the rect again.
 */
#include "Managed/UIGraphicsLayout/Layout/AspectRatioFitter.h"

#include <cmath>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::UI::AspectRatioFitter::AspectMode, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "AspectRatioFitter/AspectMode")
{
    // These numbers repeat those of the C++ enum and must stay equal to them, since the field
    // holds the number.
    c.EnumValue("None", 0);
    c.EnumValue("WidthControlsHeight", 1);
    c.EnumValue("HeightControlsWidth", 2);
    c.EnumValue("FitInParent", 3);
    c.EnumValue("EnvelopeParent", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::AspectRatioFitter, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "AspectRatioFitter",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using F = OrvexEngine::UI::AspectRatioFitter;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Layout/Aspect Ratio Fitter", 142);
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::RectTransform>{});
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
    c.Implements<OrvexEngine::UI::ILayoutSelfController>();
    c.Field<&F::m_AspectMode>("m_AspectMode", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_AspectRatio>("m_AspectRatio", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_Rect>("m_Rect", kFieldPrivate);
    c.Constructor<&F::_ctor>();
    c.Method<&F::get_rectTransform>("get_rectTransform", kMethodPrivate);
    c.Virtual<&F::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&F::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&F::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&F::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&F::SetLayoutVertical>("SetLayoutVertical");
    c.Method<&F::SetDirty>("SetDirty", kMethodFamily);
    c.Property<&F::get_aspectMode, &F::set_aspectMode>("aspectMode");
    c.Property<&F::get_aspectRatio, &F::set_aspectRatio>("aspectRatio");
}

namespace OrvexEngine::UI
{
namespace
{
constexpr int32_t kDrivenWidth = 4096;
constexpr int32_t kDrivenHeight = 8192;
constexpr int32_t kDrivenStretched = 16134;

float AxisOf(Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }
}

RectTransform* AspectRatioFitter::get_rectTransform()
{
    // Looked up on first use and kept; the lookup runs again if the kept reference no longer
    // passes the engine's object test.
    if (!OrvexEngine::Object::op_Implicit(m_Rect))
        m_Rect = Component::GetComponent<RectTransform>(this);
    return m_Rect;
}

void AspectRatioFitter::set_aspectMode(AspectMode value)
{
    if (PropertySetter::SetValue(m_AspectMode, value))
        SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value)
{
    if (PropertySetter::SetValue(m_AspectRatio, value))
        SetDirty();
}

void AspectRatioFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void AspectRatioFitter::OnDisable()
{
    // The claims are released before the rebuild is requested, and the base class is told last,
    // the reverse of OnEnable.
    m_Tracker.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void AspectRatioFitter::SetDirty() { UpdateRect(); }

// Gives a zero size when there is no parent or the parent is not a RectTransform. In the two
// parent modes the size delta then comes out as zero on both axes.
Vector2 AspectRatioFitter::GetParentSize()
{
    auto* parent = xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(get_rectTransform()->get_parent()));
    if (!OrvexEngine::Object::op_Implicit(parent))
        return Vector2{0.0f, 0.0f};
    return parent->get_rect().get_size();
}

float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis)
{
    RectTransform* rect = get_rectTransform();
    // The anchors already give the rect a share of the parent's size, so only the difference is
    // returned. With a parent of 200, anchors at 0 and 1 and a wanted size of 100, the result is
    // 100 - 200 * 1 = -100.
    return size - AxisOf(GetParentSize(), axis) * (AxisOf(rect->get_anchorMax(), axis) - AxisOf(rect->get_anchorMin(), axis));
}

void AspectRatioFitter::UpdateRect()
{
    if (!IsActiveVirtual(this))
        return;
    // Done before the ratio test, so that neither a rejected ratio nor the None mode leaves a
    // property claimed from an earlier run.
    m_Tracker.Clear();
    // Keeps zero, negative, infinite and NaN ratios away from the divisions below.
    if (!std::isfinite(m_AspectRatio) || !(m_AspectRatio > 0.0f))
        return;
    RectTransform* rect = get_rectTransform();
    switch (m_AspectMode)
    {
        case AspectMode::WidthControlsHeight:
            m_Tracker.Add(this, rect, kDrivenHeight);
            // A width of 200 at a ratio of 2 gives a height of 100. The height mode multiplies
            // instead, so 100 gives 200 back.
            rect->SetSizeAlongAxis(1, rect->get_rect().m_Width / m_AspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            m_Tracker.Add(this, rect, kDrivenWidth);
            rect->SetSizeAlongAxis(0, rect->get_rect().m_Height * m_AspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent:
        {
            m_Tracker.Add(this, rect, kDrivenStretched);
            // The anchors must be stretched before the size delta is worked out, because
            // GetSizeDeltaToProduceSize reads them back from the rect.
            rect->set_anchorMin(Vector2{0.0f, 0.0f});
            rect->set_anchorMax(Vector2{1.0f, 1.0f});
            rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
            // The axis left at 0 takes the parent's full size, as the anchors span the parent.
            Vector2 sizeDelta{0.0f, 0.0f};
            const Vector2 parentSize = GetParentSize();
            // Compares the width the parent's height would call for with its real width.
            // Multiplying avoids a division by a parent height of zero.
            const bool parentWider = parentSize.y * m_AspectRatio < parentSize.x;
            // Takes the parent's full width and derives the height, or the other way round. For a
            // parent of 400 by 100 at a ratio of 2, parentWider is true: FitInParent sets
            // sizeDelta.x to 200 - 400 = -200, giving 200 by 100, while EnvelopeParent sets
            // sizeDelta.y to 200 - 100 = 100, giving 400 by 200.
            if (parentWider != (m_AspectMode == AspectMode::FitInParent))
                sizeDelta.y = GetSizeDeltaToProduceSize(parentSize.x / m_AspectRatio, 1);
            else
                sizeDelta.x = GetSizeDeltaToProduceSize(parentSize.y * m_AspectRatio, 0);
            rect->set_sizeDelta(sizeDelta);
            break;
        }
        default: break;
    }
}
}
