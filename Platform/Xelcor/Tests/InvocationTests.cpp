/*
 * Checks calls into managed methods through the runtime's invoke functions. A method record is
 * looked up by name, then invoked with a target, an array of argument pointers and a cell that
 * receives any exception. The recorder fixture stores what reaches it, so the tests can compare
 * both directions: arguments going in, and results or exceptions coming out. The same ground is
 * covered for the variant that returns an unboxed bool, and for running a default constructor.
 */
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorInvocationTest = XelcorTest;

namespace
{
// Goes from the assembly to its image, then to the class and the method. The count of -1 lets one
// helper serve methods with any number of parameters, such as DoNothing with none and TakeAll with
// ten.
XelcorMethod* RecorderMethod(const char* name)
{
    XelcorClass* recorder = xelcor_api_class_from_name(
        xelcor_api_assembly_get_image(xelcor_api_domain_assembly_open(nullptr, "XelcorFixture")), "XelcorFixture", "Recorder");
    return xelcor_api_class_get_method_from_name(recorder, name, -1);
}
}

TEST_F(XelcorInvocationTest, EveryArgumentKindArrivesAndABoolResultIsBoxed)
{
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    XelcorObject* someObject = xelcor_api_object_new(CorlibClass("System", "Object"));
    auto* numbers = System::SZArray<int32_t>::New(2);
    numbers->Set(1, 42);

    bool flag = true;
    int32_t number = -17;
    float real = 0.25f;
    XelcorString* text = xelcor_api_string_new_from_cstring("text");
    XelcorFixture::Vector3 vector{1, 2, 3};
    // The enum argument is supplied as a plain int32; 7 arrives as kAngry.
    int32_t mood = 7;
    // Needs more than 32 bits, so an argument cut to its low half would arrive as 0.
    int64_t big = int64_t{1} << 40;
    void* pointer = reinterpret_cast<void*>(uintptr_t{0x1234});
    // Value types go in as the address of the value, and reference types as the object pointer
    // itself. The raw pointer counts as a value, so the address of the variable holding it is
    // passed. Mixing the two forms up would make the callee read an object as a value or the
    // reverse.
    void* arguments[] = {&flag, &number, &real, text, someObject, &vector, numbers, &mood, &big, &pointer};

    // Starts as a non-null marker that is never dereferenced, so the null check below proves that
    // the invoke cleared the cell.
    XelcorObject* exception = reinterpret_cast<XelcorObject*>(uintptr_t{1});
    XelcorObject* result = xelcor_api_runtime_invoke(RecorderMethod("TakeAll"), recorder, arguments, &exception);

    EXPECT_EQ(exception, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(xelcor_api_object_get_class(result), CorlibClass("System", "Boolean"));
    // Unboxing yields the address of the value inside the box. The flag went in as true, so false
    // here is the method's own result and not an echo of the argument.
    EXPECT_FALSE(*static_cast<bool*>(xelcor_api_object_unbox(result)));
    EXPECT_TRUE(recorder->lastBool);
    EXPECT_EQ(recorder->lastInt, -17);
    EXPECT_EQ(recorder->lastFloat, 0.25f);
    EXPECT_EQ(System::String::ToUtf8(recorder->lastString), "text");
    // Compared by address: references must arrive as the same object, not as a copy.
    EXPECT_EQ(recorder->lastObject, someObject);
    EXPECT_EQ(recorder->lastVector.z, 3.0f);
    EXPECT_EQ(recorder->lastArray, numbers);
    EXPECT_EQ(recorder->lastMood, XelcorFixture::Mood::kAngry);
    EXPECT_EQ(recorder->lastLong, int64_t{1} << 40);
    EXPECT_EQ(recorder->lastPointer, pointer);
}

TEST_F(XelcorInvocationTest, ValueResultsAreBoxedAndStaticMethodsTakeNoTarget)
{
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    int32_t value = 21;
    void* arguments[] = {&value};
    // The exception cell is optional; a caller that does not want it passes null.
    XelcorObject* twice = xelcor_api_runtime_invoke(RecorderMethod("Twice"), recorder, arguments, nullptr);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(xelcor_api_object_unbox(twice)), 42);

    int32_t a = 3, b = 4;
    void* sumArguments[] = {&a, &b};
    // A null target is fine for a static method, whereas an instance method called this way raises
    // NullReferenceException.
    XelcorObject* sum = xelcor_api_runtime_invoke(RecorderMethod("StaticSum"), nullptr, sumArguments, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(xelcor_api_object_unbox(sum)), 7);
}

TEST_F(XelcorInvocationTest, VoidMethodGivesNullAndAnEmptyCell)
{
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    XelcorObject* exception = reinterpret_cast<XelcorObject*>(recorder);  // must be cleared
    // Null is the result both of a void method and of one that raised, so the cell is what tells
    // the two apart.
    EXPECT_EQ(xelcor_api_runtime_invoke(RecorderMethod("DoNothing"), recorder, nullptr, &exception), nullptr);
    EXPECT_EQ(exception, nullptr);
}

