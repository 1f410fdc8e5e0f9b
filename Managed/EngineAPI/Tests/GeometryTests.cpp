// Bounds, Rect, Ray, Plane and LayerMask, computed in managed code; expected values are worked
// out by hand.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/DefaultValueAttribute.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Bounds;
using OrvexEngine::LayerMask;
using OrvexEngine::Plane;
using OrvexEngine::Ray;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

Rect MakeRect(float x, float y, float width, float height)
{
    Rect rect{};
    rect._ctor(x, y, width, height);
    return rect;
}

void ExpectVector(Vector3 actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

class GeometryTest : public ManagedMathTest
{
};
}  // namespace

TEST_F(GeometryTest, BoundsFromCentreAndSize)
{
    Bounds bounds{};
    bounds._ctor(Vector3{0, 0, 0}, Vector3{2, 4, 6});
    ExpectVector(bounds.get_extents(), 1, 2, 3);
    ExpectVector(bounds.get_min(), -1, -2, -3);
    ExpectVector(bounds.get_max(), 1, 2, 3);
    ExpectVector(bounds.get_size(), 2, 4, 6);

    const Bounds before = bounds;
    bounds.Encapsulate(Vector3{0.5f, -1, 2});
    EXPECT_TRUE(Bounds::op_Equality(bounds, before));
    bounds.Encapsulate(Vector3{3, 0, 0});
    ExpectVector(bounds.get_min(), -1, -2, -3);
    ExpectVector(bounds.get_max(), 3, 2, 3);
    ExpectVector(bounds.get_center(), 1, 0, 0);

    Bounds other{};
    other._ctor(Vector3{10, 0, 0}, Vector3{2, 2, 2});
    bounds.Encapsulate(other);
    ExpectVector(bounds.get_max(), 11, 2, 3);

    // == is approximate, Equals exact.
    Bounds nudged = before;
    nudged.m_Center.x += 1e-6f;
    EXPECT_TRUE(Bounds::op_Equality(nudged, before));
    EXPECT_FALSE(nudged.Equals(System::Boxed(before)));
    Bounds same = before;
    EXPECT_TRUE(same.Equals(System::Boxed(before)));
}

TEST_F(GeometryTest, RectContainsIsHalfOpen)
{
    Rect rect = MakeRect(0, 0, 10, 10);
    const std::pair<Vector2, bool> cases[] = {
        {{0, 0}, true}, {{9.99f, 5}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-0.01f, 5}, false},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(rect.Contains(point), inside) << point.x << ", " << point.y;
    EXPECT_TRUE(rect.Contains(Vector3{5, 5, -100}));
    // No reordering: a negative extent contains nothing.
    EXPECT_FALSE(MakeRect(10, 10, -10, -10).Contains(Vector2{5, 5}));
}

TEST_F(GeometryTest, RectOverlapIsStrictAndInverseOnlyWhenAllowed)
{
    Rect a = MakeRect(0, 0, 10, 10);
    EXPECT_FALSE(a.Overlaps(MakeRect(10, 0, 5, 5)));
    EXPECT_TRUE(a.Overlaps(MakeRect(9, 9, 5, 5)));
    const Rect inverse = MakeRect(5, 5, -10, -10);
    EXPECT_FALSE(a.Overlaps(inverse));
    EXPECT_FALSE(a.Overlaps(inverse, false));
    EXPECT_TRUE(a.Overlaps(inverse, true));
    EXPECT_TRUE(MakeRect(10, 10, -10, -10).Overlaps(MakeRect(1, 1, 1, 1), true));
}

TEST_F(GeometryTest, RectEdgesAndExactEquality)
{
    Rect rect = MakeRect(0, 0, 10, 10);
    rect.set_xMin(2);
    EXPECT_TRUE(Rect::op_Equality(rect, MakeRect(2, 0, 8, 10)));
    rect.set_xMax(4);
    EXPECT_EQ(rect.get_width(), 2.0f);
    rect.set_yMin(-5);
    EXPECT_EQ(rect.get_height(), 15.0f);
    EXPECT_EQ(rect.get_yMax(), 10.0f);

    const Rect base = MakeRect(1, 2, 3, 4);
    EXPECT_TRUE(Rect::op_Inequality(MakeRect(1.000001f, 2, 3, 4), base));
    EXPECT_FALSE(Rect::op_Inequality(MakeRect(1, 2, 3, 4), base));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Rect withNaN = MakeRect(nan, 2, 3, 4);
    EXPECT_TRUE(Rect::op_Inequality(withNaN, withNaN));
    EXPECT_FALSE(Rect::op_Equality(withNaN, withNaN));
    EXPECT_TRUE(MakeRect(nan, 2, 3, 4).Equals(System::Boxed(withNaN)));
    // The hash takes x, width, y, height in that order.
    const int32_t bits1 = 0x3F800000, bits3 = 0x40400000, bits2 = 0x40000000, bits4 = 0x40800000;
    EXPECT_EQ(MakeRect(1, 2, 3, 4).GetHashCode(), bits1 ^ (bits3 << 2) ^ (bits2 >> 2) ^ (bits4 >> 1));
}

