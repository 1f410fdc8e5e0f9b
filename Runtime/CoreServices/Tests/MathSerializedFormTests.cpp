/*
 * Pins the names, types and order in which the math types hand their fields to a transfer object.
 * A recorder is passed to the value's own Transfer, which calls back once per field, so nested
 * types recurse until they reach floats. The text is compared whole, so a renamed, reordered or
 * added field fails.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix3x4.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"

namespace
{
// Records the field routine's visits as "name=value" leaves and "name:Type{...}" nodes.
struct RecordingMathTransfer
{
    std::string visits;

    void Transfer(float& value, const char* name)
    {
        // The cast drops any fraction, so the tests store whole numbers: 1.5 would be recorded as
        // 1.
        visits += std::string(name) + "=" + std::to_string(static_cast<int>(value)) + " ";
    }

    // For a float argument overload resolution prefers the plain overload above to this template,
    // which is what ends the recursion.
    template <class T>
    void Transfer(T& value, const char* name)
    {
        visits += std::string(name) + ":" + T::GetTypeString() + "{ ";
        value.Transfer(*this);
        visits += "} ";
    }
};

template <class T>
std::string RecordFields(T& value)
{
    RecordingMathTransfer transfer;
    transfer.Transfer(value, "Base");
    return transfer.visits;
}
}  // namespace

TEST(MathSerializedForm, VectorsQuaternionRectAndBox)
{
    Vector2f v2(1, 2);
    Vector3f v3(1, 2, 3);
    Vector4f v4(1, 2, 3, 4);
    Quaternionf q(1, 2, 3, 4);
    Rectf rect(1, 2, 3, 4);
    AABB box(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    EXPECT_EQ(RecordFields(v2), "Base:Vector2f{ x=1 y=2 } ");
    EXPECT_EQ(RecordFields(v3), "Base:Vector3f{ x=1 y=2 z=3 } ");
    EXPECT_EQ(RecordFields(v4), "Base:Vector4f{ x=1 y=2 z=3 w=4 } ");
    EXPECT_EQ(RecordFields(q), "Base:Quaternionf{ x=1 y=2 z=3 w=4 } ");
    EXPECT_EQ(RecordFields(rect), "Base:Rectf{ x=1 y=2 width=3 height=4 } ");
    EXPECT_EQ(RecordFields(box), "Base:AABB{ m_Center:Vector3f{ x=1 y=2 z=3 } m_Extent:Vector3f{ x=4 y=5 z=6 } } ");
}

TEST(MathSerializedForm, MatricesAreWrittenRowByRow)
{
    // Memory is column-major: element (r, c) holds 10 * r + c so each leaf shows where it came from.
    Matrix4x4f m;
    // Element (1, 2) goes to index 2 * 4 + 1 = 9 and holds 12, which must come out as e12; a walk
    // in memory order would give e01=10.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m_Data[c * 4 + r] = float(10 * r + c);
    EXPECT_EQ(RecordFields(m), "Base:Matrix4x4f{ e00=0 e01=1 e02=2 e03=3 e10=10 e11=11 e12=12 e13=13 "
                               "e20=20 e21=21 e22=22 e23=23 e30=30 e31=31 e32=32 e33=33 } ");

    Matrix3x4f m34;
    // Three rows make the column step 3, so element (1, 2) sits at index 7 here, not 9.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m34.m_Data[c * 3 + r] = float(10 * r + c);
    EXPECT_EQ(RecordFields(m34), "Base:Matrix3x4f{ e00=0 e01=1 e02=2 e03=3 e10=10 e11=11 e12=12 e13=13 "
                                 "e20=20 e21=21 e22=22 e23=23 } ");
}
