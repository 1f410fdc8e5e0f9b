/*
 * Carries shell events to render plug-ins along two paths. Surface and frame events come in
 * through the NotifyRenderDelegate functions, which look up the application controller's delegate
 * at each call; life-cycle events come from platform notifications, to which a delegate subscribes
 * itself once the main display is ready. Both paths ask RespondsTo before they deliver. An array
 * delegate sits on the same paths as a single plug-in and repeats each event to its elements.
 */
#include "Classes/Orvex/RenderPluginDelegate.h"

#include "Classes/OrvexAppController.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/NotificationCenter.h"

namespace
{
// Null stands for three cases alike: no controller yet, no delegate set, or a delegate that does
// not answer the message. Nothing is cached, so a delegate set or replaced later is picked up by
// the next event.
RenderPluginDelegate* CurrentRenderDelegate(RenderPluginMessage message)
{
    OrvexAppController* controller = OrvexAppController::GetShared();
    RenderPluginDelegate* delegate = controller != nullptr ? controller->GetRenderDelegate() : nullptr;
    return delegate != nullptr && delegate->RespondsTo(message) ? delegate : nullptr;
}

// Null elements are skipped. The loop walks the vector itself, not a copy, so a handler must not
// add or remove elements of the array while an event is being forwarded.
template <typename Send>
void ForEachAnswering(const std::vector<std::shared_ptr<RenderPluginDelegate>>& delegates, RenderPluginMessage message,
                      Send send)
{
    for (const std::shared_ptr<RenderPluginDelegate>& element : delegates)
        if (element != nullptr && element->RespondsTo(message))
            send(*element);
}
}  // namespace

RenderPluginDelegate::~RenderPluginDelegate()
{
    // Registration used the LifeCycleListener pointer as the observer's identity, so removal has
    // to pass that same pointer. The handlers capture it raw, which is why they must not outlive
    // the object.
    HostRemoveObserver(static_cast<LifeCycleListener*>(this), nullptr);
}

bool RenderPluginDelegate::RespondsTo(RenderPluginMessage message) const
{
    return message == RenderPluginMessage::mainDisplayInited;
}

void RenderPluginDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface)
{
    // The surface is stored before subscribing, so a life-cycle handler can already find it. An
    // override that still wants the pointer and the notifications has to call this version, as the
    // array delegate does.
    mainDisplaySurface = surface;
    ShellRegisterLifeCycleListener(this);
}

bool RenderPluginArrayDelegate::RespondsTo(RenderPluginMessage message) const
{
    // Says yes even when no element answers the message; the choice is made for each element as
    // the event is forwarded.
    return message != RenderPluginMessage::didFinishLaunching;
}

