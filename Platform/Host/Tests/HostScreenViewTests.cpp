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
    int observer = 0;
    HostAddObserver(&observer, kHostScreenDidConnectNotification, [&](void* s) { connected.push_back(s); });
    HostAddObserver(&observer, kHostScreenDidDisconnectNotification, [&](void* s) { disconnected.push_back(s); });
    const size_t before = HostGetScreens().size();
    HostScreen* added = HostConnectScreen(HostScreen{});
    EXPECT_EQ(HostGetScreens().size(), before + 1);
    HostDisconnectScreen(added);
    HostDisconnectScreen(HostGetMainScreen());  // the main screen stays
    HostRemoveObserver(&observer, nullptr);
    EXPECT_EQ(connected, std::vector<void*>{added});
    EXPECT_EQ(disconnected, std::vector<void*>{added});
    EXPECT_EQ(HostGetScreens().size(), before);
    EXPECT_FALSE(HostIsObserving(&observer, kHostScreenDidConnectNotification));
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
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 10;
    event.button.y = 20;
    window.HandleEvent(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEMOTION;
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
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(allCounts, (std::vector<size_t>{1, 1, 1}));
    event = SDL_Event{};
    event.type = SDL_QUIT;
    EXPECT_FALSE(window.HandleEvent(event));
}
