/*
 * Exercises delegates and reflection on managed classes: combining, removing and invoking
 * callbacks, the domain's unhandled exception event, and finding and calling members by name. Two
 * local classes serve as callback targets and write what they receive into globals, which the
 * tests clear or reset before they count. The reflection tests work on the shared fixture classes
 * instead and compare boxed results, field contents and the class names of raised exceptions.
 * Several checks go through the C-style runtime calls, so both ways into the runtime are covered.
 */
#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/AppDomain.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorDelegateTest = XelcorTest;
using XelcorReflectionTest = XelcorTest;
using System::Reflection::BindingFlags;

namespace
{
// Log of the calls made by Hit and Shout, in the order they ran. It outlives a single test, so it
// has to be cleared before an Invoke whose calls are compared.
std::vector<std::string> gDelegateCalls;

struct DelegateTarget : System::Object
{
    int32_t tag;
    XELCOR_MANAGED_CLASS();
    void Hit(int32_t value) { gDelegateCalls.push_back("hit" + std::to_string(tag) + ":" + std::to_string(value)); }
    static void Shout(int32_t value) { gDelegateCalls.push_back("shout:" + std::to_string(value)); }
    // The result depends on the target's tag, which lets a test tell whose return value came out
    // of a combined delegate.
    int32_t Scale(int32_t value) { return value * tag; }
};

DelegateTarget* NewTarget(int32_t tag)
{
    auto* target = xelcor::New<DelegateTarget>();
    target->tag = tag;
    return target;
}

// Both globals are written by OnUnhandled. The test sets the count to zero itself, since nothing
// else does.
int gUnhandledSeen = 0;
std::string gUnhandledClass;
struct UnhandledCatcher : System::Object
{
    XELCOR_MANAGED_CLASS();
    void OnUnhandled(System::Object*, System::UnhandledExceptionEventArgs* arguments)
    {
        ++gUnhandledSeen;
        gUnhandledClass = arguments->get_ExceptionObject()->klass->name;
    }
};

// Runs the body and returns the class name of the managed exception it raised, or a fixed text
// when it returned normally. Other C++ exceptions are not caught here and reach the test
// framework.
template <typename Body>
std::string RaisedClassName(Body body)
{
    try
    {
        body();
    }
    catch (const xelcor::ManagedException& raised)
    {
        return raised.Exception()->klass->name;
    }
    return "(nothing raised)";
}
}

// The strings are the names by which the runtime knows the members; the member pointers tie them
// to the C++ code.
XELCOR_DEFINE_CLASS(DelegateTarget, XelcorFixture::kImageName, "XelcorFixture", "DelegateTarget", System::Object)
{
    c.Field<&DelegateTarget::tag>("tag");
    c.Method<&DelegateTarget::Hit>("Hit");
    c.Method<&DelegateTarget::Shout>("Shout");
    c.Method<&DelegateTarget::Scale>("Scale");
}

XELCOR_DEFINE_CLASS(UnhandledCatcher, XelcorFixture::kImageName, "XelcorFixture", "UnhandledCatcher", System::Object)
{
    c.Method<&UnhandledCatcher::OnUnhandled>("OnUnhandled");
}

TEST_F(XelcorDelegateTest, MulticastInvokesInOrderAndRemoveTakesTheLastOccurrence)
{
    using Callback = System::Action<int32_t>;
    DelegateTarget* one = NewTarget(1);
    DelegateTarget* two = NewTarget(2);
    auto* hitOne = Callback::Create<&DelegateTarget::Hit>(one);
    auto* hitTwo = Callback::Create<&DelegateTarget::Hit>(two);
    auto* shout = Callback::Create<&DelegateTarget::Shout>();

    // The same delegate goes in twice on purpose: the list becomes one, shout, one, and a
    // duplicate is kept as an entry of its own.
    auto* combined = static_cast<Callback*>(System::Delegate::Combine(System::Delegate::Combine(hitOne, shout), hitOne));
    combined = static_cast<Callback*>(System::Delegate::Combine(combined, hitTwo));
    gDelegateCalls.clear();
    combined->Invoke(5);
    EXPECT_EQ(gDelegateCalls, (std::vector<std::string>{"hit1:5", "shout:5", "hit1:5", "hit2:5"}));

    // A new delegate for the same target and method is equal, and removal finds it.
    auto* removed = static_cast<Callback*>(System::Delegate::Remove(combined, Callback::Create<&DelegateTarget::Hit>(one)));
    gDelegateCalls.clear();
    removed->Invoke(1);
    // Of the two hit1 entries the later one is gone. Had the first been taken, shout would now
    // lead the list.
    EXPECT_EQ(gDelegateCalls, (std::vector<std::string>{"hit1:1", "shout:1", "hit2:1"}));
    EXPECT_EQ(combined->GetInvocationList()->Length(), 4);  // the original is unchanged

    EXPECT_TRUE(System::Delegate::op_Equality(hitOne, Callback::Create<&DelegateTarget::Hit>(one)));
    EXPECT_FALSE(System::Delegate::op_Equality(hitOne, hitTwo));
    // Taking away the sole entry gives null and not an empty delegate, so a caller has to check
    // the result before invoking it.
    EXPECT_EQ(System::Delegate::Remove(hitOne, hitOne), nullptr);
    // Combining with null hands back the very same delegate, as the pointer comparison shows.
    EXPECT_EQ(System::Delegate::Combine(nullptr, shout), shout);
    // Action without parameters and Action<int32_t> are different delegate types, and such a pair
    // cannot share one invocation list.
    EXPECT_EQ(RaisedClassName([&] { System::Delegate::Combine(hitOne, System::Action<>::Create<&XelcorFixture::Recorder::DoNothing>(xelcor::New<XelcorFixture::Recorder>())); }),
              "ArgumentException");
}

