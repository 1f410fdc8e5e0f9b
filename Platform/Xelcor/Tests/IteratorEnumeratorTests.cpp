/*
 * Checks C++ coroutines that serve as managed enumerators. Each iterator body is wrapped by
 * IteratorEnumerator::Create and then driven a step at a time: a step resumes the body up to its
 * next yield, and the yielded object becomes the enumerator's current value. The tests drive it by
 * method name, by virtual calls from C++, and by the combined call that moves and reads the
 * current value at once. They also cover collection while a body is suspended, exceptions, early
 * disposal and stack traces.
 */
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ShadowStack.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorIteratorEnumeratorTest = XelcorTest;

namespace
{
// Counts bodies that ran to their end; a test that reads it resets it first.
int gIteratorTestFinished = 0;

// Yields 1 to last, then null, an asset and the name. With last = 2 that makes five successful
// steps; with last = 0 the loop is skipped and null comes first.
XELCOR_ITERATOR xelcor::Iterator CountUpThenName(int32_t last, System::String* name)
{
    for (int32_t i = 1; i <= last; ++i)
        co_yield xelcor::Box(i);
    auto* local = xelcor::New<XelcorFixture::Asset>();  // lives in the frame across the collection below
    local->id = 55;
    // Suspends while local is already set, so that the next step resumes with a collection and the
    // object has to survive in the coroutine's frame.
    co_yield nullptr;
    xelcor_api_gc_collect(-1);
    // These allocations would overwrite the asset's memory with -1 had it been reclaimed, so an id
    // of 55 afterwards shows that it was kept.
    for (int k = 0; k < 2000; ++k)
        xelcor::New<XelcorFixture::Asset>()->id = -1;
    co_yield local;
    co_yield name;
    // Reached when a step resumes the body after its last yield, which is the step that reports
    // false.
    ++gIteratorTestFinished;
}

// The first step succeeds with 1; the second resumes into the exception and gives no value.
XELCOR_ITERATOR xelcor::Iterator FailAfterOne()
{
    co_yield xelcor::Box(1);
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "iterator failed");
}

// Finds MoveNext on the interface, maps it to the implementation of this object's class, and
// invokes that. A raised exception leaves no result, which reads as false, so callers look at the
// cell to tell a failure from the end.
bool MoveNextByName(XelcorObject* enumerator, XelcorObject** exception)
{
    XelcorClass* enumeratorInterface =
        xelcor_api_class_from_name(xelcor_api_get_corlib(), "System.Collections", "IEnumerator");
    XelcorMethod* moveNext = xelcor_api_object_get_virtual_method(
        enumerator, xelcor_api_class_get_method_from_name(enumeratorInterface, "MoveNext", 0));
    XelcorObject* result = xelcor_api_runtime_invoke(moveNext, enumerator, nullptr, exception);
    return result != nullptr && *static_cast<bool*>(xelcor_api_object_unbox(result));
}

// The trace is taken while a step runs the body, so the string must still exist at that time and
// not just when the iterator is created.
XELCOR_ITERATOR xelcor::Iterator RecordStackTrace(std::string* trace)
{
    *trace = xelcor::CurrentStackTrace();
    co_yield nullptr;
}

XelcorObject* CurrentByName(XelcorObject* enumerator)
{
    // Looked up on the object's own class, without the detour through the interface that
    // MoveNextByName takes.
    XelcorMethod* getCurrent = xelcor_api_class_get_method_from_name(xelcor_api_object_get_class(enumerator), "get_Current", 0);
    return xelcor_api_runtime_invoke(getCurrent, enumerator, nullptr, nullptr);
}
}

