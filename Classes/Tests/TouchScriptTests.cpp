#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/TouchScript.h"

namespace
{
using Kind = TouchScriptEvent::Kind;

TEST(TouchScript, ReadsFingersKeysAndShotsInOrderWithoutComments)
{
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("# take off\n"
                             "\n"
                             "1 down 0 0.25 0.75\n"
                             "  2   move 0 0.5 1   # up and right\n"
                             "2 key down 97\n"
                             "30 up 0 0.5 1\r\n"
                             "30 shot Take-off_1\n"
                             "31 key up 97\n",
                             error))
        << error;
    const std::vector<TouchScriptEvent>& events = script.Events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].frame, 1);
    EXPECT_EQ(events[0].kind, Kind::kFinger);
    EXPECT_EQ(events[0].phase, 0);
    EXPECT_EQ(events[0].x, 0.25);
    EXPECT_EQ(events[0].y, 0.75);
    EXPECT_EQ(events[1].phase, 1);
    EXPECT_EQ(events[2].kind, Kind::kKey);
    EXPECT_TRUE(events[2].keyDown);
    EXPECT_EQ(events[2].keyCode, 97);
    EXPECT_EQ(events[3].phase, 3);
    EXPECT_EQ(events[4].kind, Kind::kShot);
    EXPECT_EQ(events[4].shotName, "Take-off_1");
    EXPECT_FALSE(events[5].keyDown);
    EXPECT_EQ(script.LastFrame(), 31);
}

TEST(TouchScript, ALineThatIsNoEventStopsTheScriptNamingItsLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 down 0 0.5 0.5\n2 tap 0 0.5 0.5\n", "line 2: unknown command 'tap' (down, move, up, key or shot)"},
        {"5 down 0 0.5 0.5\n# back\n4 up 0 0.5 0.5\n", "line 3: frame 4 comes after frame 5"},
        {"1 down 10 0.5 0.5\n", "line 1: the finger '10' is not one of 0 to 9"},
        {"1 down -1 0.5 0.5\n", "line 1: the finger '-1' is not one of 0 to 9"},
        {"0 down 0 0.5 0.5\n", "line 1: the frame '0' is not a number from 1 to 1000000"},
        {"1000001 shot late\n", "line 1: the frame '1000001' is not a number from 1 to 1000000"},
        {"1 down 0 1.5 0.5\n", "line 1: x and y are fractions of the view from 0 to 1"},
        {"1 down 0 nan 0.5\n", "line 1: x and y are fractions of the view from 0 to 1"},
        {"1 move 0 0.5\n", "line 1: a finger event is '<frame> move <finger> <x> <y>'"},
        {"1 key press 97\n", "line 1: a key event is '<frame> key down|up <code>'"},
        {"1 key down 570\n", "line 1: the key code '570' is not one of 1 to 569"},
        {"1 shot ../escape\n", "line 1: a shot is '<frame> shot <name>', the name of letters, digits, '-', '_' and '.'"},
        {"1 shot .hidden\n", "line 1: a shot is '<frame> shot <name>', the name of letters, digits, '-', '_' and '.'"},
        {"1\n", "line 1: an event is '<frame> <command> ...'"},
    };
    for (const Case& c : cases)
    {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(script.Events().empty()) << c.text;
    }
}

TEST(TouchScript, AMissingFileIsNamed)
{
    TouchScript script;
    std::string error;
    EXPECT_FALSE(script.ReadFile("/nonexistent/Level.touches", error));
    EXPECT_EQ(error, "cannot read the touch script '/nonexistent/Level.touches'");
}

TEST(TouchScriptCursor, HandsOutEachFramesEventsOnceSkippingFramesNotAskedFor)
{
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("1 down 0 0 0\n3 move 0 0.1 0\n3 move 0 0.2 0\n5 up 0 0.2 0\n9 shot end\n", error));
    TouchScriptCursor cursor(script);
    EXPECT_EQ(cursor.TakeFrame(1).size(), 1u);
    EXPECT_EQ(cursor.TakeFrame(2).size(), 0u);
    const std::vector<TouchScriptEvent> third = cursor.TakeFrame(3);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[1].x, 0.2);
    EXPECT_EQ(cursor.TakeFrame(3).size(), 0u) << "once each";
    EXPECT_EQ(cursor.TakeFrame(9).size(), 1u) << "frame 5 was never asked for";
}
}  // namespace
