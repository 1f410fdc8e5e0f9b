/*
 * Describes a two-class fixture to the runtime and inspects it through reflection, checking what
 * is listed, what is hidden and what an invocation does or raises. The structs hold the C++
 * members; the class definitions below them register those members under managed names with their
 * access, and tie properties to accessors by name. The suite set-up registers both classes under
 * the image name before the tests ask for them. Tests filter by BindingFlags, so the expected
 * lists depend on the access flags and the registration order in the definitions.
 */
#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

// Constructors, properties and their accessors, init-only fields and generic instantiation,
// on a small class pair whose members cover each kind of access.
namespace ReflectionMemberFixture
{
// Supplies one public property to be inherited and one private property that must not be.
struct Base : System::Object
{
    int32_t m_Hidden;
    XELCOR_MANAGED_CLASS();
    int32_t get_Inherited() { return 1; }
    int32_t get_PrivateInBase() { return 2; }
};

struct Widget : Base
{
    int32_t count;
    int32_t m_Secret;
    int32_t limit;  // readonly
    XELCOR_MANAGED_CLASS();
    // Leaves a value the other constructor refuses, so a count of -1 shows that this one ran.
    void _ctor() { count = -1; }
    void _ctorWithCount(int32_t value)
    {
        // Raised from inside the constructor, so that the invocation test can see the exception
        // arrive wrapped.
        if (value < 0)
            xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "count");
        count = value;
    }
    void _ctorPrivate(System::String*) {}
    int32_t get_Count() { return count; }
    void set_Count(int32_t value) { count = value; }
    int32_t get_ReadOnly() { return 7; }
    int32_t get_HalfPublic() { return 3; }
    void set_HalfPublic(int32_t) {}
    static int32_t get_Shared() { return 5; }
};
}  // namespace ReflectionMemberFixture

namespace
{
constexpr const char* kImage = "ReflectionMemberFixture.dll";
}

XELCOR_DEFINE_CLASS(ReflectionMemberFixture::Base, kImage, "ReflectionMemberFixture", "Base", System::Object)
{
    using ReflectionMemberFixture::Base;
    c.Field<&Base::m_Hidden>("m_Hidden", kFieldPrivate);
    c.Method<&Base::get_Inherited>("get_Inherited");
    c.Method<&Base::get_PrivateInBase>("get_PrivateInBase", kMethodPrivate);
    c.Property("Inherited", "get_Inherited");
    // The property gets no access flag of its own; it is private because its getter is.
    c.Property("PrivateInBase", "get_PrivateInBase");
}

XELCOR_DEFINE_CLASS(ReflectionMemberFixture::Widget, kImage, "ReflectionMemberFixture", "Widget", ReflectionMemberFixture::Base)
{
    using ReflectionMemberFixture::Widget;
    c.Field<&Widget::count>("count");
    c.Field<&Widget::m_Secret>("m_Secret", kFieldPrivate);
    c.Field<&Widget::limit>("limit", kFieldPublic | kFieldInitOnly);
    c.Constructor<&Widget::_ctor>();
    c.Constructor<&Widget::_ctorWithCount>();
    // Registered as a method with the constructor's name and the special-name flag, together with
    // private access; the lookup counts it as the one non-public constructor.
    c.Method<&Widget::_ctorPrivate>(".ctor", kMethodPrivate | kMethodSpecialName);
    c.Method<&Widget::get_Count>("get_Count");
    c.Method<&Widget::set_Count>("set_Count");
    c.Method<&Widget::get_ReadOnly>("get_ReadOnly");
    c.Method<&Widget::get_HalfPublic>("get_HalfPublic");
    c.Method<&Widget::set_HalfPublic>("set_HalfPublic", kMethodPrivate);
    c.Method<&Widget::get_Shared>("get_Shared");
    c.Property("Count", "get_Count", "set_Count");
    c.Property("ReadOnly", "get_ReadOnly");
    // A public getter with a private setter: the property counts as public, while the setter has
    // to be asked for as non-public.
    c.Property("HalfPublic", "get_HalfPublic", "set_HalfPublic");
    c.Property("Shared", "get_Shared");
}

