/*
 * Checks the block of built-in shader values: its starting contents, lookup by property name, the
 * binding of per-object matrices and the mapping from vertex semantics to channels. A built-in
 * name resolves to an ID that carries a table tag and a row, so values can be written by row and
 * read back by name.
 */
#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"

namespace
{
TEST(BuiltinShaderParamValues, ANewBlockHasUnitLightPositionsAndEmptyTextures)
{
    BuiltinShaderParamValues values;
    const FastPropertyName lightPosition("orvex_LightPosition0");
    const FastPropertyName projectionParams("_ProjectionParams");
    ASSERT_NE(values.FindVector(lightPosition), nullptr);
    EXPECT_EQ(values.FindVector(lightPosition)->x, 1.0f);
    EXPECT_EQ(values.FindVector(lightPosition)->y, 0.0f);
    // Rows 15 and 16 pin the boundary: the unit vectors end at row 15, and row 16 starts at zero.
    EXPECT_EQ(values.GetVector(15).x, 1.0f);
    EXPECT_EQ(values.GetVector(16).x, 0.0f);
    const Vector4f& params = *values.FindVector(projectionParams);
    EXPECT_EQ(params.x, 0.0f);
    EXPECT_EQ(params.w, 0.0f);
    EXPECT_EQ(values.GetMatrix(0)[0], 0.0f);  // matrices start all zero, not identity
    for (int row = 0; row < kBuiltinTexParamCount; ++row)
    {
        EXPECT_EQ(values.GetTexEnv(row).textureID, 0);
        EXPECT_EQ(values.GetTexEnv(row).dimension, kTexDimAny);
        EXPECT_EQ(values.GetTexEnv(row).reserved1, -1);
    }
}

TEST(BuiltinShaderParamValues, TaggedIdsFindTheirRowOnlyInTheirOwnTable)
{
    BuiltinShaderParamValues values;
    // Written by row and read by name: "_Time" is row 70 of the vector table. The matrix lookup
    // below must refuse the same ID because of its tag.
    values.SetVector(70, Vector4f(1, 2, 3, 4));
    EXPECT_EQ(values.FindVector(FastPropertyName("_Time"))->w, 4.0f);
    EXPECT_EQ(values.FindMatrix(FastPropertyName("_Time")), nullptr);
    EXPECT_EQ(values.FindVector(FastPropertyName("_NotBuiltin")), nullptr);
    // Comparing addresses shows that a lookup returns the block's own storage and not a copy.
    EXPECT_EQ(values.FindMatrix(FastPropertyName("orvex_World2Shadow1")), &values.GetMatrix(6));
    EXPECT_EQ(values.FindTexEnv(FastPropertyName("bump")), &values.GetTexEnv(7));

    FastPropertyName pastTable;  // only bad data makes such an ID
    // The tag is valid but row 118 lies outside the vector table, so the lookup has to check the
    // range as well as the tag.
    pastTable.index = static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | 118u);
    EXPECT_EQ(values.FindVector(pastTable), nullptr);
    EXPECT_EQ(values.FindVector(FastPropertyName()), nullptr);
}

TEST(BuiltinShaderParamValues, PerObjectMatrixBindingsFillOnlyTheirOwnSlot)
{
    BuiltinMatrixBinding bindings[kBuiltinInstanceMatrixParamCount];
    EXPECT_TRUE(SetBuiltinInstanceMatrixBinding(bindings, "_World2Object", 64, 4, 4, 7 | (128 << 16)));
    EXPECT_EQ(bindings[3].offset, 64);
    EXPECT_EQ(bindings[3].rows, 4);
    EXPECT_EQ(bindings[3].columns, 4);
    EXPECT_EQ(bindings[3].constantBufferKey, 7 | (128 << 16));
    EXPECT_EQ(bindings[0].offset, -1);
    // Built-in matrices that are not per-object are refused, and the caller learns it from the
    // false result.
    EXPECT_FALSE(SetBuiltinInstanceMatrixBinding(bindings, "orvex_MatrixV", 0, 4, 4, 0));
    EXPECT_FALSE(SetBuiltinInstanceMatrixBinding(bindings, "glstate_matrix_MVP", 0, 4, 4, 0));
}

TEST(VertexSemantics, ExactNamesGiveTheirChannel)
{
    struct Case
    {
        const char* name;
        int32_t channel;
    };
    // Matching is exact and case-sensitive. The first texture coordinate is spelled without a
    // digit, so "TEXCOORD" gives 3 and "TEXCOORD1" gives 4, while "TEXCOORD0" is unknown and gives
    // -1.
    const Case kCases[] = {{"VERTEX", 0},    {"NORMAL", 1},    {"COLOR", 2},     {"TEXCOORD", 3},
                           {"TEXCOORD1", 4}, {"TEXCOORD3", 6}, {"TANGENT", 7},   {"TEXCOORD0", -1},
                           {"vertex", -1},   {"", -1},         {"TEXCOORD4", -1}};
    for (const Case& c : kCases)
        EXPECT_EQ(GetVertexChannelFromSemantic(c.name), c.channel) << c.name;
    EXPECT_EQ(GetVertexChannelFromSemantic(nullptr), -1);
}
}