TEST_F(XelcorInvocationTest, RaisedExceptionIsCapturedInTheCell)
{
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    void* arguments[] = {xelcor_api_string_new_from_cstring("bad argument")};
    XelcorObject* exception = nullptr;
    EXPECT_EQ(xelcor_api_runtime_invoke(RecorderMethod("Fail"), recorder, arguments, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(ClassNameOf(exception), "ArgumentException");
    EXPECT_EQ(MessageOf(exception), "bad argument");
}

TEST_F(XelcorInvocationTest, NullTargetOfAnInstanceMethodRaisesNullReference)
{
    XelcorObject* exception = nullptr;
    xelcor_api_runtime_invoke(RecorderMethod("DoNothing"), nullptr, nullptr, &exception);
    EXPECT_EQ(ClassNameOf(exception), "NullReferenceException");
}

TEST_F(XelcorInvocationTest, ExceptionFromAnInternalCallUnwindsNativeFramesIntoTheCell)
{
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    // The flag is a global, so it is cleared first; true afterwards means that the native clean-up
    // ran during this call, while the exception was on its way to the cell.
    gFixtureNativeCleanupRan = false;
    XelcorObject* exception = nullptr;
    EXPECT_EQ(xelcor_api_runtime_invoke(RecorderMethod("CallNativeFail"), recorder, nullptr, &exception), nullptr);
    EXPECT_TRUE(gFixtureNativeCleanupRan);
    EXPECT_EQ(ClassNameOf(exception), "InvalidOperationException");
    EXPECT_EQ(MessageOf(exception), "native failure");
}

// The unboxed Boolean invoke takes a parameterless method of a reference class through its typed
// entry and any other through the invoker; both report as the boxed invoke does.
TEST_F(XelcorInvocationTest, ABooleanInvokeGivesTheResultUnboxedAndReportsLikeTheBoxedOne)
{
    XelcorMethod* moveNext = xelcor_api_class_get_method_from_name(FixtureClass("Countdown"), "MoveNext", 0);
    auto* countdown = xelcor::New<XelcorFixture::Countdown>();
    // One step is left: the first call returns true and brings remaining to 0, the second returns
    // false.
    countdown->remaining = 1;
    XelcorObject* exception = reinterpret_cast<XelcorObject*>(countdown);  // must be cleared
    EXPECT_TRUE(xelcor_api_runtime_invoke_bool(moveNext, countdown, nullptr, &exception));
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(countdown->remaining, 0);
    // False with an empty cell means the end was reached. A failure returns false as well, but
    // fills the cell.
    EXPECT_FALSE(xelcor_api_runtime_invoke_bool(moveNext, countdown, nullptr, &exception));
    EXPECT_EQ(exception, nullptr);

    // With parameters the invoker runs and its box is read: the flag goes in, false comes out.
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    bool flag = true;
    int32_t number = 5, mood = 0;
    float real = 0.0f;
    int64_t big = 0;
    void* pointer = nullptr;
    XelcorFixture::Vector3 vector{};
    // The three nulls stand for the string, object and array parameters and are null references.
    // Every value parameter still needs a valid address, even where its value is zero.
    void* arguments[] = {&flag, &number, &real, nullptr, nullptr, &vector, nullptr, &mood, &big, &pointer};
    EXPECT_FALSE(xelcor_api_runtime_invoke_bool(RecorderMethod("TakeAll"), recorder, arguments, &exception));
    EXPECT_EQ(exception, nullptr);
    EXPECT_TRUE(recorder->lastBool);
    EXPECT_EQ(recorder->lastInt, 5);

    struct Refusal
    {
        const char* method;
        XelcorObject* target;
        const char* exceptionClass;
    };
    const Refusal kRefusals[] = {
        {"Refuse", recorder, "InvalidOperationException"},     // raised inside the typed entry
        {"Refuse", nullptr, "NullReferenceException"},         // no target for the typed entry
        {"DoNothing", nullptr, "NullReferenceException"},      // no target for the invoker
        {nullptr, recorder, "ArgumentNullException"},          // no method at all
    };
    for (const Refusal& refusal : kRefusals)
    {
        // Emptied for each row, so that an exception left by the previous row cannot satisfy the
        // check.
        exception = nullptr;
        // The row without a name has to reach the invoke as a null method, so the lookup is
        // skipped for it.
        XelcorMethod* method = refusal.method != nullptr ? RecorderMethod(refusal.method) : nullptr;
        EXPECT_FALSE(xelcor_api_runtime_invoke_bool(method, refusal.target, nullptr, &exception)) << refusal.exceptionClass;
        ASSERT_NE(exception, nullptr) << refusal.exceptionClass;
        EXPECT_EQ(ClassNameOf(exception), refusal.exceptionClass);
    }
    // Reads what the last row left in the cell, so the row without a method must stay at the end
    // of the table.
    EXPECT_EQ(MessageOf(exception), "Value cannot be null.\nParameter name: method");
    exception = nullptr;
    // Invoked again because the loop checked just the class, and later rows have since replaced
    // the exception.
    xelcor_api_runtime_invoke_bool(RecorderMethod("Refuse"), recorder, nullptr, &exception);
    EXPECT_EQ(MessageOf(exception), "refused");

    // A void method gives false and an empty cell, as its null result would.
    exception = reinterpret_cast<XelcorObject*>(recorder);
    EXPECT_FALSE(xelcor_api_runtime_invoke_bool(RecorderMethod("DoNothing"), recorder, nullptr, &exception));
    EXPECT_EQ(exception, nullptr);
}

TEST_F(XelcorInvocationTest, DefaultConstructorRunsAndItsExceptionIsReported)
{
    XelcorObject* exception = nullptr;
    XelcorObject* object = xelcor_api_object_new(FixtureClass("Recorder"));
    // Allocating the object and running its constructor are separate calls here; this one runs the
    // constructor.
    xelcor_api_runtime_object_init_exception(object, &exception);
    EXPECT_EQ(exception, nullptr);
    // With no object to construct, the failure is reported through the cell like any other
    // exception.
    xelcor_api_runtime_object_init_exception(nullptr, &exception);
    EXPECT_EQ(ClassNameOf(exception), "NullReferenceException");
}
