/*
 * Tests the host's screens, the geometry of views, and how a window turns mouse and finger input
 * into touches. The screen list lasts as long as the process, so the test that connects a screen
 * also removes it, and the choice of scale is tried in a child process. The touch tests hand
 * events straight to a HostWindow and compare what its touch target heard: phase 0 when a touch
 * begins, 1 when it moves and 3 when it ends.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"
#include "Platform/Host/Window.h"

TEST(HostScreen, ConnectingAndDisconnectingAScreenPostsBothNotifications)
{
    std::vector<void*> connected, disconnected;
    // Only the address of this variable is used, as the key under which both observers are added
    // and later removed.
    int observer = 0;
    HostAddObserver(&observer, kHostScreenDidConnectNotification, [&](void* s) { connected.push_back(s); });
    HostAddObserver(&observer, kHostScreenDidDisconnectNotification, [&](void* s) { disconnected.push_back(s); });
    const size_t before = HostGetScreens().size();
    HostScreen* added = HostConnectScreen(HostScreen{});
    EXPECT_EQ(HostGetScreens().size(), before + 1);
    HostDisconnectScreen(added);
    HostDisconnectScreen(HostGetMainScreen());  // the main screen stays
    // The null name removes the observer without naming a notification; the last check confirms it
    // for the connect one. The lambdas hold references to the local vectors, so they must be gone
    // before the test returns.
    HostRemoveObserver(&observer, nullptr);
    // The screen is freed by now, so its pointer is compared and not followed. The single entry in
    // the second list also shows that asking to disconnect the main screen posted nothing.
    EXPECT_EQ(connected, std::vector<void*>{added});
    EXPECT_EQ(disconnected, std::vector<void*>{added});
    EXPECT_EQ(HostGetScreens().size(), before);
    EXPECT_FALSE(HostIsObserving(&observer, kHostScreenDidConnectNotification));
}

namespace
{
// In a process of its own, whose screens are not made yet: a scale no device has is refused, the
// chosen one is the main screen's, and a choice after the screens are made leaves it.
[[noreturn]] void ChooseTheScaleThenMakeTheScreens()
{
    // Holds the last fault seen: a later one replaces an earlier one, and any of them makes the
    // exit code 1.
    const char* fault = nullptr;
    for (float unlike : {0.0f, -1.0f, 1.5f, 4.0f, NAN, INFINITY})
        if (HostSetMainScreenScale(unlike))
            fault = "a scale no device has was taken";
    if (!HostSetMainScreenScale(1))
        fault = "scale 1 was refused before the screens were made";
    // This call makes the screens, so the refusals and the choice of scale 1 have to come before
    // it and the late choice after it.
    const HostScreen* main = HostGetMainScreen();
    // The size is taken from the main screen bounds in points and is not divided by the scale.
    if (main->scale != 1 || main->nativeScale != 1 || main->width != 1136 || main->height != 640)
        fault = "the main screen is not 1136 x 640 points at scale 1";
    if (HostSetMainScreenScale(2) || main->scale != 1)
        fault = "the scale changed after the screens were made";
    if (fault != nullptr)
        std::fprintf(stderr, "%s\n", fault);
    std::exit(fault == nullptr ? 0 : 1);
}
}  // namespace

TEST(HostMainScreenDeathTest, ItsScaleIsChosenBeforeTheScreensAreMadeAndKeptAfter)
{
    // The threadsafe style starts the test program afresh for the child, so the screens are not
    // yet made there even when an earlier test in this process has used them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ChooseTheScaleThenMakeTheScreens(), testing::ExitedWithCode(0), "");
}

TEST(HostMainScreen, ItsScaleIsTwoUnlessChosen)
{
    // The scale of 1 chosen in the child process above does not reach this one.
    EXPECT_EQ(HostGetMainScreen()->scale, 2);
    EXPECT_EQ(HostGetMainScreen()->nativeScale, 2);
}

TEST(HostView, LayersFollowTheViewAndTouchesConvertBetweenViews)
{
    HostView root(0, 0, 100, 50);
    HostView child(10, 20, 30, 10);
    root.AddSubview(&child);
    child.SetContentScaleFactor(2);
    EXPECT_EQ(child.Layer()->boundsWidth, 30);
    EXPECT_EQ(child.Layer()->contentsScale, 2);
    HostTouch touch;
    touch.view = &child;
    touch.x = 5;
    touch.y = 5;
    double x = 0, y = 0;
    // The child's origin lies at 10, 20 in the root, so the touch at 5, 5 becomes 15, 25. The
    // scale factor of 2 concerns pixels and does not enter into points.
    touch.LocationInView(&root, x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 25);
}

TEST(HostWindow, TheLeftMouseButtonBecomesATouchOfTheTargetView)
{
    HostWindow window(HostScreenBounds{100, 50});
    HostView view(0, 0, 100, 50);
    std::vector<int> phases;
    std::vector<size_t> allCounts;
    window.SetTouchTarget(&view, [&](int phase, const HostTouchSet& changed, const HostTouchSet& all) {
        phases.push_back(phase);
        allCounts.push_back(all.size());
        EXPECT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0]->view, &view);
    });
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;  // no button held: no touch
    event.motion.x = 5;
    EXPECT_TRUE(window.HandleEvent(event));
    // SDL_Event is a union, so it is cleared before each new type; otherwise fields of the last
    // event would be read as fields of this one.
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 10;
    event.button.y = 20;
    window.HandleEvent(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEMOTION;
    // SDL reports the buttons held during a motion in its state field, so a drag made by hand has
    // to fill it in.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = 12;
    event.motion.y = 20;
    window.HandleEvent(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 12;
    window.HandleEvent(event);
    window.HandleEvent(event);  // an end without a beginning is no touch
    // The motion without a button and the second release add no entry. The touch that ends is
    // still among all touches during its own call, so the third count is 1 and not 0.
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(allCounts, (std::vector<size_t>{1, 1, 1}));
    event = SDL_Event{};
    event.type = SDL_QUIT;
    EXPECT_FALSE(window.HandleEvent(event));
}

namespace
{
// What a window's touch target heard: one entry per changed touch.
struct HeardTouch
{
    int phase;
    double x, y;
    int tapCount;
    size_t touchesDown;
};

// Registers its view with the window and records each call. The callback captures this object's
// address, so it must stay alive and in place while the window delivers events.
struct TouchTarget
{
    HostView view{0, 0, 100, 50};
    std::vector<HeardTouch> heard;

    explicit TouchTarget(HostWindow& window)
    {
        window.SetTouchTarget(&view, [this](int phase, const HostTouchSet& changed, const HostTouchSet& all) {
            // Position and tap count are copied during the call, so later moves of the same touch
            // cannot alter earlier entries.
            heard.push_back(HeardTouch{phase, changed[0]->x, changed[0]->y, changed[0]->tapCount, all.size()});
        });
    }
};

// The clicks value is the count SDL would supply itself, 2 for the second press of a double click.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint8 clicks)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = clicks;
    return event;
}
}  // namespace

TEST(HostWindow, TheRightMouseButtonIsASecondFingerAtThePointer)
{
    HostWindow window(HostScreenBounds{100, 50});
    TouchTarget target(window);
    window.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 1));
    window.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20, 1));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
    motion.motion.x = 30;
    motion.motion.y = 25;
    window.HandleEvent(motion);
    window.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 25, 1));
    window.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 25, 1));
    // A wrong count ends the test here, which keeps the indexes below inside the two arrays of
    // six.
    ASSERT_EQ(target.heard.size(), 6u);
    // The one motion with both buttons held gives two entries of phase 1, one for each finger. The
    // right release still counts 2 touches, its own included, and the left release after it counts
    // 1.
    const int phases[] = {0, 0, 1, 1, 3, 3};
    const size_t touchesDown[] = {1, 2, 2, 2, 2, 1};
    for (size_t i = 0; i < target.heard.size(); ++i)
    {
        EXPECT_EQ(target.heard[i].phase, phases[i]) << i;
        EXPECT_EQ(target.heard[i].touchesDown, touchesDown[i]) << i;
    }
    EXPECT_EQ(target.heard[3].x, 30) << "the second finger follows the pointer";
    EXPECT_EQ(target.heard[3].y, 25);
}

TEST(HostWindow, ADoubleClickIsATapWithTheClicksTheHostCounted)
{
    HostWindow window(HostScreenBounds{100, 50});
    TouchTarget target(window);
    for (Uint8 clicks : {1, 2})
    {
        window.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, clicks));
        window.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, clicks));
    }
    ASSERT_EQ(target.heard.size(), 4u);
    // Presses and releases alternate, so entries 0 and 2 are the two presses.
    EXPECT_EQ(target.heard[0].tapCount, 1);
    EXPECT_EQ(target.heard[2].tapCount, 2);
}

TEST(HostWindow, AFingersTapCountsTheTapsCloseInPlaceAndTime)
{
    struct Case
    {
        const char* what;
        // The position is a fraction of the view's width and the time is in seconds.
        double secondX, secondBegins;
        int secondTapCount;
    };
    // The first tap ends at x 0.5 (50 points) at 1 s.
    const Case cases[] = {
        {"soon and near", 0.6, 1.2, 2},
        {"just inside the interval", 0.5, 1.0 + HostWindow::kTapInterval - 0.01, 2},
        {"too late", 0.5, 1.0 + HostWindow::kTapInterval + 0.01, 1},
        {"too far", 0.95, 1.1, 1},
    };
    // The view is 100 points wide, so the near tap lies 10 points from the first and the far one
    // 45. The interval runs from the end of the first tap at 1.0, not from its beginning at 0.9,
    // which is why the limits are built on 1.0.
    for (const Case& c : cases)
    {
        // A new window for each case keeps the taps of one case from counting in the next.
        HostWindow window(HostScreenBounds{100, 50});
        TouchTarget target(window);
        window.DeliverFinger(3, 0, 0.5, 0.5, 0.9);
        window.DeliverFinger(3, 3, 0.5, 0.5, 1.0);
        window.DeliverFinger(3, 0, c.secondX, 0.5, c.secondBegins);
        // The three deliveries give one entry each, so entry 2 is the beginning of the second tap.
        ASSERT_EQ(target.heard.size(), 3u) << c.what;
        EXPECT_EQ(target.heard[0].tapCount, 1) << c.what;
        EXPECT_EQ(target.heard[2].tapCount, c.secondTapCount) << c.what;
        EXPECT_EQ(target.heard[2].x, c.secondX * 100) << c.what << ": fractions of the view";
    }
}