TEST_F(XelcorDelegateTest, FuncReturnsTheLastResultAndInvokeRunsThroughTheRuntime)
{
    using Scaler = System::Func<int32_t, int32_t>;
    auto* both = static_cast<Scaler*>(System::Delegate::Combine(Scaler::Create<&DelegateTarget::Scale>(NewTarget(2)),
                                                                Scaler::Create<&DelegateTarget::Scale>(NewTarget(10))));
    // Both targets run, giving 3 * 2 = 6 and 3 * 10 = 30, and only the last result is returned.
    EXPECT_EQ(both->Invoke(3), 30);

    XelcorMethod* invoke = xelcor_api_class_get_method_from_name(Scaler::Class(), "Invoke", 1);
    ASSERT_NE(invoke, nullptr);
    int32_t argument = 4;
    // A value type argument is passed as a pointer to the value, while the result comes back boxed
    // and has to be unboxed: 4 * 10 = 40.
    void* arguments[] = {&argument};
    XelcorObject* result = xelcor_api_runtime_invoke(invoke, both, arguments, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(xelcor_api_object_unbox(result)), 40);
    // The runtime name of a generic class carries the number of its type parameters after a
    // backquote, here the argument type and the result type.
    EXPECT_STREQ(xelcor_api_class_get_name(Scaler::Class()), "Func`2");
    EXPECT_EQ(xelcor_api_class_get_parent(Scaler::Class()), CorlibClass("System", "MulticastDelegate"));
}

TEST_F(XelcorDelegateTest, UnhandledExceptionsReachTheDomainEvent)
{
    auto* catcher = xelcor::New<UnhandledCatcher>();
    auto* handler = System::UnhandledExceptionEventHandler::Create<&UnhandledCatcher::OnUnhandled>(catcher);
    // The handler stays on the domain until it is removed, so the removal below also keeps it from
    // counting exceptions of later tests.
    System::AppDomain::get_CurrentDomain()->add_UnhandledException(handler);
    gUnhandledSeen = 0;
    XelcorObject* recorder = xelcor_api_object_new(FixtureClass("Recorder"));
    void* arguments[] = {xelcor_api_string_new_from_cstring("nobody catches this")};
    XelcorMethod* fail = xelcor_api_class_get_method_from_name(FixtureClass("Recorder"), "Fail", 1);
    // Fail raises ArgumentException. With null as the last argument the exception does not reach
    // this caller: the result is null and the event fires once.
    EXPECT_EQ(xelcor_api_runtime_invoke(fail, recorder, arguments, nullptr), nullptr);
    EXPECT_EQ(gUnhandledSeen, 1);
    EXPECT_EQ(gUnhandledClass, "ArgumentException");
    xelcor_api_unhandled_exception(xelcor_new_missing_method_exception("x"));
    EXPECT_EQ(gUnhandledSeen, 2);
    System::AppDomain::get_CurrentDomain()->remove_UnhandledException(handler);
    // With the handler removed, the same call must leave the count at 2.
    xelcor_api_unhandled_exception(xelcor_new_missing_method_exception("x"));
    EXPECT_EQ(gUnhandledSeen, 2);
}

