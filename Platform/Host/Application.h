#pragma once

// The application object: it tells its delegate about launching and about the changes of its
// life cycle, and runs the main run loop. One application per process, on the main thread.
class HostApplicationDelegate
{
public:
    virtual ~HostApplicationDelegate() = default;
    virtual bool WillFinishLaunching() { return true; }
    virtual bool DidFinishLaunching() = 0;
    virtual void DidBecomeActive() {}
    virtual void WillResignActive() {}
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    virtual void WillTerminate() {}
    virtual void DidReceiveMemoryWarning() {}
};

// Posted after the delegate has been told, with no object.
constexpr const char* kHostApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
constexpr const char* kHostApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
constexpr const char* kHostApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
constexpr const char* kHostApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* kHostApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
constexpr const char* kHostApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

// Launches (will finish, did finish), becomes active, then runs the main run loop until it is
// stopped. When the window is closed the application resigns, enters the background and
// terminates. Answers 0.
int HostApplicationMain(int argc, char** argv, HostApplicationDelegate& delegate);

// The running application's delegate; null outside HostApplicationMain.
HostApplicationDelegate* HostGetApplicationDelegate();
