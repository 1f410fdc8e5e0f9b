// The fitters: a content size fitter sizes its rect in the layout passes from the layout
// queries; an aspect ratio fitter keeps a ratio at once, from its own side or its parent.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIGraphicsLayout/Layout/AspectRatioFitter.h"
#include "Managed/UIGraphicsLayout/Layout/ContentSizeFitter.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::ReportingElement;
using OrvexEngine::Vector2;
using OrvexEngine::UI::AspectRatioFitter;
using OrvexEngine::UI::ContentSizeFitter;
using Aspect = AspectRatioFitter::AspectMode;

// Drives the fitters without a canvas object: the content size fitter acts when a test sends the
// will-render event, and the aspect ratio fitter inside the setters.
class FitterTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
    }

    // Reads the resulting rect instead of sizeDelta, which equals the size only when the anchors
    // coincide.
    static Vector2 SizeOf(GameObject& object)
    {
        const OrvexEngine::Rect rect = RectOf(object)->get_rect();
        return Vector2{rect.m_Width, rect.m_Height};
    }
};

TEST_F(FitterTest, AContentSizeFitterTakesThePreferredOrMinimumSizeInTheLayoutPass)
{
    GameObject& panel = MakeUIObject("panel");
    SetCentredSize(panel, 40.0f, 30.0f);
    auto* element = Add<ReportingElement>(panel);
    element->sizes[1] = 180.0f;  // preferred width
    auto* fitter = Add<ContentSizeFitter>(panel);
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(ContentSizeFitter::FitMode::MinSize);
    // Runs the layout pass. The width grows from 40 to the preferred 180, and the height falls
    // from 30 to 0 because nothing reports a minimum.
    OrvexEngine::Canvas::SendWillRenderCanvases();
    EXPECT_FLOAT_EQ(SizeOf(panel).x, 180.0f);
    EXPECT_FLOAT_EQ(SizeOf(panel).y, 0.0f);  // no minimum height anywhere
    // Fitting changes the size and leaves the centred anchors alone.
    EXPECT_FLOAT_EQ(RectOf(panel)->get_anchorMin().x, 0.5f);

    // Unconstrained leaves the rect to others.
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    element->sizes[1] = 20.0f;
    OrvexEngine::Canvas::SendWillRenderCanvases();
    // The preferred width is now 20, but an unconstrained axis is not written, so the 180 of the
    // earlier pass stays.
    EXPECT_FLOAT_EQ(SizeOf(panel).x, 180.0f);
}

TEST_F(FitterTest, AWidthControlledHeightFollowsTheWidthAtOnce)
{
    GameObject& object = MakeUIObject("image");
    SetCentredSize(object, 300.0f, 10.0f);
    auto* fitter = Add<AspectRatioFitter>(object);
    fitter->set_aspectRatio(2.0f);
    fitter->set_aspectMode(Aspect::WidthControlsHeight);
    // Height is width divided by ratio: 300 / 2 = 150. No layout pass is sent in this test.
    EXPECT_FLOAT_EQ(SizeOf(object).y, 150.0f);
    // Passes the current height back, so only the width changes; the fitter answers with 100 / 2 =
    // 50.
    RectOf(object)->set_sizeDelta(Vector2{100.0f, SizeOf(object).y});
    EXPECT_FLOAT_EQ(SizeOf(object).y, 50.0f);
}

TEST_F(FitterTest, ParentModesFitInsideOrEnvelopeTheParent)
{
    struct Case
    {
        Aspect mode;
        float ratio;
        Vector2 size, sizeDelta;
    };
    // The parent is 400 x 200. At ratio 1, fitting inside is limited by the height and gives 200 x
    // 200, while enveloping takes the full width and gives 400 x 400. The child's anchors stretch
    // over the parent, so sizeDelta is the size minus the parent's: (-200, 0) and (0, 200). Ratio
    // 2 is the parent's own, so both modes match it exactly.
    const Case cases[] = {
        {Aspect::FitInParent, 1.0f, {200, 200}, {-200, 0}},
        {Aspect::EnvelopeParent, 1.0f, {400, 400}, {0, 200}},
        {Aspect::FitInParent, 2.0f, {400, 200}, {0, 0}},
        {Aspect::EnvelopeParent, 2.0f, {400, 200}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        GameObject& parent = MakeUIObject("parent");
        SetCentredSize(parent, 400.0f, 200.0f);
        GameObject& child = MakeUIObject("child", &parent);
        SetCentredSize(child, 10.0f, 10.0f);
        auto* fitter = Add<AspectRatioFitter>(child);
        fitter->set_aspectRatio(c.ratio);
        fitter->set_aspectMode(c.mode);
        EXPECT_FLOAT_EQ(SizeOf(child).x, c.size.x) << int(c.mode) << " " << c.ratio;
        EXPECT_FLOAT_EQ(SizeOf(child).y, c.size.y) << int(c.mode) << " " << c.ratio;
        EXPECT_FLOAT_EQ(RectOf(child)->get_sizeDelta().x, c.sizeDelta.x) << int(c.mode) << " " << c.ratio;
        EXPECT_FLOAT_EQ(RectOf(child)->get_sizeDelta().y, c.sizeDelta.y) << int(c.mode) << " " << c.ratio;
    }
}

TEST_F(FitterTest, NoneAndUnusableRatiosLeaveTheRectAsItIs)
{
    // The 1 is a usable ratio and stands for the None case; the others are tried with a mode that
    // would apply them. Unchecked, a width of 30 would give a height of -15 for -2, 0 for infinity
    // and no finite height for 0.
    for (float ratio : {1.0f, 0.0f, -2.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
    {
        GameObject& object = MakeUIObject("image");
        SetCentredSize(object, 30.0f, 20.0f);
        auto* fitter = Add<AspectRatioFitter>(object);
        // Written to the field directly, so the ratio reaches the fitter without passing through
        // set_aspectRatio.
        fitter->m_AspectRatio = ratio;  // as loaded
        // NaN compares unequal to 1, so it takes the WidthControlsHeight branch like the other
        // unusable ratios.
        fitter->set_aspectMode(ratio == 1.0f ? Aspect::None : Aspect::WidthControlsHeight);
        EXPECT_FLOAT_EQ(SizeOf(object).x, 30.0f) << ratio;
        EXPECT_FLOAT_EQ(SizeOf(object).y, 20.0f) << ratio;
    }
}
}
