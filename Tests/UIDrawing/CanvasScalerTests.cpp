// The canvas scaler: the scale a screen gets in each match mode and physical unit, the setters'
// limits, and what it writes to its canvas (only on change, never a non-positive factor).

#include <cmath>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/UIGraphicsLayout/Scaling/CanvasScaler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::UI::CanvasScaler;
using Match = CanvasScaler::ScreenMatchMode;

TEST(CanvasScalerScaleTest, ScreensAgainstAReferenceOf800By600)
{
    struct Case
    {
        Vector2 screen;
        Match mode;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1600, 1200}, Match::MatchWidthOrHeight, 0.0f, 2.0f}, {{1600, 1200}, Match::MatchWidthOrHeight, 0.7f, 2.0f},
        {{1600, 1200}, Match::Expand, 0.0f, 2.0f},             {{1600, 1200}, Match::Shrink, 0.0f, 2.0f},
        {{1600, 300}, Match::MatchWidthOrHeight, 0.0f, 2.0f},  {{1600, 300}, Match::MatchWidthOrHeight, 1.0f, 0.5f},
        {{1600, 300}, Match::MatchWidthOrHeight, 0.5f, 1.0f},  {{1600, 300}, Match::Expand, 0.0f, 0.5f},
        {{1600, 300}, Match::Shrink, 0.0f, 2.0f},              {{1600, 300}, Match(7), 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleForScreen(c.screen, Vector2{800, 600}, c.mode, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " mode " << int(c.mode) << " match " << c.match;
    // Dots per unit are counted per inch, so 72 points or 6 picas make one. An unknown unit falls
    // back to 1, which keeps a later division by it valid.
    EXPECT_EQ(CanvasScaler::DotsPerUnit(CanvasScaler::Unit::Points), 72.0f);
    EXPECT_EQ(CanvasScaler::DotsPerUnit(CanvasScaler::Unit::Picas), 6.0f);
    EXPECT_EQ(CanvasScaler::DotsPerUnit(CanvasScaler::Unit(9)), 1.0f);
}

class CanvasScalerTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(1600, 1200, 3);
        m_Object = &MakeUIObject("canvas");
        // The object stays inactive until the render mode is stored, so the canvas already has its
        // overlay mode when it becomes active.
        m_Object->SetActive(false);
        m_Native = static_cast<::UI::Canvas*>(AddComponent(*m_Object, ::UI::Canvas::kClassID, nullptr));
        m_Native->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
        m_Object->SetActive(true);
        // Managed and native pointers stand for the same canvas: tests change the stored mode
        // through one and read results through the other.
        m_Canvas = UITest::Managed<OrvexEngine::Canvas>(m_Native);
    }

    GameObject* m_Object = nullptr;
    ::UI::Canvas* m_Native = nullptr;
    OrvexEngine::Canvas* m_Canvas = nullptr;
};

TEST_F(CanvasScalerTest, TheScreenScaleReachesTheCanvasAndDisablingRestoresTheNeutralValues)
{
    auto* scaler = Add<CanvasScaler>(*m_Object);
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The test sets neither reference resolution nor match, so the 2 rests on the scaler's own
    // starting values.
    scaler->Update();
    EXPECT_FLOAT_EQ(m_Canvas->get_scaleFactor(), 2.0f);

    // Written only on change: a value set behind the scaler's back stays until the scale moves.
    m_Canvas->set_scaleFactor(3.0f);
    scaler->Update();
    EXPECT_FLOAT_EQ(m_Canvas->get_scaleFactor(), 3.0f);

    // A zero screen gives no usable factor: nothing is written.
    GetScreenManagerIPhone().UpdateScreenSize(0, 0, 3);
    scaler->Update();
    EXPECT_FLOAT_EQ(m_Canvas->get_scaleFactor(), 3.0f);

    scaler->set_enabled(false);
    EXPECT_FLOAT_EQ(m_Canvas->get_scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(m_Canvas->get_referencePixelsPerUnit(), 100.0f);
}

TEST_F(CanvasScalerTest, PhysicalSizeUsesTheFallbackWithoutAScreenDPIAndAWorldCanvasItsDynamicFactor)
{
    auto* scaler = Add<CanvasScaler>(*m_Object);
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    scaler->set_physicalUnit(CanvasScaler::Unit::Inches);
    // The host decides this value and it may be 0, so the expectation is worked out from it
    // instead of being fixed.
    const float dpi = OrvexEngine::Screen::get_dpi();
    scaler->Update();
    const float expectedDPI = dpi == 0.0f ? 96.0f : dpi;
    EXPECT_FLOAT_EQ(m_Canvas->get_scaleFactor(), expectedDPI);
    // One inch per unit makes this 100 * 1 / 96, about 1.04, with the sprite DPI still at its
    // starting value.
    EXPECT_FLOAT_EQ(m_Canvas->get_referencePixelsPerUnit(), 100.0f / 96.0f);

    // A stored sprite DPI of 0 leaves the reference pixels per unit as they are.
    scaler->set_defaultSpriteDPI(0.0f);
    // Switching to points makes a skipped write visible: at a sprite DPI of 96 the reference would
    // move to 100 * 72 / 96 = 75.
    scaler->set_physicalUnit(CanvasScaler::Unit::Points);
    scaler->Update();
    EXPECT_FLOAT_EQ(m_Canvas->get_referencePixelsPerUnit(), 100.0f / 96.0f);

    // The physical size mode is still set here, yet the world canvas takes the dynamic factor of 4
    // and ignores DPI and unit.
    m_Native->SetStoredRenderMode(2);
    scaler->set_dynamicPixelsPerUnit(4.0f);
    scaler->Update();
    EXPECT_FLOAT_EQ(m_Canvas->get_scaleFactor(), 4.0f);
}

TEST_F(CanvasScalerTest, SettersAndStoredDataKeepTheScaleAndReferenceAwayFromZero)
{
    auto* scaler = Add<CanvasScaler>(*m_Object);
    scaler->set_scaleFactor(0.0f);
    EXPECT_FLOAT_EQ(scaler->get_scaleFactor(), 0.01f);
    // The limit works per axis on the magnitude and keeps the sign: 0 counts as positive, while
    // -0.000001 is pushed out to -0.00001. The screen size is divided by these values, so neither
    // may reach zero.
    scaler->set_referenceResolution(Vector2{0.0f, -0.000001f});
    EXPECT_FLOAT_EQ(scaler->get_referenceResolution().x, 0.00001f);
    EXPECT_FLOAT_EQ(scaler->get_referenceResolution().y, -0.00001f);

    // Writing the field directly skips the setter, as loaded data would, so the limit has to come
    // from OnAfterDeserialize. The valid 600 passes through unchanged.
    scaler->m_ReferenceResolution = Vector2{0.0f, 600.0f};
    scaler->OnAfterDeserialize();
    EXPECT_FLOAT_EQ(scaler->get_referenceResolution().x, 0.00001f);
    EXPECT_FLOAT_EQ(scaler->get_referenceResolution().y, 600.0f);
}
}
