#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorBoxingTest = XelcorTest;

TEST_F(XelcorBoxingTest, BoxedValuesPrintCompareAndHashByValue)
{
    using XelcorFixture::Mood;
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(Mood::kAngry)->ToStringVirtual()), "Angry");
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(static_cast<Mood>(3))->ToStringVirtual()), "3");
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(int32_t{-7})->ToStringVirtual()), "-7");
    EXPECT_EQ(System::String::ToUtf8(System::Boxed(2.5f)->ToStringVirtual()), "2.5");

    System::Object* a = System::Boxed(XelcorFixture::Vector3{1, 2, 3});
    System::Object* b = System::Boxed(XelcorFixture::Vector3{1, 2, 3});
    System::Object* c = System::Boxed(XelcorFixture::Vector3{1, 2, 4});
    EXPECT_TRUE(a->EqualsVirtual(b));
    EXPECT_FALSE(a->EqualsVirtual(c));
    EXPECT_EQ(a->GetHashCodeVirtual(), b->GetHashCodeVirtual());
    EXPECT_EQ(System::String::ToUtf8(a->ToStringVirtual()), "XelcorFixture.Vector3");

    EXPECT_TRUE(System::Boxed(int32_t{5})->EqualsVirtual(System::Boxed(int32_t{5})));
    EXPECT_FALSE(System::Boxed(int32_t{5})->EqualsVirtual(System::Boxed(int64_t{5})));
    EXPECT_EQ(xelcor_api_object_get_class(System::Boxed(true)), CorlibClass("System", "Boolean"));
}
