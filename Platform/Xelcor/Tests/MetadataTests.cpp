#include <string>
#include <vector>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorMetadataTest = XelcorTest;

namespace
{
std::vector<std::string> OwnMethodNames(XelcorClass* klass)
{
    std::vector<std::string> names;
    void* iterator = nullptr;
    while (XelcorMethod* method = xelcor_api_class_get_methods(klass, &iterator))
        names.push_back(std::string(xelcor_api_method_get_name(method)) + "/" + std::to_string(xelcor_api_method_get_param_count(method)));
    return names;
}

std::vector<std::string> OwnFieldNames(XelcorClass* klass)
{
    std::vector<std::string> names;
    void* iterator = nullptr;
    while (XelcorField* field = xelcor_api_class_get_fields(klass, &iterator))
        names.push_back(xelcor_api_field_get_name(field));
    return names;
}

// The lookup the engine builds on these entries: the class's own methods, then its bases.
XelcorMethod* FindInHierarchy(XelcorClass* klass, const char* name, int32_t parameterCount)
{
    for (; klass != nullptr; klass = xelcor_api_class_get_parent(klass))
        if (XelcorMethod* method = xelcor_api_class_get_method_from_name(klass, name, parameterCount))
            return method;
    return nullptr;
}
}

TEST_F(XelcorMetadataTest, OwnMethodsAndFieldsComeInDeclarationOrderWithoutInheritedOnes)
{
    EXPECT_EQ(OwnMethodNames(FixtureClass("SearchDerived")), (std::vector<std::string>{"Pick/2", "Make/0", "Make/0"}));
    EXPECT_EQ(OwnMethodNames(FixtureClass("SearchBase")), (std::vector<std::string>{"Pick/1", "Shared/0", "Instance/0"}));
    EXPECT_EQ(OwnFieldNames(FixtureClass("Holder")),
              (std::vector<std::string>{"single", "items", "slots", "inlineSlot", "next", "s_Registry"}));
    EXPECT_EQ(OwnFieldNames(FixtureClass("SpecialAsset")), std::vector<std::string>{});
}