TEST_F(XelcorIteratorEnumeratorTest, YieldsResumesAndFinishesThroughMoveNextAndCurrentByName)
{
    gIteratorTestFinished = 0;
    XelcorObject* enumerator =
        System::Collections::IteratorEnumerator::Create(CountUpThenName(2, System::String::FromUtf8("done")));
    XelcorObject* exception = nullptr;
    for (int32_t expected = 1; expected <= 2; ++expected)
    {
        ASSERT_TRUE(MoveNextByName(enumerator, &exception));
        EXPECT_EQ(*static_cast<int32_t*>(xelcor_api_object_unbox(CurrentByName(enumerator))), expected);
    }
    ASSERT_TRUE(MoveNextByName(enumerator, &exception));
    // Null is a yielded value here, not the end: the step before it returned true.
    EXPECT_EQ(CurrentByName(enumerator), nullptr);
    ASSERT_TRUE(MoveNextByName(enumerator, &exception));
    auto* local = reinterpret_cast<XelcorFixture::Asset*>(CurrentByName(enumerator));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->id, 55);
    ASSERT_TRUE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<System::String*>(CurrentByName(enumerator))), "done");
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    // Stepping past the end stays false and does not run the body again, which the count of 1
    // confirms.
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(gIteratorTestFinished, 1);
}

TEST_F(XelcorIteratorEnumeratorTest, ExceptionInsideTheIteratorReachesTheCallerAndEndsIt)
{
    XelcorObject* enumerator = System::Collections::IteratorEnumerator::Create(FailAfterOne());
    XelcorObject* exception = nullptr;
    EXPECT_TRUE(MoveNextByName(enumerator, &exception));
    // False comes with an exception this time, unlike at a normal end.
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(ClassNameOf(exception), "InvalidOperationException");
    EXPECT_EQ(MessageOf(exception), "iterator failed");
    // The exception ended the iterator, so another step returns false and clears the cell instead
    // of raising again.
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(exception, nullptr);
}

TEST_F(XelcorIteratorEnumeratorTest, DisposeEndsTheIteratorAndCppCallsDispatchThroughTheInterface)
{
    auto* enumerator = reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(CountUpThenName(5, nullptr)));
    EXPECT_TRUE(enumerator->MoveNextVirtual());
    EXPECT_EQ(xelcor::Unbox<int32_t>(enumerator->CurrentVirtual()), 1);
    // Four numbers and the later yields are still to come, yet after Dispose the next step returns
    // false.
    xelcor::CallVirtual<&System::IDisposable::Dispose>(enumerator);
    EXPECT_FALSE(enumerator->MoveNextVirtual());
}

