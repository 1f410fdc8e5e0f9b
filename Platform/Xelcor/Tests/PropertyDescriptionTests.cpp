#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

// Properties described in one line from their accessors: the method names the runtime derives,
// the flags the accessors take, and the refusal of a getter and a setter of different types.
namespace PropertyDescriptionFixture
{
struct Dial : System::Object
{
    int32_t level;
    XELCOR_MANAGED_CLASS();
    int32_t get_Level() { return level; }
    void set_Level(int32_t value) { level = value; }
    int32_t get_Twice() { return level * 2; }
    static int32_t get_Shared() { return 5; }
    float get_Scale() { return 1.0f; }
    void set_Scale(float) {}
};

// Described only inside the death tests: each description is refused when it runs.
struct MismatchedDial : System::Object
{
    XELCOR_MANAGED_CLASS();
    int32_t get_Level() { return 0; }
    void set_Level(float) {}
};

struct MismatchedByName : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_Label() { return nullptr; }
    void set_Label(int32_t) {}
};
}  // namespace PropertyDescriptionFixture

namespace
{
constexpr const char* kPropertyFixtureImage = "PropertyDescriptionFixture.dll";
}

XELCOR_DEFINE_CLASS(PropertyDescriptionFixture::Dial, kPropertyFixtureImage, "PropertyDescriptionFixture", "Dial", System::Object)
{
    using PropertyDescriptionFixture::Dial;
    c.Field<&Dial::level>("level");
    c.Property<&Dial::get_Level, &Dial::set_Level>("Level");
    c.Property<&Dial::get_Twice>("Twice");
    c.Property<&Dial::get_Shared>("Shared");
    c.VirtualProperty<&Dial::get_Scale, &Dial::set_Scale>("Scale", kMethodFamily);
}

XELCOR_DEFINE_CLASS(PropertyDescriptionFixture::MismatchedDial, kPropertyFixtureImage, "PropertyDescriptionFixture", "MismatchedDial",
                    System::Object)
{
    using PropertyDescriptionFixture::MismatchedDial;
    c.Property<&MismatchedDial::get_Level, &MismatchedDial::set_Level>("Level");
}

XELCOR_DEFINE_CLASS(PropertyDescriptionFixture::MismatchedByName, kPropertyFixtureImage, "PropertyDescriptionFixture", "MismatchedByName",
                    System::Object)
{
    using PropertyDescriptionFixture::MismatchedByName;
    c.Method<&MismatchedByName::get_Label>("get_Label");
    c.Method<&MismatchedByName::set_Label>("set_Label");
    c.Property("Label", "get_Label", "set_Label");
}

namespace
{
using namespace PropertyDescriptionFixture;
using System::Type;

class PropertyDescriptionTest : public XelcorTest
{
protected:
    static void SetUpTestSuite()
    {
        XelcorTest::SetUpTestSuite();
        xelcor::RegisterAssembly(kPropertyFixtureImage, {&Dial::Class});
    }
    static const XelcorProperty* PropertyOf(XelcorClass* klass, const std::string& name)
    {
        for (const XelcorProperty* property : klass->properties)
            if (property->name == name)
                return property;
        return nullptr;
    }
    static std::string NameOf(const XelcorMethod* accessor) { return accessor == nullptr ? "(none)" : accessor->name; }
};

TEST_F(PropertyDescriptionTest, AccessorsAreDescribedUnderTheNamesTheRuntimeDerives)
{
    struct Case
    {
        const char* property;
        const char* getter;
        const char* setter;
    };
    const Case cases[] = {
        {"Level", "get_Level", "set_Level"},
        {"Twice", "get_Twice", "(none)"},
        {"Shared", "get_Shared", "(none)"},
        {"Scale", "get_Scale", "set_Scale"},
    };
    for (const Case& c : cases)
    {
        const XelcorProperty* property = PropertyOf(Dial::Class(), c.property);
        ASSERT_NE(property, nullptr) << c.property;
        EXPECT_EQ(NameOf(property->getter), c.getter) << c.property;
        EXPECT_EQ(NameOf(property->setter), c.setter) << c.property;
        EXPECT_EQ(xelcor_api_class_get_method_from_name(Dial::Class(), c.getter, -1), property->getter) << c.property;
    }

    auto* dial = xelcor::New<Dial>();
    auto* arguments = System::SZArray<System::Object*>::New(1);
    arguments->Data()[0] = System::Boxed(int32_t{21});
    System::Reflection::PropertyInfo* level = Type::Of<Dial*>()->GetProperty(System::String::FromUtf8("Level"));
    ASSERT_NE(level, nullptr);
    level->GetSetMethod(false)->Invoke(dial, arguments);
    EXPECT_EQ(dial->level, 21);
    EXPECT_EQ(xelcor::Unbox<int32_t>(level->GetGetMethod(false)->Invoke(dial, System::SZArray<System::Object*>::New(0))), 21);
}

TEST_F(PropertyDescriptionTest, AccessorsTakeTheFlagsOfTheirForm)
{
    XelcorMethod* shared = xelcor::FindMethodInClass(Dial::Class(), "get_Shared", 0);
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->IsStatic());
    for (const char* name : {"get_Scale", "set_Scale"})
    {
        XelcorMethod* accessor = xelcor::FindMethodInClass(Dial::Class(), name, -1);
        ASSERT_NE(accessor, nullptr) << name;
        EXPECT_EQ(accessor->flags, kMethodFamily | kMethodVirtual) << name;
        EXPECT_TRUE(accessor->IsVirtual()) << name;
    }
    EXPECT_FALSE(xelcor::FindMethodInClass(Dial::Class(), "get_Level", 0)->IsVirtual());
}

TEST_F(PropertyDescriptionTest, AGetterAndASetterOfDifferentTypesStopTheDescriptionNamingClassAndProperty)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(MismatchedDial::Class(),
                 "Managed class PropertyDescriptionFixture\\.MismatchedDial: the property 'Level' has a getter of type "
                 "System\\.Int32 and a setter of type System\\.Single");
    // Accessors described by name are held to the same rule.
    EXPECT_DEATH(MismatchedByName::Class(),
                 "Managed class PropertyDescriptionFixture\\.MismatchedByName: the property 'Label' has a getter of type "
                 "System\\.String and a setter of type System\\.Int32");
}
}  // namespace
