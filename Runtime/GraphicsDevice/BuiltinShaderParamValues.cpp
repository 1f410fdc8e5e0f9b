/*
 * Holds the values the device supplies to shaders in three tables and finds them by tagged
 * property ID, with RowOf as the shared check for the three Find methods. Two free functions serve
 * program reflection: one records where a program wants a per-object matrix, the other maps a
 * semantic name to its vertex channel.
 */
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"

#include <cstring>

#include "Runtime/ShaderProperties/TexturePropertyValues.h"

namespace
{
constexpr int kFirstLightPositionRow = 8;
constexpr int kLightPositionRows = 8;

// The position in this table is the channel number returned, so "TEXCOORD" gives 3 while
// "TEXCOORD0" matches nothing and gives -1.
const char* const kVertexSemantics[] = {"VERTEX",    "NORMAL",    "COLOR",     "TEXCOORD",
                                        "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT"};

// The tag is compared before the index is used, since an index only has meaning within the table
// its tag selects.
int RowOf(FastPropertyName name, uint32_t tag, int count)
{
    if (!name.IsBuiltin() || name.Tag() != tag)
        return -1;
    const int row = name.BuiltinIndex();
    return row < count ? row : -1;  // a row past the table comes only from bad data
}
}

void BuiltinShaderParamValues::Reset()
{
    for (BuiltinTexEnv& texEnv : m_TexEnvs)
        texEnv = {0, 0, kTexDimAny, -1};
    for (Vector4f& vector : m_Vectors)
        vector = Vector4f(0, 0, 0, 0);
    for (Matrix4x4f& matrix : m_Matrices)
        memset(matrix.GetPtr(), 0, sizeof(float) * 16);
    // Has to follow the loop that zeroes the vectors, or rows 8 to 15 would lose their x = 1.
    for (int i = 0; i < kLightPositionRows; ++i)
        m_Vectors[kFirstLightPositionRow + i].x = 1.0f;
}

const Vector4f* BuiltinShaderParamValues::FindVector(FastPropertyName name) const
{
    const int row = RowOf(name, FastPropertyName::kBuiltinVectorTag, kBuiltinVectorParamCount);
    return row < 0 ? nullptr : &m_Vectors[row];
}

const Matrix4x4f* BuiltinShaderParamValues::FindMatrix(FastPropertyName name) const
{
    const int row = RowOf(name, FastPropertyName::kBuiltinMatrixTag, kBuiltinMatrixParamCount);
    return row < 0 ? nullptr : &m_Matrices[row];
}

const BuiltinTexEnv* BuiltinShaderParamValues::FindTexEnv(FastPropertyName name) const
{
    const int row = RowOf(name, FastPropertyName::kBuiltinTexEnvTag, kBuiltinTexParamCount);
    return row < 0 ? nullptr : &m_TexEnvs[row];
}

bool SetBuiltinInstanceMatrixBinding(BuiltinMatrixBinding bindings[kBuiltinInstanceMatrixParamCount], const char* name,
                                     int32_t offset, int32_t rows, int32_t columns, int32_t constantBufferKey)
{
    int index = -1;
    // `index` is used only after a match; for other names the bindings stay untouched and the
    // caller can treat the name as an ordinary parameter.
    if (!IsBuiltinInstanceMatrixParam(name, &index))
        return false;
    bindings[index].offset = offset;
    bindings[index].rows = static_cast<int16_t>(rows);
    bindings[index].columns = static_cast<int16_t>(columns);
    bindings[index].constantBufferKey = constantBufferKey;
    return true;
}

int32_t GetVertexChannelFromSemantic(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int32_t channel = 0; channel < 8; ++channel)
    {
        if (strcmp(kVertexSemantics[channel], name) == 0)
            return channel;
    }
    return -1;
}