TEST_F(XelcorReflectionTest, FindsMembersByNameAndFlagsAndInvokesThem)
{
    System::Type* recorderType = System::Type::Of(FixtureClass("Recorder"));
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();

    System::Reflection::MethodInfo* twice = recorderType->GetMethod(System::String::FromUtf8("Twice"));
    ASSERT_NE(twice, nullptr);
    // Reflection takes its arguments as an object array, so the integer is boxed going in and the
    // result unboxed coming out.
    auto* arguments = System::SZArray<System::Object*>::New(1);
    arguments->Set(0, System::Boxed(21));
    EXPECT_EQ(xelcor::Unbox<int32_t>(twice->Invoke(recorder, arguments)), 42);
    // A null array counts as no arguments, while Twice takes one.
    EXPECT_EQ(RaisedClassName([&] { twice->Invoke(recorder, nullptr); }), "TargetParameterCountException");

    auto* failArguments = System::SZArray<System::Object*>::New(1);
    failArguments->Set(0, System::String::FromUtf8("inner"));
    try
    {
        // An exception raised inside the called method arrives wrapped; the original, with its
        // message, is the inner exception of the wrapper.
        recorderType->GetMethod(System::String::FromUtf8("Fail"))->Invoke(recorder, failArguments);
        ADD_FAILURE() << "nothing raised";
    }
    catch (const xelcor::ManagedException& raised)
    {
        auto* wrapper = reinterpret_cast<System::Exception*>(raised.Exception());
        EXPECT_STREQ(wrapper->klass->name, "TargetInvocationException");
        EXPECT_EQ(MessageOf(wrapper->_innerException), "inner");
    }

    // StaticSum is static, so flags that ask for instance methods alone do not find it. The next
    // lookup asks for static ones and also ignores case.
    EXPECT_EQ(recorderType->GetMethod(System::String::FromUtf8("StaticSum"), BindingFlags::Instance | BindingFlags::Public), nullptr);
    EXPECT_NE(recorderType->GetMethod(System::String::FromUtf8("staticsum"),
                                      BindingFlags::Static | BindingFlags::Public | BindingFlags::IgnoreCase),
              nullptr);
    // Square registers no ToString of its own, so the plain lookup finds an inherited one and
    // DeclaredOnly finds nothing.
    EXPECT_NE(System::Type::Of(FixtureClass("Square"))->GetMethod(System::String::FromUtf8("ToString")), nullptr);
    EXPECT_EQ(System::Type::Of(FixtureClass("Square"))
                  ->GetMethod(System::String::FromUtf8("ToString"), BindingFlags::Public | BindingFlags::Instance | BindingFlags::DeclaredOnly),
              nullptr);

    System::Reflection::FieldInfo* lastInt = recorderType->GetField(System::String::FromUtf8("lastInt"));
    lastInt->SetValue(recorder, System::Boxed(7));
    EXPECT_EQ(recorder->lastInt, 7);
    EXPECT_EQ(xelcor::Unbox<int32_t>(lastInt->GetValue(recorder)), 7);
    // A string does not fit an int32_t field, and SetValue raises instead of storing the
    // reference.
    EXPECT_EQ(RaisedClassName([&] { lastInt->SetValue(recorder, System::String::FromUtf8("x")); }), "ArgumentException");
    EXPECT_TRUE(lastInt->IsDefined(System::Type::Of(FixtureClass("MarkAttribute")), false));
}

TEST_F(XelcorReflectionTest, InvokeMemberCallsMethodsAndFieldsAndAttributesAreInstantiated)
{
    System::Type* recorderType = System::Type::Of(FixtureClass("Recorder"));
    auto* recorder = xelcor::New<XelcorFixture::Recorder>();
    auto* arguments = System::SZArray<System::Object*>::New(2);
    arguments->Set(0, System::Boxed(3));
    arguments->Set(1, System::Boxed(4));
    // The target object may be null because StaticSum is static.
    System::Object* sum = recorderType->InvokeMember(System::String::FromUtf8("StaticSum"), BindingFlags::InvokeMethod, nullptr,
                                                     nullptr, arguments);
    EXPECT_EQ(xelcor::Unbox<int32_t>(sum), 7);
    EXPECT_EQ(RaisedClassName([&] {
                  recorderType->InvokeMember(System::String::FromUtf8("Missing"), BindingFlags::InvokeMethod, nullptr, recorder, nullptr);
              }),
              "MissingMethodException");

    // SetField takes the new value as the single element of the argument array.
    auto* value = System::SZArray<System::Object*>::New(1);
    value->Set(0, System::String::FromUtf8("set by name"));
    recorderType->InvokeMember(System::String::FromUtf8("lastString"), BindingFlags::SetField, nullptr, recorder, value);
    EXPECT_EQ(System::String::ToUtf8(recorder->lastString), "set by name");

    auto* attributes = recorderType->GetCustomAttributes(false);
    // Only the mark on the class itself counts here; those on lastInt and DoNothing belong to the
    // members.
    ASSERT_EQ(attributes->Length(), 1);
    EXPECT_EQ(attributes->Get(0)->klass, FixtureClass("MarkAttribute"));
    EXPECT_TRUE(recorderType->IsDefined(System::Type::Of(FixtureClass("MarkAttribute")), true));
    EXPECT_FALSE(System::Type::Of(FixtureClass("Asset"))->IsDefined(System::Type::Of(FixtureClass("MarkAttribute")), true));

    System::Object* created = System::Activator::CreateInstance(System::Type::Of(FixtureClass("Square")));
    EXPECT_EQ(created->klass, FixtureClass("Square"));
    EXPECT_TRUE(System::Type::Of(FixtureClass("Shape"))->IsAssignableFrom(System::Type::Of(FixtureClass("Square"))));
    // The text of a generic type names the definition with its parameter count, then the full
    // names of the type arguments.
    EXPECT_EQ(System::String::ToUtf8(System::Type::Of(System::Collections::Generic::List<int32_t>::Class())->ToString()),
              "System.Collections.Generic.List`1<System.Int32>");
}