namespace
{
using namespace ReflectionMemberFixture;
using System::Type;
using System::Reflection::BindingFlags;

class ReflectionMemberTest : public XelcorTest
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base fixture's of the same name, and the test framework calls
        // the derived one, so the base set-up has to be called here by name.
        XelcorTest::SetUpTestSuite();
        xelcor::RegisterAssembly(kImage, {&Base::Class, &Widget::Class});
    }
    // Turns a braced list into the managed array the lookups take; empty braces give an array of
    // length 0, which selects the constructor without parameters.
    static System::SZArray<Type*>* Types(std::initializer_list<Type*> types)
    {
        auto* list = System::SZArray<Type*>::New(static_cast<int32_t>(types.size()));
        int32_t i = 0;
        for (Type* type : types)
            list->Data()[i++] = type;
        return list;
    }
    template <typename Info>
    static std::vector<std::string> Names(System::SZArray<Info*>* members)
    {
        // Keeps the order of the array, so comparing with an expected vector checks order as well
        // as content.
        std::vector<std::string> names;
        for (int32_t i = 0; i < members->Length(); ++i)
            names.push_back(System::String::ToUtf8(members->Data()[i]->get_Name()));
        return names;
    }
};

TEST_F(ReflectionMemberTest, PropertiesTakeTheirAccessFromTheirAccessors)
{
    constexpr auto kPublicInstance = BindingFlags::Public | BindingFlags::Instance;
    // Gives nothing for Widget: HalfPublic has a public getter and so is not among the non-public
    // ones, and PrivateInBase stays with Base.
    constexpr auto kNonPublicInstance = BindingFlags::NonPublic | BindingFlags::Instance;
    constexpr auto kPublicStatic = BindingFlags::Public | BindingFlags::Static;
    struct Case
    {
        BindingFlags flags;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Declared ones first, then the base's; a private property of the base is not inherited.
        {kPublicInstance, {"Count", "ReadOnly", "HalfPublic", "Inherited"}},
        {kNonPublicInstance, {}},
        {kPublicStatic, {"Shared"}},
        {kPublicInstance | BindingFlags::DeclaredOnly, {"Count", "ReadOnly", "HalfPublic"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Type::Of<Widget*>()->GetProperties(c.flags)), c.names) << static_cast<int32_t>(c.flags);
    // The property missing from Widget's list is found when its declaring class is asked.
    EXPECT_EQ(Names(Type::Of<Base*>()->GetProperties(kNonPublicInstance)), std::vector<std::string>{"PrivateInBase"});
}

TEST_F(ReflectionMemberTest, AccessorsAreHandedOutByTheirAccess)
{
    System::Reflection::PropertyInfo* half = Type::Of<Widget*>()->GetProperty(System::String::FromUtf8("HalfPublic"));
    ASSERT_NE(half, nullptr);
    EXPECT_NE(half->GetGetMethod(false), nullptr);
    EXPECT_EQ(half->GetSetMethod(false), nullptr);  // private
    // With true the private setter is handed out too; ReadOnly further down still gives null,
    // since it has no setter at all.
    ASSERT_NE(half->GetSetMethod(true), nullptr);
    EXPECT_EQ(System::String::ToUtf8(half->GetSetMethod(true)->get_Name()), "set_HalfPublic");
    System::Reflection::PropertyInfo* readOnly = Type::Of<Widget*>()->GetProperty(System::String::FromUtf8("ReadOnly"));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->GetSetMethod(true), nullptr);
    EXPECT_EQ(readOnly->get_DeclaringType(), Type::Of<Widget*>());
    EXPECT_EQ(readOnly->get_PropertyType(), Type::Of<int32_t>());

    // Calls the setter through reflection: arguments travel as an array of objects, so the integer
    // is boxed on the way in.
    auto* widget = xelcor::New<Widget>();
    auto* arguments = System::SZArray<System::Object*>::New(1);
    arguments->Data()[0] = System::Boxed(int32_t{12});
    Type::Of<Widget*>()->GetProperty(System::String::FromUtf8("Count"))->GetSetMethod(false)->Invoke(widget, arguments);
    EXPECT_EQ(widget->count, 12);
}

