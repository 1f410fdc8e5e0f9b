/*
 * Checks what the GUI's input event queue accepts, the order events leave it in, look-up by
 * display and removal by index. Events from EventOf carry a distinct x position, which works as a
 * label to tell which one came back. The queue is one shared object, so the fixture empties it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Screen/GUIEventManager.h"

namespace
{
InputEvent EventOf(int32_t type, int32_t display, float x)
{
    InputEvent event(display);
    event.type = type;
    event.mousePosition = Vector2f(x, 0);
    event.SetCommandName("owned");  // each copy owns a name: leaks and double frees would show
    return event;
}

class GUIEventManagerTest : public testing::Test
{
protected:
    void SetUp() override { GetGUIEventManager().Clear(); }
    void TearDown() override { GetGUIEventManager().Clear(); }
    GUIEventManager& queue = GetGUIEventManager();
};
}  // namespace

TEST_F(GUIEventManagerTest, IgnoredAndUsedEventsAreDropped)
{
    queue.QueueEvent(EventOf(11, 0, 1));
    queue.QueueEvent(EventOf(16, 0, 2));
    EXPECT_EQ(queue.GetEventCount(), 0);
    // Types 11 and 16 were refused above; 12 lies between them and must be kept, so the filter
    // cannot be a range.
    queue.QueueEvent(EventOf(12, 0, 3));
    EXPECT_EQ(queue.GetEventCount(), 1);
}

TEST_F(GUIEventManagerTest, EventsComeOutInArrivalOrder)
{
    for (int i = 0; i < 3; ++i)
        queue.QueueEvent(EventOf(InputEvent::kMouseDown, 0, float(i)));
    InputEvent out(9);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(queue.GetNextEvent(out));
        EXPECT_EQ(out.mousePosition.x, float(i));
        EXPECT_STREQ(out.GetCommandName(), "owned");
    }
    EXPECT_FALSE(queue.GetNextEvent(out));
}

TEST_F(GUIEventManagerTest, LastEventOfADisplay)
{
    queue.QueueEvent(EventOf(InputEvent::kMouseDown, 0, 1));
    queue.QueueEvent(EventOf(InputEvent::kMouseUp, 0, 2));
    queue.QueueEvent(EventOf(InputEvent::kMouseUp, 2, 3));
    // Display 2 holds the newest event of all, yet display 0 must answer with its own newest, x =
    // 2.
    ASSERT_NE(queue.FindLastEventForDisplay(0), nullptr);
    EXPECT_EQ(queue.FindLastEventForDisplay(0)->mousePosition.x, 2.0f);
    EXPECT_EQ(queue.FindLastEventForDisplay(1), nullptr);
}

TEST_F(GUIEventManagerTest, RemovingByIndexKeepsTheOrderAndClearEmpties)
{
    for (int i = 0; i < 4; ++i)
        queue.QueueEvent(EventOf(InputEvent::kMouseDrag, 0, float(i)));
    // The higher index goes first, so index 1 still means x = 1: 0,1,2,3 becomes 0,1,2 and then
    // 0,2.
    queue.RemoveEvent(3);
    queue.RemoveEvent(1);
    queue.RemoveEvent(7);  // outside the queue: nothing
    ASSERT_EQ(queue.GetEventCount(), 2);
    EXPECT_EQ(queue.GetEvent(0).mousePosition.x, 0.0f);
    EXPECT_EQ(queue.GetEvent(1).mousePosition.x, 2.0f);
    queue.Clear();
    EXPECT_EQ(queue.GetEventCount(), 0);
}
