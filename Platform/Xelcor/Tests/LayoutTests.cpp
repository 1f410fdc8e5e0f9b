#include <cstring>

#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

static_assert(XELCOR_OFFSETOF(XelcorFixture::EngineObject, instanceID) == 16);
static_assert(XELCOR_OFFSETOF(XelcorFixture::EngineObject, nativePointer) == 24);

using XelcorLayoutTest = XelcorTest;

TEST_F(XelcorLayoutTest, ArrayElementsStartAt32AndCountAt24)
{
    XelcorArray* array = xelcor_api_array_new(CorlibClass("System", "Int32"), 3);
    ASSERT_NE(array, nullptr);
    auto* bytes = reinterpret_cast<char*>(array);
    int32_t values[] = {11, 22, 33};
    std::memcpy(bytes + 32, values, sizeof(values));
    auto* typed = reinterpret_cast<System::SZArray<int32_t>*>(array);
    EXPECT_EQ(typed->Get(0), 11);
    EXPECT_EQ(typed->Get(2), 33);
    uint64_t count;
    std::memcpy(&count, bytes + 24, sizeof(count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(xelcor_api_array_length(array), 3u);
    EXPECT_EQ(xelcor_api_array_element_size(xelcor_api_object_get_class(reinterpret_cast<XelcorObject*>(array))), 4);
}

TEST_F(XelcorLayoutTest, StringLengthAt16AndUnitsAt20)
{
    XelcorString* text = xelcor_api_string_new_from_cstring("h\xC3\xA9llo");
    ASSERT_NE(text, nullptr);
    auto* bytes = reinterpret_cast<char*>(text);
    int32_t length;
    std::memcpy(&length, bytes + 16, sizeof(length));
    EXPECT_EQ(length, 5);
    EXPECT_EQ(xelcor_api_string_length(text), 5);
    EXPECT_EQ(reinterpret_cast<char*>(xelcor_api_string_chars(text)), bytes + 20);
    EXPECT_EQ(xelcor_api_string_chars(text)[1], u'\u00E9');
}

TEST_F(XelcorLayoutTest, WrapperFieldsAt16And24AndOffsetsIncludeTheHeader)
{
    XelcorClass* wrapper = FixtureClass("EngineObject");
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(xelcor_api_field_get_offset(xelcor_api_class_get_field_from_name(wrapper, "instanceID")), 16);
    EXPECT_EQ(xelcor_api_field_get_offset(xelcor_api_class_get_field_from_name(wrapper, "nativePointer")), 24);
    EXPECT_EQ(xelcor_api_class_instance_size(wrapper), 32);

    // A value type's field offsets count the header of its boxed form too.
    XelcorClass* vector = FixtureClass("Vector3");
    EXPECT_EQ(xelcor_api_field_get_offset(xelcor_api_class_get_field_from_name(vector, "x")), 16);
    EXPECT_EQ(xelcor_api_field_get_offset(xelcor_api_class_get_field_from_name(vector, "z")), 24);
    EXPECT_EQ(xelcor_api_class_instance_size(vector), 28);
    EXPECT_EQ(xelcor_api_class_array_element_size(vector), 12);
}

TEST_F(XelcorLayoutTest, BoxAndUnboxKeepTheValueAfterTheHeader)
{
    XelcorFixture::Vector3 value{1.5f, -2.0f, 8.25f};
    XelcorObject* box = xelcor_api_value_box(FixtureClass("Vector3"), &value);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(xelcor_api_object_unbox(box), reinterpret_cast<char*>(box) + 16);
    auto* inside = static_cast<XelcorFixture::Vector3*>(xelcor_api_object_unbox(box));
    EXPECT_EQ(inside->y, -2.0f);
    EXPECT_EQ(inside->z, 8.25f);
}
