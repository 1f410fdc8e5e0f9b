/*
 * Tests a fixed-size list of callbacks: order, duplicates, removal, the limit of 64 and growth
 * during a call. The plain callbacks take no arguments, so they write to a vector reached through
 * a global pointer, which InvokeAndRecord sets around each call. The last test checks where the
 * log listener list lies among the global callbacks and that a registered listener is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CoreServices/Modules/CallbackArray.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Valid only inside InvokeAndRecord. Calling one of these callbacks at another time would
// dereference null.
std::vector<int>* gCallbackOrder = nullptr;
void CallbackOne() { gCallbackOrder->push_back(1); }
void CallbackTwo() { gCallbackOrder->push_back(2); }
void CallbackThree() { gCallbackOrder->push_back(3); }

std::vector<int> InvokeAndRecord(const CallbackArray<void()>& list)
{
    std::vector<int> order;
    gCallbackOrder = &order;
    list.Invoke();
    gCallbackOrder = nullptr;
    return order;
}
}

TEST(CallbackArray, DuplicatesStayAndUnregisterRemovesTheFirstCopy)
{
    CallbackArray<void()> list{};
    list.Register(CallbackOne);
    list.Register(CallbackTwo);
    list.Register(CallbackOne);
    EXPECT_EQ(InvokeAndRecord(list), (std::vector<int>{1, 2, 1}));

    // The later entries move down one place. Filling the gap with the last entry would give 1, 2
    // instead of the expected 2, 1.
    list.Unregister(CallbackOne);
    EXPECT_EQ(InvokeAndRecord(list), (std::vector<int>{2, 1}));

    list.Unregister(CallbackThree);  // absent: nothing changes
    EXPECT_EQ(list.count, 2u);
}

TEST(CallbackArray, UnregisteringTheMiddleKeepsTheOrder)
{
    CallbackArray<void()> list{};
    list.Register(CallbackOne);
    list.Register(CallbackTwo);
    list.Register(CallbackThree);
    list.Unregister(CallbackTwo);
    EXPECT_EQ(InvokeAndRecord(list), (std::vector<int>{1, 3}));
}

TEST(CallbackArray, The65thRegistrationIsRefusedWithAnError)
{
    LogCapture capture;
    CallbackArray<void()> list{};
    for (int i = 0; i < 64; ++i)
        list.Register(CallbackOne);
    EXPECT_EQ(list.count, 64u);
    EXPECT_EQ(capture.Count(), 0u);

    // A different callback from the first 64, so a 2 in the recorded order would reveal an entry
    // that was overwritten.
    list.Register(CallbackTwo);
    EXPECT_EQ(list.count, 64u);
    EXPECT_TRUE(capture.Contains("Callback registration failed. Increase kMaxCallback.", kLogTypeError));
    EXPECT_EQ(InvokeAndRecord(list), std::vector<int>(64, 1));
}

namespace
{
// Global because the callback has no parameter through which to reach the list.
CallbackArray<void()> gGrowingList{};
void CallbackRegistersAnother()
{
    gCallbackOrder->push_back(0);
    gGrowingList.Register(CallbackThree);
}
}

TEST(CallbackArray, EntryAddedDuringInvocationRunsInTheSamePass)
{
    // Starts from an empty list, even if the test is repeated in the same process.
    gGrowingList = CallbackArray<void()>{};
    gGrowingList.Register(CallbackRegistersAnother);
    // The pass also covers entries added while it runs, unlike the main-thread callbacks of the
    // job queue. It ends here because CallbackThree adds nothing.
    EXPECT_EQ(InvokeAndRecord(gGrowingList), (std::vector<int>{0, 3}));
}

namespace
{
int gLogListenerCallsForListTest = 0;
void CountingLogListener(const std::string&, const std::string&, LogType, bool) { ++gLogListenerCallsForListTest; }
}

TEST(GlobalCallbacks, LogListenersAreList38)
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    // Views the whole structure as an array of equal lists, which relies on the lists having the
    // same size whatever their function type. Adding or removing a list ahead of logMessage moves
    // it away from index 38.
    const CallbackArray<void()>* lists = reinterpret_cast<const CallbackArray<void()>*>(&callbacks);
    // Other listeners may be registered already, so the checks are relative to this count, which
    // is also the slot the new listener gets.
    const uint32_t before = lists[38].count;

    RegisterLogListener(&CountingLogListener);
    EXPECT_EQ(lists[38].count, before + 1);
    EXPECT_EQ(callbacks.logMessage.items[before], &CountingLogListener);
    gLogListenerCallsForListTest = 0;
    {
        // The capture ends with this block, before the list count is compared again.
        LogCapture quietConsole;
        LogString("to the listeners");
    }
    EXPECT_EQ(gLogListenerCallsForListTest, 1);

    UnregisterLogListener(&CountingLogListener);
    EXPECT_EQ(lists[38].count, before);
}
