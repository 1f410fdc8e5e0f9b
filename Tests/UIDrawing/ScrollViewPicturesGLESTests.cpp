// A scroll view on llvmpipe: a 200 x 160 viewport with a rectangular mask over a content of three
// coloured bands of 160 each, dragged by a real touch through the touch table, the standalone
// input module and the graphic raycaster. The content is cut at the viewport's edges and moves by
// what the finger travelled once the drag began.

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Tests/UIDrawing/TouchPicturesWorld.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector2;

// The viewport's rectangle on the screen.
constexpr float kViewLeft = 60.0f;
constexpr float kViewBottom = 40.0f;
constexpr float kViewWidth = 200.0f;
constexpr float kViewHeight = 160.0f;

class ScrollViewPicturesGLES : public TouchPicturesTest
{
protected:
    void SetUp() override
    {
        TouchPicturesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildScene();
    }

    // The scroll rect on the viewport itself; the content hangs from its top left corner, red on
    // top of green on top of blue, so that only the red band shows at first.
    void BuildScene()
    {
        GameObject& canvas = MakeTouchCanvas();
        MakeEventSystem();
        GameObject& viewport = MakeUIObject("viewport", &canvas);
        PlaceAt(viewport, kViewLeft, kViewBottom, kViewWidth, kViewHeight);
        Add<OrvexEngine::UI::RectMask2D>(viewport);
        m_Content = &MakeUIObject("content", &viewport);
        OrvexEngine::RectTransform* content = RectOf(*m_Content);
        content->set_anchorMin(Vector2{0.0f, 1.0f});
        content->set_anchorMax(Vector2{0.0f, 1.0f});
        content->set_pivot(Vector2{0.0f, 1.0f});
        content->set_anchoredPosition(Vector2{0.0f, 0.0f});
        content->set_sizeDelta(Vector2{kViewWidth, 3.0f * kViewHeight});
        MakeImage("red", *m_Content, 0.0f, 2.0f * kViewHeight, kViewWidth, kViewHeight, Color{1.0f, 0.0f, 0.0f, 1.0f});
        MakeImage("green", *m_Content, 0.0f, kViewHeight, kViewWidth, kViewHeight, Color{0.0f, 1.0f, 0.0f, 1.0f});
        MakeImage("blue", *m_Content, 0.0f, 0.0f, kViewWidth, kViewHeight, Color{0.0f, 0.0f, 1.0f, 1.0f});
        m_Scroll = Add<OrvexEngine::UI::ScrollRect>(viewport);
        m_Scroll->set_content(content);
        m_Scroll->set_horizontal(false);
        // Without inertia the content rests where the finger left it.
        m_Scroll->set_inertia(false);
        Frame();
    }

    static bool IsColour(const std::vector<uint8_t>& pixels, int x, int y, int r, int g, int b)
    {
        const uint8_t* pixel = PixelAt(pixels, x, y);
        return std::abs(pixel[0] - r) <= 1 && std::abs(pixel[1] - g) <= 1 && std::abs(pixel[2] - b) <= 1;
    }

    // How many pixels of a screen column between two rows have the colour.
    static int RowsOfColour(const std::vector<uint8_t>& pixels, int x, int y0, int y1, int r, int g, int b)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            count += IsColour(pixels, x, y, r, g, b) ? 1 : 0;
        return count;
    }

    GameObject* m_Content = nullptr;
    OrvexEngine::UI::ScrollRect* m_Scroll = nullptr;
};

TEST_F(ScrollViewPicturesGLES, TheContentIsCutAtTheViewportAndATouchDragMovesItByTheDraggedAmount)
{
    std::vector<uint8_t> frame = DrawFrame("UIScrollViewStart.png");
    EXPECT_EQ(RowsOfColour(frame, 160, 0, kScreenHeight, 255, 0, 0), 160) << "the red band fills the viewport";
    EXPECT_EQ(RowsOfColour(frame, 160, 0, kScreenHeight, 0, 255, 0), 0) << "the green band below it is cut off";
    EXPECT_TRUE(IsColour(frame, 160, 20, 0, 0, 64));
    EXPECT_TRUE(IsColour(frame, 40, 120, 0, 0, 64));

    // The first move passes the drag threshold and begins the drag there; from then on the
    // content follows the finger one to one.
    HostTouchRef finger = TouchDown(160.0f, 100.0f);
    TouchMove(finger, 160.0f, 110.0f);
    const float startY = RectOf(*m_Content)->get_anchoredPosition().y;
    TouchMove(finger, 160.0f, 170.0f);
    EXPECT_NEAR(RectOf(*m_Content)->get_anchoredPosition().y - startY, 60.0f, 0.01f);
    frame = DrawFrame("UIScrollViewDragged.png");
    TouchUp(finger);

    const float movedBy = RectOf(*m_Content)->get_anchoredPosition().y;
    const int greenRows = int(std::lround(movedBy));
    EXPECT_EQ(RowsOfColour(frame, 160, 0, kScreenHeight, 0, 255, 0), greenRows) << "green shows as far as the content rose";
    EXPECT_EQ(RowsOfColour(frame, 160, 0, kScreenHeight, 255, 0, 0), 160 - greenRows);
    EXPECT_TRUE(IsColour(frame, 160, 41, 0, 255, 0));
    EXPECT_TRUE(IsColour(frame, 160, 38, 0, 0, 64)) << "nothing below the viewport";
    EXPECT_TRUE(IsColour(frame, 160, 202, 0, 0, 64)) << "nothing above it";

    Frame();
    frame = DrawFrame("UIScrollViewReleased.png");
    EXPECT_EQ(RectOf(*m_Content)->get_anchoredPosition().y, movedBy) << "no spring within the content";
    EXPECT_EQ(RowsOfColour(frame, 160, 0, kScreenHeight, 0, 255, 0), greenRows);
}
}
