/*
 * Checks the stack of nested GUI clips: where a pushed clip lands on the screen, how its parent
 * cuts it, how the mouse is carried into it and what reaches the graphics device on a repaint. A
 * pass starts with BeginOnGUI, which sets up the base clip, goes through balanced Push and Pop
 * calls and ends with EndOnGUI. The event is passed to these calls because they rewrite its mouse
 * position for the current clip and matrix. The fixture installs a recording device and a 200 x
 * 100 screen, and has already begun a mouse move pass when a test body starts.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIClipState.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class GUIClipStateTest : public testing::Test
{
protected:
    // Device, screen size and event are in place before BeginOnGUI, so the pass starts from known
    // values: screen 200 x 100, mouse at (100, 60).
    GUIClipStateTest() : event(0)
    {
        m_Previous = PeekGfxDevice();
        SetGfxDevice(&device);
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
        event.type = InputEvent::kMouseMove;
        event.mousePosition = Vector2f(100.0f, 60.0f);
        clip.BeginOnGUI(event);
    }
    // The recording device is a member and dies right after this body, so the global pointer has
    // to be put back first.
    ~GUIClipStateTest() override { SetGfxDevice(m_Previous); }

    // Pushes a clip and returns its rectangle on the screen by value, so the result outlives a
    // later Pop. Push changes the scroll it is given when the parent cuts off the left or top; the
    // changed copy is kept in lastScroll for the test.
    Rectf PushRect(const Rectf& rect, Vector2f scroll = Vector2f(0.0f, 0.0f))
    {
        clip.Push(event, rect, scroll, Vector2f(0.0f, 0.0f), false);
        lastScroll = scroll;
        return clip.GetTop()->physicalRect;
    }

    RecordingGfxDevice device;
    InputEvent event;
    GUIClipState clip;
    Vector2f lastScroll;

private:
    GfxDevice* m_Previous = nullptr;
};

void ExpectRect(const Rectf& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}
}  // namespace

// The clip starts at (10, 20), so screen point (15, 25) becomes (5, 5) and the mouse (100, 60)
// becomes (90, 40). That lies within 100 x 50, so the mouse counts as inside.
TEST_F(GUIClipStateTest, AChildClipsStartAtTheirScreenPositionAndUnclipIntoThemselves)
{
    ExpectRect(PushRect(Rectf(10.0f, 20.0f, 100.0f, 50.0f)), 10.0f, 20.0f, 100.0f, 50.0f);
    const Vector2f local = clip.Unclip(Vector2f(15.0f, 25.0f));
    EXPECT_FLOAT_EQ(local.x, 5.0f);
    EXPECT_FLOAT_EQ(local.y, 5.0f);
    // The event's mouse follows into the clip.
    EXPECT_FLOAT_EQ(event.mousePosition.x, 90.0f);
    EXPECT_FLOAT_EQ(event.mousePosition.y, 40.0f);
    EXPECT_TRUE(clip.IsMouseInside());
}

// The parent covers 100 to 300 on the screen. A child from -30 to 50 keeps 0 to 50 and notes the
// lost 30 as scroll. A child from 150 to 250 ends at the parent's 200 and keeps 50. A child at 300
// keeps its place, 400 on the screen, with width 0.
TEST_F(GUIClipStateTest, ChildrenAreCutByTheirParent)
{
    PushRect(Rectf(100.0f, 0.0f, 200.0f, 200.0f));
    struct Case
    {
        Rectf child;
        Rectf expected;
        float scrollX;
    };
    const Case cases[] = {
        {Rectf(-30.0f, 0.0f, 80.0f, 40.0f), Rectf(100.0f, 0.0f, 50.0f, 40.0f), -30.0f},  // starts left of the parent
        {Rectf(150.0f, 0.0f, 100.0f, 10.0f), Rectf(250.0f, 0.0f, 50.0f, 10.0f), 0.0f},   // passes its right edge
        {Rectf(300.0f, 0.0f, 10.0f, 10.0f), Rectf(400.0f, 0.0f, 0.0f, 10.0f), 0.0f},     // wholly outside
    };
    for (const Case& c : cases)
    {
        const Rectf cut = PushRect(c.child);
        ExpectRect(cut, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_FLOAT_EQ(lastScroll.x, c.scrollX);
        // Without this the next child would be cut by this one instead of by the common parent.
        clip.Pop(event);
    }
}

// Runs misuses of the stack one by one and expects exactly one error from a case. Rows are
// independent because the loop begins a new pass first, which also rebuilds the stack that the
// second row empties.
TEST_F(GUIClipStateTest, UnbalancedUseIsReportedAndLeavesTheStack)
{
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"pop the base", [&] { clip.Pop(event); }, "Invalid GUIClip stack popping"},
        {"push on nothing",
         [&] {
             clip.Reset();
             Vector2f scroll(0.0f, 0.0f);
             clip.Push(event, Rectf(0.0f, 0.0f, 1.0f, 1.0f), scroll, Vector2f(0.0f, 0.0f), false);
         },
         "GUIClip pushing empty stack not allowed."},
        {"push twice, pop once",
         [&] {
             PushRect(Rectf(0.0f, 0.0f, 10.0f, 10.0f));
             PushRect(Rectf(0.0f, 0.0f, 5.0f, 5.0f));
             clip.Pop(event);
             clip.EndOnGUI(event);
         },
         "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)"},
        {"a singular matrix",
         [&] {
             // A scale of 0 on z makes the determinant 1 * 1 * 0 = 0, so the matrix has no inverse
             // to carry the mouse back through.
             Matrix4x4f flat;
             flat.SetScale(Vector3f(1.0f, 1.0f, 0.0f));
             clip.SetMatrix(event, flat);
         },
         "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on "
         "Z-axis?"},
    };
    for (const Case& c : cases)
    {
        clip.BeginOnGUI(event);
        const size_t depth = clip.GetStack().size();
        // Capture starts after BeginOnGUI, so the count covers the act alone.
        LogCapture log;
        c.act();
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.what;
        EXPECT_EQ(log.Count(), 1u) << c.what;
        // Only the message "Invalid GUIClip stack popping" begins with "In"; "Ignoring" does not.
        // So the depth is compared just for the refused pop, as the other rows change the stack or
        // do not touch it.
        if (c.message[0] == 'I' && c.message[1] == 'n')
            EXPECT_EQ(clip.GetStack().size(), depth) << c.what;
    }
    EXPECT_FLOAT_EQ(clip.GetMatrix().Get(2, 2), 1.0f);  // the refused matrix never took hold
    // A used event skips the balance check.
    clip.BeginOnGUI(event);
    PushRect(Rectf(0.0f, 0.0f, 10.0f, 10.0f));
    // One clip is still pushed here, which would be an error for an event of another type, as the
    // third row shows.
    event.type = InputEvent::kUsed;
    LogCapture log;
    clip.EndOnGUI(event);
    EXPECT_EQ(log.Count(), 0u);
}

// Controls work in the coordinates before scaling, so the mouse goes through the inverse matrix:
// (100, 60) / 2 = (50, 30).
TEST_F(GUIClipStateTest, AScaledMatrixHalvesTheMouseTheControlsSee)
{
    Matrix4x4f twice;
    twice.SetScale(Vector3f(2.0f, 2.0f, 1.0f));
    clip.SetMatrix(event, twice);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 50.0f);
    EXPECT_FLOAT_EQ(event.mousePosition.y, 30.0f);
    clip.EndOnGUI(event);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 100.0f);  // the pass gives the real position back
}

TEST_F(GUIClipStateTest, ARepaintLoadsTheViewportProjectionAndClipTextureMatrix)
{
    event.type = InputEvent::kRepaint;
    // The fixture began its pass as a mouse move, so a new one is begun with the repaint type.
    clip.BeginOnGUI(event);
    PushRect(Rectf(20.0f, 10.0f, 80.0f, 40.0f));
    const GfxRect viewport = device.GetViewport();
    EXPECT_EQ(viewport.width, 200);
    EXPECT_EQ(viewport.height, 100);
    // glm as the outside reference: K = translate(a / W * x, b / H * y) * scale(a / W, b / H), then
    // ortho over the clip's own size.
    const float a = 80.0f, b = 40.0f, W = 200.0f, H = 100.0f;
    // The viewport stays the full 200 x 100, so the clip's offset goes into the projection. Here a
    // / W = 0.4: clip x 0 becomes 0.4 * 20 = 8, which is 8 / 80 of the width, or pixel 20. Clip x
    // 80 becomes 40, or pixel 100, the clip's right edge.
    glm::mat4 k = glm::translate(glm::mat4(1.0f), glm::vec3(a / W * 20.0f, b / H * 10.0f, 0.0f));
    k = glm::scale(k, glm::vec3(a / W, b / H, 1.0f));
    // Bottom is 40 and top is 0, so y grows downwards as in GUI coordinates.
    const glm::mat4 ortho = glm::ortho(0.0f, 80.0f, 40.0f, 0.0f, -1.0f, 100.0f);
    const glm::mat4 expected = ortho * k;
    const Matrix4x4f projection = device.GetProjectionMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(projection[i], glm::value_ptr(expected)[i], 1e-5f) << i;
    int slot = -1;
    ASSERT_TRUE(IsBuiltinMatrixParam("_GUIClipTextureMatrix", &slot));
    const Matrix4x4f& clipMatrix = device.GetBuiltinParamValues().GetMatrix(slot);
    const Rectf& visible = clip.GetVisibleRect();
    // The visible rectangle maps to 0.0625 up to 0.9375 of the texture, which leaves a margin of
    // 0.0625 at both ends: visible.x gives 0.0625, and visible.x + 80 gives 0.0625 + 0.875.
    EXPECT_FLOAT_EQ(clipMatrix.Get(0, 0), 0.875f / 80.0f);
    EXPECT_FLOAT_EQ(clipMatrix.Get(1, 1), 0.875f / 40.0f);
    EXPECT_FLOAT_EQ(clipMatrix.Get(0, 3), 0.0625f - visible.x * 0.875f / 80.0f);
    EXPECT_FLOAT_EQ(clipMatrix.Get(1, 3), 0.0625f - visible.y * 0.875f / 40.0f);
}
