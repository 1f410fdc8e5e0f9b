/*
 * Checks how plugins find interfaces by a two-word identifier and how graphics device events reach
 * their callbacks. The registry, the stored renderer and the callback list are process-wide, so
 * entries made by one test remain visible to the next unless they are removed. Device events go
 * through DispatchDeviceEvent, and a recording callback notes what it sees.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/PluginGraphicsInterface.h"
#include "Runtime/CoreServices/Modules/PluginInterfaceRegistry.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Only the addresses of these two matter, as distinct interface pointers; the values are not read.
int gFirst = 0;
int gSecond = 0;
int gEventsSeen[8];
int gEventCount = 0;
int32_t gRendererAtEvent = -1;

void RecordEvent(int eventType)
{
    // Read inside the callback, because reading it after the dispatch could not show that the
    // renderer was stored first.
    gRendererAtEvent = PluginGraphics::GetRenderer();
    if (gEventCount < 8)
        gEventsSeen[gEventCount++] = eventType;
}
void Filler(int) {}
}  // namespace

TEST(PluginInterfaces, LookupNeedsBothWords)
{
    IPluginInterfaces* registry = GetPluginInterfaceRegistry();
    const PluginInterfaceGUID id = {0x1122334455667788ull, 0x99AABBCCDDEEFF00ull};
    // Differs from id only in the lowest bit of the second word, so a lookup that compares just
    // the first word would wrongly find it.
    const PluginInterfaceGUID sameHigh = {0x1122334455667788ull, 0x99AABBCCDDEEFF01ull};
    // The top bit of the first word is set, which would make it negative if it were treated as
    // signed.
    const PluginInterfaceGUID highBit = {0x9122334455667788ull, 0x0ull};
    registry->RegisterInterface(&id, &gFirst);
    registry->RegisterInterface(&highBit, &gSecond);
    EXPECT_EQ(registry->GetInterface(&id), &gFirst);
    EXPECT_EQ(registry->GetInterface(&sameHigh), nullptr);
    EXPECT_EQ(registry->GetInterface(&highBit), &gSecond);
    registry->RegisterInterface(&id, &gSecond);
    EXPECT_EQ(registry->GetInterface(&id), &gFirst);  // the first registration stays
}

TEST(PluginInterfaces, GraphicsInterfaceIsRegisteredAtStartup)
{
    auto* graphics = static_cast<IPluginGraphics*>(GetPluginInterfaceRegistry()->GetInterface(&kPluginGraphicsGUID));
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(graphics->GetRenderer, &PluginGraphics::GetRenderer);
}

TEST(PluginInterfaces, DeviceEventsReachCallbacksAfterTheRendererIsStored)
{
    // Holds only if no initialise event has been dispatched earlier in the process.
    EXPECT_EQ(PluginGraphics::GetRenderer(), kPluginRendererNone);  // before the first device event
    auto* graphics = static_cast<IPluginGraphics*>(GetPluginInterfaceRegistry()->GetInterface(&kPluginGraphicsGUID));
    ASSERT_NE(graphics, nullptr);
    graphics->RegisterDeviceEventCallback(&RecordEvent);
    PluginGraphics::DispatchDeviceEvent(kPluginDeviceEventInitialize, 8);
    // Passes 11, but the renderer must stay 8 because this is not the initialise event.
    PluginGraphics::DispatchDeviceEvent(1, 11);
    graphics->UnregisterDeviceEventCallback(&RecordEvent);
    // Sent after the callback was removed, so the event count must stay at 2.
    PluginGraphics::DispatchDeviceEvent(2, 11);
    ASSERT_EQ(gEventCount, 2);
    EXPECT_EQ(gEventsSeen[0], 0);
    EXPECT_EQ(gEventsSeen[1], 1);
    EXPECT_EQ(gRendererAtEvent, 8);  // only the initialise event stores the renderer
    EXPECT_EQ(graphics->GetRenderer(), 8);
}

TEST(PluginInterfaces, TheSixtyFifthDeviceCallbackIsRefused)
{
    auto& list = GetGlobalCallbacks().graphicsDeviceEvent;
    const uint32_t before = list.count;
    LogCapture log;
    // Counts from the current fill up to and including kMaxCallback, which is one registration
    // more than fits, whatever was registered before.
    for (uint32_t i = before; i < kMaxCallback + 1; ++i)
        PluginGraphics::RegisterDeviceEventCallback(&Filler);
    EXPECT_EQ(list.count, kMaxCallback);
    EXPECT_TRUE(log.ContainsSubstring("Callback registration failed. Increase kMaxCallback."));
    // Each call takes out one Filler entry; without this loop the shared list would stay full for
    // later registrations.
    while (list.count > before)
        PluginGraphics::UnregisterDeviceEventCallback(&Filler);
}
