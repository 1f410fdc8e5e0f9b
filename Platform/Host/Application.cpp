/*
 * Takes one delegate through launch, the main run loop and the shutdown steps. Where a stage has a
 * notification, the delegate hears of it first and observers second.
 */
#include "Platform/Host/Application.h"

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"

namespace
{
HostApplicationDelegate* gDelegate = nullptr;
}

int HostApplicationMain(int argc, char** argv, HostApplicationDelegate& delegate)
{
    gDelegate = &delegate;
    delegate.WillFinishLaunching();
    delegate.DidFinishLaunching();
    HostPostNotification(kHostApplicationDidFinishLaunchingNotification, nullptr);
    delegate.DidBecomeActive();
    HostPostNotification(kHostApplicationDidBecomeActiveNotification, nullptr);
    HostRunLoop& runLoop = HostRunLoop::Main();
    // Shutdown callbacks run only when Run() answers false; a true result skips them all,
    // WillTerminate included.
    if (!runLoop.Run())
    {
        delegate.WillResignActive();
        HostPostNotification(kHostApplicationWillResignActiveNotification, nullptr);
        delegate.DidEnterBackground();
        HostPostNotification(kHostApplicationDidEnterBackgroundNotification, nullptr);
        delegate.WillTerminate();
        HostPostNotification(kHostApplicationWillTerminateNotification, nullptr);
    }
    runLoop.Reset();
    // Cleared last, so callbacks and observers can still fetch the delegate during shutdown.
    gDelegate = nullptr;
    return 0;
}

HostApplicationDelegate* HostGetApplicationDelegate()
{
    return gDelegate;
}
