/*
 * Exercises lookups on the runtime's own classes: types by name, methods by name, flags and
 * argument types, and delegates bound to a method found in the class record. Expected Type objects
 * come from Type::Of and are compared by address, so the comparisons rely on a class having one
 * Type object. The fixture adds a helper that turns a braced list into the managed array GetMethod
 * takes. Where a failed lookup returns null and where it raises is part of what is checked.
 */
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

namespace
{
using System::Type;
using System::Reflection::BindingFlags;

class ReflectionLookupTest : public XelcorTest
{
protected:
    static System::SZArray<Type*>* Types(std::initializer_list<Type*> types)
    {
        auto* list = System::SZArray<Type*>::New(static_cast<int32_t>(types.size()));
        int32_t i = 0;
        for (Type* type : types)
            list->Data()[i++] = type;
        return list;
    }
};

TEST_F(ReflectionLookupTest, TypesAreFoundByNameWithoutRaising)
{
    struct Case
    {
        const char* name;
        Type* expected;
    };
    // String is found although the version and key token given differ from those Int32 of the same
    // assembly reports below; an unknown assembly makes even a known type name miss.
    const Case cases[] = {
        {"System.Int32", Type::Of<int32_t>()},
        {"System.Int32, mscorlib", Type::Of<int32_t>()},
        {"System.String, mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089", Type::Of<System::String*>()},
        {"System.Int32, Nowhere", nullptr},
        {"No.Such.Type", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Type::GetType(System::String::FromUtf8(c.name), false), c.expected) << c.name;
    // The same unknown name gives null or an exception depending on the last argument alone.
    EXPECT_EQ(RaisedClassOf([] { Type::GetType(System::String::FromUtf8("No.Such.Type"), true); }), "TypeLoadException");
    EXPECT_EQ(System::String::ToUtf8(Type::Of<int32_t>()->get_AssemblyQualifiedName()),
              "System.Int32, mscorlib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST_F(ReflectionLookupTest, PrimitivesAreTheBuiltInNumbersBooleanCharAndPointers)
{
    EXPECT_TRUE(Type::Of<int32_t>()->get_IsPrimitive());
    EXPECT_TRUE(Type::Of<bool>()->get_IsPrimitive());
    EXPECT_TRUE(Type::Of<char16_t>()->get_IsPrimitive());
    EXPECT_TRUE(Type::Of<double>()->get_IsPrimitive());
    EXPECT_TRUE(Type::Of<void*>()->get_IsPrimitive());
    EXPECT_FALSE(Type::Of<System::String*>()->get_IsPrimitive());
    EXPECT_FALSE(Type::Of<System::Object*>()->get_IsPrimitive());
}

// Overloads are told apart by the argument types: the same class first, then a base or a box.
TEST_F(ReflectionLookupTest, MethodsAreMatchedToArgumentTypes)
{
    constexpr auto kInstance = BindingFlags::Public | BindingFlags::Instance;
    constexpr auto kStatic = BindingFlags::Public | BindingFlags::Static;
    struct Case
    {
        const char* name;
        BindingFlags flags;
        // A view, not a container: the arrays behind it last as long as cases because the table is
        // brace-initialised in place. A Case returned from a function would outlive them.
        std::initializer_list<Type*> types;
        int32_t parameterCount;  // of the method found; -1 for none
        Type* firstParameter;
    };
    // The last row repeats the Concat pair that succeeds above, now with instance flags; the
    // method is static, so the flags alone turn it into a miss.
    const Case cases[] = {
        {"IndexOf", kInstance, {Type::Of<char16_t>()}, 1, Type::Of<char16_t>()},
        {"IndexOf", kInstance, {Type::Of<System::String*>()}, 1, Type::Of<System::String*>()},
        {"IndexOf", kInstance, {Type::Of<System::String*>(), Type::Of<System::String*>()}, -1, nullptr},  // no such count
        {"IndexOf", kInstance, {Type::Of<int32_t>()}, -1, nullptr},  // no numeric widening
        {"Concat", kStatic, {Type::Of<System::String*>(), Type::Of<System::String*>()}, 2, Type::Of<System::String*>()},
        {"Concat", kStatic, {Type::Of<int32_t>(), Type::Of<System::String*>()}, 2, Type::Of<System::Object*>()},  // boxing
        {"Concat", kInstance, {Type::Of<System::String*>(), Type::Of<System::String*>()}, -1, nullptr},
    };
    for (const Case& c : cases)
    {
        System::Reflection::MethodInfo* found =
            Type::Of<System::String*>()->GetMethod(System::String::FromUtf8(c.name), c.flags, nullptr, Types(c.types), nullptr);
        if (c.parameterCount < 0)
        {
            EXPECT_EQ(found, nullptr) << c.name;
            // A miss ends the row here, since the checks below read through found.
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->GetParameterCount(), c.parameterCount) << c.name;
        EXPECT_EQ(Type::Of(found->Method()->parameterTypes[0]->klass), c.firstParameter) << c.name;
    }
}

TEST_F(ReflectionLookupTest, DelegatesBindOnlyMethodsThatFitTheirSignature)
{
    using CharIndex = System::Func<int32_t, char16_t>;
    using IntIndex = System::Func<int32_t, int32_t>;
    XelcorMethod* indexOfChar = nullptr;
    // The overload is picked straight from the class's method table, so binding is tested without
    // going through GetMethod. IndexOf has a String overload too, hence the test on the
    // parameter's class.
    for (XelcorMethod* method : System::String::Class()->methods)
        if (std::string(method->name) == "IndexOf" && method->ParameterCount() == 1 &&
            method->parameterTypes[0]->klass == xelcor::ClassOf<char16_t>())
            indexOfChar = method;
    ASSERT_NE(indexOfChar, nullptr);
    System::String* text = System::String::FromUtf8("abc");
    auto* fits = System::Delegate::CreateDelegate(Type::Of<CharIndex*>(), text, indexOfChar);
    // 'c' stands at index 2 of "abc", which shows that the delegate calls the method on the bound
    // target.
    EXPECT_EQ(static_cast<CharIndex*>(fits)->Invoke(u'c'), 2);
    // A method with a result never fits an action; a wrong parameter type or a missing target neither.
    EXPECT_EQ(RaisedClassOf([&] { System::Delegate::CreateDelegate(Type::Of<System::Action<char16_t>*>(), text, indexOfChar); }),
              "ArgumentException");
    // IntIndex differs from CharIndex in its parameter type alone, so that is what is refused
    // here.
    EXPECT_EQ(RaisedClassOf([&] { System::Delegate::CreateDelegate(Type::Of<IntIndex*>(), text, indexOfChar); }),
              "ArgumentException");
    EXPECT_EQ(RaisedClassOf([&] { System::Delegate::CreateDelegate(Type::Of<CharIndex*>(), nullptr, indexOfChar); }),
              "ArgumentException");
}
}