void RenderPluginArrayDelegate::MainDisplayInited(OrvexDisplaySurfaceBase* surface)
{
    RenderPluginDelegate::MainDisplayInited(surface);
    ForEachAnswering(delegateArray, RenderPluginMessage::mainDisplayInited,
                     [surface](RenderPluginDelegate& d) { d.MainDisplayInited(surface); });
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    // Every element gets the same params pointer, so one element sees the changes made by those
    // before it in the array.
    ForEachAnswering(delegateArray, RenderPluginMessage::onBeforeMainDisplaySurfaceRecreate,
                     [params](RenderPluginDelegate& d) { d.OnBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate()
{
    ForEachAnswering(delegateArray, RenderPluginMessage::onAfterMainDisplaySurfaceRecreate,
                     [](RenderPluginDelegate& d) { d.OnAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::OnFrameResolved()
{
    ForEachAnswering(delegateArray, RenderPluginMessage::onFrameResolved,
                     [](RenderPluginDelegate& d) { d.OnFrameResolved(); });
}

void RenderPluginArrayDelegate::DidBecomeActive(void* notification)
{
    ForEachAnswering(delegateArray, RenderPluginMessage::didBecomeActive,
                     [notification](RenderPluginDelegate& d) { d.DidBecomeActive(notification); });
}

void RenderPluginArrayDelegate::WillResignActive(void* notification)
{
    ForEachAnswering(delegateArray, RenderPluginMessage::willResignActive,
                     [notification](RenderPluginDelegate& d) { d.WillResignActive(notification); });
}

void RenderPluginArrayDelegate::DidEnterBackground(void* notification)
{
    ForEachAnswering(delegateArray, RenderPluginMessage::didEnterBackground,
                     [notification](RenderPluginDelegate& d) { d.DidEnterBackground(notification); });
}

void RenderPluginArrayDelegate::WillEnterForeground(void* notification)
{
    ForEachAnswering(delegateArray, RenderPluginMessage::willEnterForeground,
                     [notification](RenderPluginDelegate& d) { d.WillEnterForeground(notification); });
}

void RenderPluginArrayDelegate::WillTerminate(void* notification)
{
    ForEachAnswering(delegateArray, RenderPluginMessage::willTerminate,
                     [notification](RenderPluginDelegate& d) { d.WillTerminate(notification); });
}

void ShellRegisterLifeCycleListener(LifeCycleListener* listener)
{
    // A null listener is ignored.
    if (listener == nullptr)
        return;
    struct Subscription
    {
        RenderPluginMessage message;
        const char* notification;
        // Calls through this pointer are still virtual, so naming the base method here runs the
        // plug-in's override.
        void (LifeCycleListener::*method)(void*);
    };
    static const Subscription kSubscriptions[] = {
        {RenderPluginMessage::didFinishLaunching, kHostApplicationDidFinishLaunchingNotification,
         &LifeCycleListener::DidFinishLaunching},
        {RenderPluginMessage::didBecomeActive, kHostApplicationDidBecomeActiveNotification,
         &LifeCycleListener::DidBecomeActive},
        {RenderPluginMessage::willResignActive, kHostApplicationWillResignActiveNotification,
         &LifeCycleListener::WillResignActive},
        {RenderPluginMessage::didEnterBackground, kHostApplicationDidEnterBackgroundNotification,
         &LifeCycleListener::DidEnterBackground},
        {RenderPluginMessage::willEnterForeground, kHostApplicationWillEnterForegroundNotification,
         &LifeCycleListener::WillEnterForeground},
        {RenderPluginMessage::willTerminate, kHostApplicationWillTerminateNotification,
         &LifeCycleListener::WillTerminate},
    };
    // RespondsTo is asked here, at registration, and not again when a notification arrives. The
    // base delegate answers just mainDisplayInited, which is not in the table, so it gets no
    // subscription; the array delegate gets five of the six.
    for (const Subscription& s : kSubscriptions)
        if (listener->RespondsTo(s.message))
            HostAddObserver(listener, s.notification,
                            [listener, method = s.method](void* notification) { (listener->*method)(notification); });
}

void NotifyRenderDelegateFrameResolved()
{
    if (RenderPluginDelegate* delegate = CurrentRenderDelegate(RenderPluginMessage::onFrameResolved))
        delegate->OnFrameResolved();
}

void NotifyRenderDelegateBeforeSurfaceRecreate(RenderingSurfaceParams* params)
{
    // The pointer is passed on unchanged, so whatever the delegate writes into the parameters is
    // there for the caller when this returns.
    if (RenderPluginDelegate* delegate = CurrentRenderDelegate(RenderPluginMessage::onBeforeMainDisplaySurfaceRecreate))
        delegate->OnBeforeMainDisplaySurfaceRecreate(params);
}

void NotifyRenderDelegateAfterSurfaceRecreate()
{
    if (RenderPluginDelegate* delegate = CurrentRenderDelegate(RenderPluginMessage::onAfterMainDisplaySurfaceRecreate))
        delegate->OnAfterMainDisplaySurfaceRecreate();
}

void NotifyRenderDelegateMainDisplayInited(OrvexDisplaySurfaceBase* surface)
{
    if (RenderPluginDelegate* delegate = CurrentRenderDelegate(RenderPluginMessage::mainDisplayInited))
        delegate->MainDisplayInited(surface);
}
