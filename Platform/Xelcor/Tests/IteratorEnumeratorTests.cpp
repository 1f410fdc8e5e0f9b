#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorIteratorEnumeratorTest = XelcorTest;

namespace
{
int gIteratorTestFinished = 0;

XELCOR_ITERATOR xelcor::Iterator CountUpThenName(int32_t last, System::String* name)
{
    for (int32_t i = 1; i <= last; ++i)
        co_yield xelcor::Box(i);
    auto* local = xelcor::New<XelcorFixture::Asset>();  // lives in the frame across the collection below
    local->id = 55;
    co_yield nullptr;
    xelcor_api_gc_collect(-1);
    for (int k = 0; k < 2000; ++k)
        xelcor::New<XelcorFixture::Asset>()->id = -1;
    co_yield local;
    co_yield name;
    ++gIteratorTestFinished;
}

XELCOR_ITERATOR xelcor::Iterator FailAfterOne()
{
    co_yield xelcor::Box(1);
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "iterator failed");
}

bool MoveNextByName(XelcorObject* enumerator, XelcorObject** exception)
{
    XelcorClass* enumeratorInterface =
        xelcor_api_class_from_name(xelcor_api_get_corlib(), "System.Collections", "IEnumerator");
    XelcorMethod* moveNext = xelcor_api_object_get_virtual_method(
        enumerator, xelcor_api_class_get_method_from_name(enumeratorInterface, "MoveNext", 0));
    XelcorObject* result = xelcor_api_runtime_invoke(moveNext, enumerator, nullptr, exception);
    return result != nullptr && *static_cast<bool*>(xelcor_api_object_unbox(result));
}

XelcorObject* CurrentByName(XelcorObject* enumerator)
{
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
    EXPECT_EQ(CurrentByName(enumerator), nullptr);
    ASSERT_TRUE(MoveNextByName(enumerator, &exception));
    auto* local = reinterpret_cast<XelcorFixture::Asset*>(CurrentByName(enumerator));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->id, 55);
    ASSERT_TRUE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<System::String*>(CurrentByName(enumerator))), "done");
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(gIteratorTestFinished, 1);
}

TEST_F(XelcorIteratorEnumeratorTest, ExceptionInsideTheIteratorReachesTheCallerAndEndsIt)
{
    XelcorObject* enumerator = System::Collections::IteratorEnumerator::Create(FailAfterOne());
    XelcorObject* exception = nullptr;
    EXPECT_TRUE(MoveNextByName(enumerator, &exception));
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(ClassNameOf(exception), "InvalidOperationException");
    EXPECT_EQ(MessageOf(exception), "iterator failed");
    EXPECT_FALSE(MoveNextByName(enumerator, &exception));
    EXPECT_EQ(exception, nullptr);
}

TEST_F(XelcorIteratorEnumeratorTest, DisposeEndsTheIteratorAndCppCallsDispatchThroughTheInterface)
{
    auto* enumerator = reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(CountUpThenName(5, nullptr)));
    EXPECT_TRUE(enumerator->MoveNextVirtual());
    EXPECT_EQ(xelcor::Unbox<int32_t>(enumerator->CurrentVirtual()), 1);
    xelcor::CallVirtual<&System::IDisposable::Dispose>(enumerator);
    EXPECT_FALSE(enumerator->MoveNextVirtual());
}