// The step invoke reads an iterator's Current with the step, through the same method record the
// interface gives; another enumerator's Current, a finished or raising step, and a Current that is
// not the enumerator's own are left to the caller, with the value cell untouched.
TEST_F(XelcorIteratorEnumeratorTest, TheStepInvokeReadsOnlyTheRuntimesIteratorsCurrent)
{
    XelcorClass* enumeratorInterface = xelcor_api_class_from_name(xelcor_api_get_corlib(), "System.Collections", "IEnumerator");
    XelcorMethod* interfaceMoveNext = xelcor_api_class_get_method_from_name(enumeratorInterface, "MoveNext", 0);
    XelcorMethod* interfaceCurrent = xelcor_api_class_get_method_from_name(enumeratorInterface, "get_Current", 0);
    struct Step
    {
        bool moved;
        bool valueRead;
        XelcorObject* value;
    };
    auto step = [&](XelcorObject* enumerator, XelcorMethod* current, XelcorObject** exception) {
        // A marker that is compared but never dereferenced; finding it unchanged shows that the
        // call did not write the value cell.
        XelcorObject* untouched = reinterpret_cast<XelcorObject*>(uintptr_t{8});
        // valueRead starts as true, so false afterwards must have been written by the call.
        Step result{false, true, untouched};
        result.moved = xelcor_api_runtime_invoke_move_next(xelcor_api_object_get_virtual_method(enumerator, interfaceMoveNext), enumerator,
                                                           current, &result.value, &result.valueRead, exception);
        if (!result.valueRead)
            EXPECT_EQ(result.value, untouched);
        return result;
    };
    XelcorObject* exception = nullptr;

    System::String* name = System::String::FromUtf8("done");
    // A count of 0 skips the numbers, so the first step lands on the null yield.
    XelcorObject* iterator = System::Collections::IteratorEnumerator::Create(CountUpThenName(0, name));
    XelcorMethod* iteratorCurrent = xelcor_api_object_get_virtual_method(iterator, interfaceCurrent);
    Step first = step(iterator, iteratorCurrent, &exception);
    // valueRead separates a current value that was read and is null from one that was not read at
    // all.
    EXPECT_TRUE(first.moved && first.valueRead);
    EXPECT_EQ(first.value, nullptr);  // the null after the count
    // The collection inside the body runs during this step, so the asset has to survive here too.
    Step second = step(iterator, iteratorCurrent, &exception);
    EXPECT_TRUE(second.moved && second.valueRead);
    ASSERT_NE(second.value, nullptr);
    EXPECT_EQ(reinterpret_cast<XelcorFixture::Asset*>(second.value)->id, 55);
    // The interface's own record is not the iterator's Current: the caller asks for it.
    Step byInterface = step(iterator, interfaceCurrent, &exception);
    // The move itself still happens; just the reading is left out, and the value can be fetched
    // afterwards, as the next lines do.
    EXPECT_TRUE(byInterface.moved);
    EXPECT_FALSE(byInterface.valueRead);
    EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<System::String*>(CurrentByName(iterator))), "done");
    Step finished = step(iterator, iteratorCurrent, &exception);
    EXPECT_FALSE(finished.moved || finished.valueRead);
    EXPECT_EQ(exception, nullptr);

    XelcorObject* failing = System::Collections::IteratorEnumerator::Create(FailAfterOne());
    XelcorMethod* failingCurrent = xelcor_api_object_get_virtual_method(failing, interfaceCurrent);
    // The int32 is yielded as a box, so the value cell receives an object that has to be unboxed.
    EXPECT_EQ(xelcor::Unbox<int32_t>(step(failing, failingCurrent, &exception).value), 1);
    Step raised = step(failing, failingCurrent, &exception);
    EXPECT_FALSE(raised.moved || raised.valueRead);
    EXPECT_EQ(MessageOf(exception), "iterator failed");

    // The step shows on the stack as the iterator's MoveNext, as any invoked method does.
    std::string trace;
    XelcorObject* recording = System::Collections::IteratorEnumerator::Create(RecordStackTrace(&trace));
    EXPECT_TRUE(step(recording, xelcor_api_object_get_virtual_method(recording, interfaceCurrent), &exception).moved);
    // One frame is expected, named after the enumerator's MoveNext; the coroutine function does
    // not appear by its own name.
    EXPECT_EQ(trace, "System.Collections.IteratorEnumerator:MoveNext()\n");

    auto* countdown = xelcor::New<XelcorFixture::Countdown>();
    countdown->remaining = 1;
    XelcorObject* countdownObject = reinterpret_cast<XelcorObject*>(countdown);
    // The getter really is this object's own, but its class is not the runtime's iterator, so the
    // value is left unread.
    Step own = step(countdownObject, xelcor_api_object_get_virtual_method(countdownObject, interfaceCurrent), &exception);
    EXPECT_TRUE(own.moved);
    EXPECT_FALSE(own.valueRead);
    // Nothing resets the cell by hand after the failing iterator, so null shows that a later
    // successful step cleared it.
    EXPECT_EQ(exception, nullptr);
    // The iterator's Current record with an object of another class reads nothing either.
    countdown->remaining = 1;
    // MoveNext is looked up on the countdown itself and so moves it properly; the foreign getter
    // is not applied to it. The counter was set back to 1 because the step before had used it up.
    Step mismatched = step(countdownObject, iteratorCurrent, &exception);
    EXPECT_TRUE(mismatched.moved);
    EXPECT_FALSE(mismatched.valueRead);
}
