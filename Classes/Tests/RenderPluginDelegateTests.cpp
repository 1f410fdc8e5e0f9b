/*
 * Checks which messages reach a render plug-in, both through an array of delegates and as the app
 * controller's single render delegate. A recording plug-in declares the messages it answers and
 * logs a word for each call, so a test compares that log with the expected sequence. Display
 * messages are called on the array directly, while life-cycle messages are posted to the host's
 * notification centre and reach the elements through the array's own subscription.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/OrvexAppController.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/NotificationCenter.h"

namespace
{
// A plug-in that answers only the messages it is given and records what reaches it.
class RecordingPlugin : public RenderPluginDelegate
{
public:
    explicit RecordingPlugin(std::vector<RenderPluginMessage> answers) : m_Answers(std::move(answers)) {}
    // A linear search of the given list. An empty list answers no message at all, which is how the
    // silent plug-in below is made.
    bool RespondsTo(RenderPluginMessage message) const override
    {
        for (RenderPluginMessage m : m_Answers)
            if (m == message)
                return true;
        return false;
    }
    // The overrides log without asking RespondsTo, so a message delivered to a plug-in that does
    // not answer it shows up in the log and fails the comparison.
    void MainDisplayInited(OrvexDisplaySurfaceBase*) override { received.push_back("mainDisplayInited"); }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) override { received.push_back("before"); }
    void OnAfterMainDisplaySurfaceRecreate() override { received.push_back("after"); }
    void OnFrameResolved() override { received.push_back("frameResolved"); }
    void DidBecomeActive(void*) override { received.push_back("didBecomeActive"); }
    void WillTerminate(void*) override { received.push_back("willTerminate"); }

    // Keeps the words in order of arrival, so the tests check sequence as well as content.
    std::vector<std::string> received;

private:
    std::vector<RenderPluginMessage> m_Answers;
};

void SendEverything(RenderPluginArrayDelegate& array)
{
    OrvexDisplaySurfaceBase surface;
    RenderingSurfaceParams params{};
    // MainDisplayInited goes first: after it the array is expected to observe the life-cycle
    // notifications posted at the end.
    array.MainDisplayInited(&surface);
    array.OnBeforeMainDisplaySurfaceRecreate(&params);
    array.OnAfterMainDisplaySurfaceRecreate();
    array.OnFrameResolved();
    // These two are posted rather than called, so they arrive only if the array is subscribed.
    HostPostNotification(kHostApplicationDidBecomeActiveNotification, nullptr);
    HostPostNotification(kHostApplicationWillTerminateNotification, nullptr);
}
}  // namespace

TEST(RenderPluginArrayDelegate, AnElementReceivesOnlyTheMessagesItAnswers)
{
    auto frameOnly = std::make_shared<RecordingPlugin>(std::vector{RenderPluginMessage::onFrameResolved});
    auto everything = std::make_shared<RecordingPlugin>(std::vector{
        RenderPluginMessage::mainDisplayInited, RenderPluginMessage::onBeforeMainDisplaySurfaceRecreate,
        RenderPluginMessage::onAfterMainDisplaySurfaceRecreate, RenderPluginMessage::onFrameResolved,
        RenderPluginMessage::didBecomeActive, RenderPluginMessage::willTerminate});
    {
        // The array lives in its own block and is gone before the logs are compared. The shared
        // pointers outside keep the plug-ins alive.
        RenderPluginArrayDelegate array;
        array.delegateArray = {frameOnly, everything};
        SendEverything(array);
        // Only the pointer being set is checked. The surface was a local of SendEverything, so it
        // must not be read here.
        EXPECT_NE(array.mainDisplaySurface, nullptr);
    }
    EXPECT_EQ(frameOnly->received, std::vector<std::string>{"frameResolved"});
    EXPECT_EQ(everything->received,
              (std::vector<std::string>{"mainDisplayInited", "before", "after", "frameResolved", "didBecomeActive",
                                        "willTerminate"}));
    // Elements are not subscribed themselves.
    EXPECT_FALSE(HostIsObserving(static_cast<LifeCycleListener*>(everything.get()),
                                 kHostApplicationDidBecomeActiveNotification));
}

TEST(RenderPluginArrayDelegate, AnEmptyArrayStillSubscribesToTheLifeCycleButNotToLaunching)
{
    RenderPluginArrayDelegate array;
    OrvexDisplaySurfaceBase surface;
    array.MainDisplayInited(&surface);
    // Observers are looked up as LifeCycleListener, so the array is converted to that base before
    // asking.
    const LifeCycleListener* listener = &array;
    EXPECT_TRUE(HostIsObserving(listener, kHostApplicationDidBecomeActiveNotification));
    EXPECT_TRUE(HostIsObserving(listener, kHostApplicationWillResignActiveNotification));
    EXPECT_TRUE(HostIsObserving(listener, kHostApplicationDidEnterBackgroundNotification));
    EXPECT_TRUE(HostIsObserving(listener, kHostApplicationWillEnterForegroundNotification));
    EXPECT_TRUE(HostIsObserving(listener, kHostApplicationWillTerminateNotification));
    EXPECT_FALSE(HostIsObserving(listener, kHostApplicationDidFinishLaunchingNotification));
}

TEST(RenderPluginDelegate, TheDelegatesRenderDelegateHearsFrameResolvedOnlyWhenItAnswers)
{
    OrvexAppController controller;
    auto silent = std::make_shared<RecordingPlugin>(std::vector<RenderPluginMessage>{});
    // The silent delegate is installed and notified first, which shows that being the render
    // delegate is not enough to get the call.
    controller.SetRenderDelegate(silent);
    NotifyRenderDelegateFrameResolved();
    EXPECT_TRUE(silent->received.empty());
    auto listening = std::make_shared<RecordingPlugin>(std::vector{RenderPluginMessage::onFrameResolved});
    // The second delegate takes the first one's place on the same controller, so the next
    // notification reaches the listening plug-in.
    controller.SetRenderDelegate(listening);
    NotifyRenderDelegateFrameResolved();
    EXPECT_EQ(listening->received, std::vector<std::string>{"frameResolved"});
}
