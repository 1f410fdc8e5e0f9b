#include "Platform/Xelcor/Runtime.h"

#include <pthread.h>

#include <atomic>

#include "Platform/Xelcor/ClassLibrary/System/AppDomain.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Threads.h"

namespace xelcor
{
namespace
{
std::atomic<bool> gRuntimeStarted{false};
pthread_t gRuntimeMainThread;
XelcorDomain gRootDomain{"XELCOR Root Domain"};
}

XelcorImage* RegisterAssembly(const char* imageName, std::initializer_list<ClassGetter> classes)
{
    XelcorImage* image = FindOrCreateImage(imageName);
    for (ClassGetter getter : classes)
        getter();
    return image;
}

XelcorDomain* InitializeRuntime(const char* domainName)
{
    if (gRuntimeStarted.load())
        return &gRootDomain;
    gRuntimeMainThread = pthread_self();
    InitializeGarbageCollector();
    if (domainName != nullptr)
        gRootDomain.friendlyName = domainName;
    RegisterCorlibClasses();
    gRuntimeStarted.store(true);
    AttachMainThread();
    return &gRootDomain;
}

void ShutdownRuntime()
{
    CollectAndFinalize();
    // Static fields (a game script's `instance`, say) still reach objects after the last
    // collection; the process ends with the runtime all the same, so their native records go now.
    if (IsRuntimeMainThread())
        RunEveryRemainingFinalizer();
}

bool RuntimeInitialized()
{
    return gRuntimeStarted.load();
}

bool IsRuntimeMainThread()
{
    return gRuntimeStarted.load() && pthread_equal(gRuntimeMainThread, pthread_self());
}

XelcorImage* CorlibImage()
{
    // Images are never freed, so the corlib image found once stays valid; serializers ask for it
    // per field and should not search the registry under its lock each time.
    static XelcorImage* const corlib = FindOrCreateImage(kCorlibImageName);
    return corlib;
}

XelcorDomain* RootDomain()
{
    return &gRootDomain;
}

int RunFinalizersOnMainThread()
{
    if (!IsRuntimeMainThread())
        return 0;
    return RunPendingFinalizers();
}

void CollectAndFinalize()
{
    CollectGarbage();
    RunFinalizersOnMainThread();
}

void ReportUnhandledException(XelcorObject* exception)
{
    System::AppDomain::RaiseUnhandledException(exception);
}
}