TEST_F(GeometryTest, RayNormalisesItsDirectionAndZeroesTinyOnes)
{
    Ray ray{};
    ray._ctor(Vector3{1, 2, 3}, Vector3{0, 0, 5});
    ExpectVector(ray.get_direction(), 0, 0, 1);
    ExpectVector(ray.GetPoint(2), 1, 2, 5);
    ray._ctor(Vector3{1, 2, 3}, Vector3{0, 0, 0.000001f});
    ExpectVector(ray.get_direction(), 0, 0, 0);
}

TEST_F(GeometryTest, PlaneRaycastGivesTheSignedDistance)
{
    Plane plane{};
    plane._ctor(Vector3{0, 1, 0}, Vector3{0, 3, 0});
    EXPECT_FLOAT_EQ(plane.get_distance(), -3.0f);
    Ray down{};
    down._ctor(Vector3{0, 5, 0}, Vector3{0, -1, 0});
    float enter = 0;
    EXPECT_TRUE(plane.Raycast(down, &enter));
    EXPECT_FLOAT_EQ(enter, 2.0f);
    Ray up{};
    up._ctor(Vector3{0, 5, 0}, Vector3{0, 1, 0});
    EXPECT_FALSE(plane.Raycast(up, &enter));
    EXPECT_FLOAT_EQ(enter, -2.0f);
    Ray along{};
    along._ctor(Vector3{0, 5, 0}, Vector3{1, 0, 0});
    enter = 7;
    EXPECT_FALSE(plane.Raycast(along, &enter));
    EXPECT_EQ(enter, 0.0f);
    Ray onPlane{};
    onPlane._ctor(Vector3{0, 3, 0}, Vector3{0, -1, 0});
    EXPECT_FALSE(plane.Raycast(onPlane, &enter));
}

TEST_F(GeometryTest, LayerMaskConvertsUnchangedAndRefusesBadLayerIndices)
{
    EXPECT_EQ(LayerMask::op_Implicit(LayerMask::op_Implicit(-1)), -1);
    EXPECT_EQ(LayerMask::op_Implicit(1 << 5).get_value(), 32);
    for (int32_t layer : {32, -1, 1000})
    {
        LogCapture log;
        System::String* name = LayerMask::LayerToName(layer);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(System::String::ToUtf8(name), "");
        EXPECT_TRUE(log.Contains("Layer index out of bounds", kLogTypeError)) << layer;
    }
    // No tag manager in this binary: a valid layer has no name and logs nothing.
    LogCapture log;
    EXPECT_EQ(System::String::ToUtf8(LayerMask::LayerToName(31)), "");
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(GeometryTest, DefaultValueAttributesCompareTheirValues)
{
    auto* a = xelcor::New<OrvexEngine::DefaultValueAttribute>(System::String::FromUtf8("Vector3.up"));
    auto* b = xelcor::New<OrvexEngine::DefaultValueAttribute>(System::String::FromUtf8("Vector3.up"));
    auto* c = xelcor::New<OrvexEngine::DefaultValueAttribute>(System::String::FromUtf8("null"));
    auto* none = xelcor::New<OrvexEngine::DefaultValueAttribute>(static_cast<System::String*>(nullptr));
    auto* alsoNone = xelcor::New<OrvexEngine::DefaultValueAttribute>(static_cast<System::String*>(nullptr));
    EXPECT_TRUE(a->Equals(reinterpret_cast<System::Object*>(b)));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(a->Equals(reinterpret_cast<System::Object*>(c)));
    EXPECT_FALSE(a->Equals(reinterpret_cast<System::Object*>(none)));
    EXPECT_FALSE(none->Equals(reinterpret_cast<System::Object*>(a)));
    EXPECT_TRUE(none->Equals(reinterpret_cast<System::Object*>(alsoNone)));
    EXPECT_FALSE(a->Equals(reinterpret_cast<System::Object*>(System::String::FromUtf8("Vector3.up"))));
}
