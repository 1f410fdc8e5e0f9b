#include "Platform/Host/Application.h"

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
    delegate.DidBecomeActive();
    HostRunLoop& runLoop = HostRunLoop::Main();
    if (!runLoop.Run())
    {
        delegate.WillResignActive();
        delegate.DidEnterBackground();
        delegate.WillTerminate();
    }
    runLoop.Reset();
    gDelegate = nullptr;
    return 0;
}

HostApplicationDelegate* HostGetApplicationDelegate()
{
    return gDelegate;
}