TEST_F(ReflectionMemberTest, ConstructorsAreListedAndInvoked)
{
    Type* widgetType = Type::Of<Widget*>();
    // The parameterless and the Int32 constructor are the two public ones; the String one is
    // private.
    EXPECT_EQ(widgetType->GetConstructors(BindingFlags::Public | BindingFlags::Instance)->Length(), 2);
    EXPECT_EQ(widgetType->GetConstructors(BindingFlags::NonPublic | BindingFlags::Instance)->Length(), 1);
    // Constructors are not inherited: the base describes none of its own.
    EXPECT_EQ(Type::Of<Base*>()->GetConstructors(BindingFlags::Public | BindingFlags::Instance)->Length(), 0);

    System::Reflection::ConstructorInfo* withCount = widgetType->GetConstructor(Types({Type::Of<int32_t>()}));
    ASSERT_NE(withCount, nullptr);
    System::SZArray<System::Reflection::ParameterInfo*>* parameters = withCount->GetParameters();
    ASSERT_EQ(parameters->Length(), 1);
    EXPECT_EQ(parameters->Data()[0]->get_ParameterType(), Type::Of<int32_t>());
    auto* arguments = System::SZArray<System::Object*>::New(1);
    arguments->Data()[0] = System::Boxed(int32_t{9});
    auto* made = xelcor::CastClass<Widget>(withCount->Invoke(arguments));
    EXPECT_EQ(made->count, 9);

    auto* none = System::SZArray<System::Object*>::New(0);
    EXPECT_EQ(xelcor::CastClass<Widget>(widgetType->GetConstructor(Types({}))->Invoke(none))->count, -1);
    EXPECT_EQ(widgetType->GetConstructor(Types({Type::Of<System::String*>()})), nullptr);  // private
    // The argument array is reused with a value the constructor refuses. Its
    // ArgumentOutOfRangeException reaches the caller as TargetInvocationException, whereas an
    // empty array fails on the parameter count.
    arguments->Data()[0] = System::Boxed(int32_t{-1});
    EXPECT_EQ(RaisedClassOf([&] { withCount->Invoke(arguments); }), "TargetInvocationException");
    EXPECT_EQ(RaisedClassOf([&] { withCount->Invoke(none); }), "TargetParameterCountException");
}

TEST_F(ReflectionMemberTest, InitOnlyFieldsAreMarked)
{
    EXPECT_TRUE(Type::Of<Widget*>()->GetField(System::String::FromUtf8("limit"))->get_IsInitOnly());
    EXPECT_FALSE(Type::Of<Widget*>()->GetField(System::String::FromUtf8("count"))->get_IsInitOnly());
}

TEST_F(ReflectionMemberTest, GenericTypesAreMadeFromTheInstantiationsCompiledAheadOfTime)
{
    using IntList = System::Collections::Generic::List<int32_t>;
    Type* listOfInt = Type::Of<IntList*>();
    xelcor::New<IntList>();  // the program uses it, so its record is described
    Type* definition = listOfInt->GetGenericTypeDefinition();
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(definition->get_IsGenericTypeDefinition());
    EXPECT_FALSE(listOfInt->get_IsGenericTypeDefinition());
    // Compares addresses: making the list of Int32 again must give the Type that already exists,
    // not an equal copy.
    EXPECT_EQ(definition->MakeGenericType(Types({Type::Of<int32_t>()})), listOfInt);

    struct Case
    {
        const char* label;
        std::function<void()> call;
        const char* raised;
    };
    // No list of Widget is compiled in, so that row is refused although its arity is right. The
    // rows raising InvalidOperationException fail because of the type that is asked, not because
    // of its arguments.
    const Case cases[] = {
        {"never compiled", [&] { definition->MakeGenericType(Types({Type::Of<Widget*>()})); }, "NotSupportedException"},
        {"wrong arity", [&] { definition->MakeGenericType(Types({Type::Of<int32_t>(), Type::Of<int32_t>()})); }, "ArgumentException"},
        {"not a definition", [&] { listOfInt->MakeGenericType(Types({Type::Of<int32_t>()})); }, "InvalidOperationException"},
        {"not generic", [&] { Type::Of<Widget*>()->GetGenericTypeDefinition(); }, "InvalidOperationException"},
        {"null argument", [&] { definition->MakeGenericType(Types({nullptr})); }, "ArgumentNullException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaisedClassOf(c.call), c.raised) << c.label;
}
}  // namespace
