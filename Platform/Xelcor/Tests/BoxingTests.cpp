/*
 * Checks how boxed value types behave through virtual calls and through the runtime's C interface.
 * Values are boxed, then printed, compared and hashed as objects. The same methods are also looked
 * up by name and invoked with a raw value, and static fields and properties are read through their
 * handles.
 */
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorBoxingTest = XelcorTest;

TEST_F(XelcorBoxingTest, BoxedValuesPrintCompareAndHashByValue)
{
    using XelcorFixture::Mood;
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(Mood::kAngry)->ToStringVirtual()), "Angry");
    // No enumerator is named for 3, so the number itself is printed.
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(static_cast<Mood>(3))->ToStringVirtual()), "3");
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(int32_t{-7})->ToStringVirtual()), "-7");
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(2.5f)->ToStringVirtual()), "2.5");

    // Three separate boxes are made, so equality between a and b has to come from the contents and
    // not from the object's identity.
    System::Object* a = System::Boxed(XelcorFixture::Vector3{1, 2, 3});
    System::Object* b = System::Boxed(XelcorFixture::Vector3{1, 2, 3});
    System::Object* c = System::Boxed(XelcorFixture::Vector3{1, 2, 4});
    EXPECT_TRUE(a->EqualsVirtual(b));
    EXPECT_FALSE(a->EqualsVirtual(c));
    EXPECT_EQ(a->GetHashCodeVirtual(), b->GetHashCodeVirtual());
    EXPECT_EQ(System::String::ToUtf8(a->ToStringVirtual()), "XelcorFixture.Vector3");

    EXPECT_TRUE(System::Boxed(int32_t{5})->EqualsVirtual(System::Boxed(int32_t{5})));
    // The numbers match but the boxed types differ, which is enough to make them unequal.
    EXPECT_FALSE(System::Boxed(int32_t{5})->EqualsVirtual(System::Boxed(int64_t{5})));
    EXPECT_EQ(xelcor_api_object_get_class(System::Boxed(true)), CorlibClass("System", "Boolean"));
}

TEST_F(XelcorBoxingTest, ValueTypeMethodsTakeTheValueWhenInvokedAndTheBoxWhenDispatched)
{
    XelcorMethod* toString = xelcor_api_class_get_method_from_name(CorlibClass("System", "Int32"), "ToString", 0);
    ASSERT_NE(toString, nullptr);
    int32_t value = 1234;
    // A direct invoke of a value type's method gets a pointer to the bare int32_t, not to a box.
    XelcorObject* text = xelcor_api_runtime_invoke(toString, &value, nullptr, nullptr);
    EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<System::String*>(text)), "1234");

    System::Object* box = System::Boxed(int32_t{-99});
    // The search starts from Object's ToString; the class of the box selects the Int32 override,
    // the same method found by name above.
    XelcorMethod* dispatched = xelcor_api_object_get_virtual_method(
        box, xelcor_api_class_get_method_from_name(CorlibClass("System", "Object"), "ToString", 0));
    EXPECT_EQ(dispatched, toString);
    EXPECT_EQ(System::String::ToUtf8(box->ToStringVirtual()), "-99");
}

TEST_F(XelcorBoxingTest, StaticFieldsAndPropertiesThroughTheInterface)
{
    XelcorField* registry = xelcor_api_class_get_field_from_name(FixtureClass("Holder"), "s_Registry");
    auto* asset = xelcor::New<XelcorFixture::Asset>();
    // Both the setter and the getter work on the address of a variable holding the reference.
    xelcor_api_field_static_set_value(registry, &asset);
    EXPECT_EQ(XelcorFixture::Holder::s_Registry, asset);
    XelcorObject* read = nullptr;
    xelcor_api_field_static_get_value(registry, &read);
    EXPECT_EQ(read, asset);
    // The static field outlives this test, so it is cleared to leave no reference to the asset
    // behind.
    XelcorFixture::Holder::s_Registry = nullptr;

    void* iterator = nullptr;
    // A null iterator starts the walk, so this is the first property of String.
    XelcorProperty* length = xelcor_api_class_get_properties(CorlibClass("System", "String"), &iterator);
    ASSERT_NE(length, nullptr);
    EXPECT_STREQ(xelcor_api_property_get_name(length), "Length");
    EXPECT_STREQ(xelcor_api_method_get_name(xelcor_api_property_get_get_method(length)), "get_Length");
    // A property without a setter reports null for it.
    EXPECT_EQ(xelcor_api_property_get_set_method(length), nullptr);
}
