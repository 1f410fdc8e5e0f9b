#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"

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