TEST_F(XelcorMetadataTest, MethodLookupByParameterCountFallsBackToTheBase)
{
    XelcorClass* derived = FixtureClass("SearchDerived");
    XelcorClass* base = FixtureClass("SearchBase");
    // The derived class declares Pick only with two parameters: one parameter finds the base's.
    EXPECT_EQ(xelcor_api_class_get_method_from_name(derived, "Pick", 1), nullptr);
    XelcorMethod* one = FindInHierarchy(derived, "Pick", 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(xelcor_api_method_get_class(one), base);
    EXPECT_EQ(xelcor_api_method_get_class(FindInHierarchy(derived, "Pick", 2)), derived);
    EXPECT_EQ(xelcor_api_method_get_class(FindInHierarchy(derived, "Pick", -1)), derived);
    EXPECT_EQ(FindInHierarchy(derived, "Pick", 3), nullptr);
}

TEST_F(XelcorMetadataTest, GenericMethodDefinitionIsSkippedAndTheInstantiationFound)
{
    XelcorClass* derived = FixtureClass("SearchDerived");
    XelcorMethod* make = xelcor_api_class_get_method_from_name(derived, "Make", 0);
    ASSERT_NE(make, nullptr);
    EXPECT_FALSE(xelcor_api_method_is_generic(make));
    EXPECT_TRUE(xelcor_api_method_is_inflated(make));
    void* iterator = nullptr;
    XelcorMethod* first = nullptr;
    while (XelcorMethod* method = xelcor_api_class_get_methods(derived, &iterator))
        if (std::string(xelcor_api_method_get_name(method)) == "Make" && first == nullptr)
            first = method;
    EXPECT_TRUE(xelcor_api_method_is_generic(first));
    XelcorObject* exception = nullptr;
    xelcor_api_runtime_invoke(first, xelcor_api_object_new(derived), nullptr, &exception);
    EXPECT_EQ(ClassNameOf(exception), "InvalidOperationException");
}

TEST_F(XelcorMetadataTest, StaticAndInstanceMethodsAreTold)
{
    XelcorClass* base = FixtureClass("SearchBase");
    XelcorMethod* shared = xelcor_api_class_get_method_from_name(base, "Shared", 0);
    XelcorMethod* instance = xelcor_api_class_get_method_from_name(base, "Instance", 0);
    EXPECT_FALSE(xelcor_api_method_is_instance(shared));
    EXPECT_TRUE(xelcor_api_method_is_instance(instance));
    EXPECT_NE(xelcor_api_method_get_flags(shared) & kMethodStatic, 0u);
    EXPECT_EQ(xelcor_api_type_get_type(xelcor_api_method_get_return_type(shared)), kTypeInt32);
    XelcorMethod* pick = xelcor_api_class_get_method_from_name(base, "Pick", 1);
    EXPECT_EQ(xelcor_api_type_get_type(xelcor_api_method_get_param(pick, 0)), kTypeInt32);
    EXPECT_EQ(xelcor_api_method_get_param(pick, 1), nullptr);
}

TEST_F(XelcorMetadataTest, VirtualMethodOfAnInterfaceResolvesToTheOverride)
{
    XelcorClass* enumerator = CorlibClass("System.Collections", "IEnumerator");
    XelcorMethod* moveNext = xelcor_api_class_get_method_from_name(enumerator, "MoveNext", 0);
    ASSERT_NE(moveNext, nullptr);

    XelcorObject* countdown = xelcor_api_object_new(FixtureClass("Countdown"));
    XelcorMethod* overriding = xelcor_api_object_get_virtual_method(countdown, moveNext);
    EXPECT_EQ(overriding, xelcor_api_class_get_method_from_name(FixtureClass("Countdown"), "MoveNext", 0));

    XelcorObject* iterator = xelcor_api_object_new(CorlibClass("System.Collections", "IteratorEnumerator"));
    EXPECT_EQ(xelcor_api_method_get_class(xelcor_api_object_get_virtual_method(iterator, moveNext)),
              CorlibClass("System.Collections", "IteratorEnumerator"));
}

TEST_F(XelcorMetadataTest, VirtualMethodOfAClassResolvesToTheOverrideAndCallsFromCppDispatch)
{
    auto* square = xelcor::New<XelcorFixture::Square>();
    square->side = 3.0f;
    XelcorMethod* area = xelcor_api_class_get_method_from_name(FixtureClass("Shape"), "Area", 0);
    XelcorMethod* resolved = xelcor_api_object_get_virtual_method(square, area);
    EXPECT_EQ(xelcor_api_method_get_class(resolved), FixtureClass("Square"));
    EXPECT_EQ(xelcor::CallVirtual<&XelcorFixture::Shape::Area>(static_cast<XelcorFixture::Shape*>(square)), 9.0f);
    EXPECT_EQ(*static_cast<float*>(xelcor_api_object_unbox(xelcor_api_runtime_invoke(resolved, square, nullptr, nullptr))), 9.0f);
    // Invoking the base method itself is a non-virtual call.
    EXPECT_EQ(*static_cast<float*>(xelcor_api_object_unbox(xelcor_api_runtime_invoke(area, square, nullptr, nullptr))), 0.0f);

    // A method no class below overrides resolves to itself, and an object outside the method's
    // hierarchy keeps the method whatever its own table holds in that slot.
    XelcorMethod* toString = xelcor_api_class_get_method_from_name(CorlibClass("System", "Object"), "ToString", 0);
    ASSERT_NE(toString, nullptr);
    EXPECT_EQ(xelcor_api_object_get_virtual_method(square, toString), toString);
    XelcorObject* countdown = xelcor_api_object_new(FixtureClass("Countdown"));
    XelcorMethod* moveNext = xelcor_api_class_get_method_from_name(FixtureClass("Countdown"), "MoveNext", 0);
    ASSERT_EQ(xelcor_api_method_get_class(xelcor_api_object_get_virtual_method(countdown, area)), FixtureClass("Shape"));
    EXPECT_EQ(xelcor_api_object_get_virtual_method(countdown, area), area);
    EXPECT_EQ(xelcor_api_object_get_virtual_method(square, moveNext), moveNext);
}

TEST_F(XelcorMetadataTest, SubclassTestCoversInterfacesAndParentTestDoesNot)
{
    XelcorClass* countdown = FixtureClass("Countdown");
    XelcorClass* enumerator = CorlibClass("System.Collections", "IEnumerator");
    XelcorClass* object = CorlibClass("System", "Object");
    EXPECT_TRUE(xelcor_api_class_is_subclass_of(countdown, enumerator, true));
    EXPECT_FALSE(xelcor_api_class_is_subclass_of(countdown, enumerator, false));
    EXPECT_FALSE(xelcor_api_class_has_parent(countdown, enumerator));
    EXPECT_TRUE(xelcor_api_class_has_parent(countdown, object));
    EXPECT_TRUE(xelcor_api_class_is_subclass_of(countdown, countdown, true));
    EXPECT_TRUE(xelcor_api_class_is_subclass_of(FixtureClass("SpecialAsset"), FixtureClass("Asset"), true));
    EXPECT_FALSE(xelcor_api_class_is_subclass_of(FixtureClass("Asset"), FixtureClass("SpecialAsset"), true));
    EXPECT_EQ(xelcor_api_class_get_parent(object), nullptr);
}

TEST_F(XelcorMetadataTest, NamesImagesAndQueries)
{
    XelcorClass* mood = FixtureClass("Mood");
    ASSERT_NE(mood, nullptr);
    EXPECT_TRUE(xelcor_api_class_is_enum(mood));
    EXPECT_TRUE(xelcor_api_class_is_valuetype(mood));
    EXPECT_EQ(xelcor_api_type_get_type(xelcor_api_class_enum_basetype(mood)), kTypeInt32);
    EXPECT_EQ(xelcor_api_type_get_type(xelcor_api_class_get_type(mood)), kTypeValueType);
    EXPECT_STREQ(xelcor_api_class_get_namespace(FixtureClass("Vector3")), "XelcorFixture");
    EXPECT_STREQ(xelcor_api_class_get_assemblyname(FixtureClass("Vector3")), "XelcorFixture");
    EXPECT_STREQ(xelcor_api_image_get_name(xelcor_api_get_corlib()), "mscorlib.dll");
    EXPECT_TRUE(xelcor_api_class_is_interface(CorlibClass("System.Collections", "IEnumerator")));
    EXPECT_TRUE(xelcor_api_class_is_abstract(CorlibClass("System", "ValueType")));
    EXPECT_EQ(xelcor_api_class_from_name(xelcor_api_get_corlib(), "System", "NoSuchClass"), nullptr);
    EXPECT_EQ(xelcor_api_domain_assembly_open(nullptr, "NoSuchAssembly"), nullptr);

    char* name = xelcor_api_type_get_name(xelcor_api_field_get_type(xelcor_api_class_get_field_from_name(FixtureClass("Holder"), "slots")));
    EXPECT_STREQ(name, "XelcorFixture.AssetSlot[]");
    xelcor_api_free(name);
}

TEST_F(XelcorMetadataTest, FieldTypeCodesFlagsAndAttributes)
{
    struct Case
    {
        const char* field;
        int32_t typeCode;
    };
    const Case kCases[] = {
        {"lastBool", kTypeBoolean}, {"lastInt", kTypeInt32},     {"lastFloat", kTypeSingle},  {"lastString", kTypeString},
        {"lastObject", kTypeObject}, {"lastVector", kTypeValueType}, {"lastArray", kTypeSZArray}, {"lastMood", kTypeValueType},
        {"lastLong", kTypeInt64},    {"lastPointer", kTypeIntPtr},
    };
    XelcorClass* recorder = FixtureClass("Recorder");
    for (const Case& c : kCases)
    {
        XelcorField* field = xelcor_api_class_get_field_from_name(recorder, c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(xelcor_api_type_get_type(xelcor_api_field_get_type(field)), c.typeCode) << c.field;
        EXPECT_EQ(xelcor_api_field_get_flags(field) & 0xF, 6u) << c.field;
        EXPECT_EQ(xelcor_api_field_get_parent(field), recorder);
    }
    XelcorClass* mark = FixtureClass("MarkAttribute");
    EXPECT_TRUE(xelcor_api_class_has_attribute(recorder, mark));
    EXPECT_FALSE(xelcor_api_class_has_attribute(FixtureClass("Asset"), mark));
    EXPECT_TRUE(xelcor_api_field_has_attribute(xelcor_api_class_get_field_from_name(recorder, "lastInt"), mark));
    EXPECT_FALSE(xelcor_api_field_has_attribute(xelcor_api_class_get_field_from_name(recorder, "lastBool"), mark));
    EXPECT_TRUE(xelcor_api_method_has_attribute(xelcor_api_class_get_method_from_name(recorder, "DoNothing", 0), mark));
    XelcorField* registry = xelcor_api_class_get_field_from_name(FixtureClass("Holder"), "s_Registry");
    EXPECT_NE(xelcor_api_field_get_flags(registry) & kFieldStatic, 0u);
    EXPECT_EQ(xelcor_api_type_get_class_or_element_class(xelcor_api_field_get_type(
                  xelcor_api_class_get_field_from_name(FixtureClass("Holder"), "slots"))),
              FixtureClass("AssetSlot"));
}

TEST_F(XelcorMetadataTest, TypeObjectsAreOnePerClassAndMapBack)
{
    XelcorClass* vector = FixtureClass("Vector3");
    XelcorObject* type = xelcor_api_type_get_object(xelcor_api_class_get_type(vector));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, xelcor_api_type_get_object(xelcor_api_class_get_type(vector)));
    EXPECT_EQ(xelcor_api_class_from_type_object(type), vector);
    EXPECT_EQ(xelcor_api_class_from_type_object(nullptr), nullptr);
    EXPECT_EQ(xelcor_api_object_get_class(type), CorlibClass("System", "Type"));
}

namespace OverloadFixture
{
struct Target : System::Object
{
    XELCOR_MANAGED_CLASS();
    int32_t Take(System::String*) { return 1; }
    int32_t Take(System::Object*) { return 2; }
};
struct Derived : Target
{
    XELCOR_MANAGED_CLASS();
    int32_t TakeObject(System::Object*) { return 3; }
};
using TakeString = int32_t (Target::*)(System::String*);
using TakeObject = int32_t (Target::*)(System::Object*);
}  // namespace OverloadFixture

XELCOR_DEFINE_CLASS(OverloadFixture::Target, "OverloadFixture.dll", "OverloadFixture", "Target", System::Object)
{
    using namespace OverloadFixture;
    c.Virtual<static_cast<TakeString>(&Target::Take)>("Take");
    c.Virtual<static_cast<TakeObject>(&Target::Take)>("Take");
}

XELCOR_DEFINE_CLASS(OverloadFixture::Derived, "OverloadFixture.dll", "OverloadFixture", "Derived", OverloadFixture::Target)
{
    c.Virtual<&OverloadFixture::Derived::TakeObject>("Take");
}

TEST_F(XelcorMetadataTest, OverloadsOfOneNameAndArityKeepTheirOwnSlots)
{
    using namespace OverloadFixture;
    xelcor::RegisterAssembly("OverloadFixture.dll", {&Target::Class, &Derived::Class});
    Target* target = xelcor::New<Target>();
    EXPECT_EQ(xelcor::CallVirtual<static_cast<TakeString>(&Target::Take)>(target, nullptr), 1);
    EXPECT_EQ(xelcor::CallVirtual<static_cast<TakeObject>(&Target::Take)>(target, nullptr), 2);
    // An override takes the slot of exactly its parameter types and leaves the other overload.
    Target* derived = xelcor::New<Derived>();
    EXPECT_EQ(xelcor::CallVirtual<static_cast<TakeString>(&Target::Take)>(derived, nullptr), 1);
    EXPECT_EQ(xelcor::CallVirtual<static_cast<TakeObject>(&Target::Take)>(derived, nullptr), 3);
}
