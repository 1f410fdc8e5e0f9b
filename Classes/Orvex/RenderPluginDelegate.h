#pragma once

#include <memory>
#include <vector>

struct OrvexDisplaySurfaceBase;
struct RenderingSurfaceParams;

// The messages a render plug-in may answer. Only mainDisplayInited is required; the others
// are sent only to a delegate that answers them.
enum class RenderPluginMessage
{
    didFinishLaunching,
    didBecomeActive,
    willResignActive,
    didEnterBackground,
    willEnterForeground,
    willTerminate,
    mainDisplayInited,
    onBeforeMainDisplaySurfaceRecreate,
    onAfterMainDisplaySurfaceRecreate,
    onFrameResolved,
};

// Follows the application's life cycle through the platform's notifications.
class LifeCycleListener
{
public:
    virtual ~LifeCycleListener() = default;
    virtual bool RespondsTo(RenderPluginMessage message) const = 0;
    virtual void DidFinishLaunching(void* notification) { (void)notification; }
    virtual void DidBecomeActive(void* notification) { (void)notification; }
    virtual void WillResignActive(void* notification) { (void)notification; }
    virtual void DidEnterBackground(void* notification) { (void)notification; }
    virtual void WillEnterForeground(void* notification) { (void)notification; }
    virtual void WillTerminate(void* notification) { (void)notification; }
};

// A native rendering plug-in following the main display's surface. The base remembers the
// surface and subscribes itself to the life-cycle notifications it answers.
class RenderPluginDelegate : public LifeCycleListener
{
public:
    ~RenderPluginDelegate() override;
    // The base answers mainDisplayInited alone; a plug-in adds what it overrides.
    bool RespondsTo(RenderPluginMessage message) const override;
    virtual void MainDisplayInited(OrvexDisplaySurfaceBase* surface);
    virtual void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) { (void)params; }
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    virtual void OnFrameResolved() {}

    OrvexDisplaySurfaceBase* mainDisplaySurface = nullptr;
};

// Forwards every event to each element of its array that answers it, in array order. It has
// no didFinishLaunching: the subscription starts after launching.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    bool RespondsTo(RenderPluginMessage message) const override;
    void MainDisplayInited(OrvexDisplaySurfaceBase* surface) override;
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnFrameResolved() override;
    void DidBecomeActive(void* notification) override;
    void WillResignActive(void* notification) override;
    void DidEnterBackground(void* notification) override;
    void WillEnterForeground(void* notification) override;
    void WillTerminate(void* notification) override;

    std::vector<std::shared_ptr<RenderPluginDelegate>> delegateArray;
};

// Adds the listener as observer of the platform notification of every life-cycle message it
// answers.
void ShellRegisterLifeCycleListener(LifeCycleListener* listener);

// The application delegate's render delegate, when one is set and answers the message.
void NotifyRenderDelegateFrameResolved();
void NotifyRenderDelegateBeforeSurfaceRecreate(RenderingSurfaceParams* params);
void NotifyRenderDelegateAfterSurfaceRecreate();
void NotifyRenderDelegateMainDisplayInited(OrvexDisplaySurfaceBase* surface);
