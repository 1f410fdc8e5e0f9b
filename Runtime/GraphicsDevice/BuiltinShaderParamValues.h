#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"

// One built-in texture value: the texture and the dimension it is bound as.
struct BuiltinTexEnv
{
    int32_t textureID;
    int32_t reserved0;
    int32_t dimension;
    int32_t reserved1;
};

// Where a program wants one per-object matrix: a uniform location or a byte offset in a
// constant buffer (-1: the program does not use it). The key is the buffer's name ID in the
// low 16 bits and its size in the high 16 bits; 0 for the global block.
struct BuiltinMatrixBinding
{
    int32_t offset = -1;
    int16_t rows = 0;
    int16_t columns = 0;
    int32_t constantBufferKey = 0;
};

// The values the device supplies to shaders itself, by built-in row. Property IDs with a
// built-in tag index it directly with their low 30 bits.
class BuiltinShaderParamValues
{
public:
    BuiltinShaderParamValues() { Reset(); }

    // Textures become {0, 0, any, -1}, vectors and matrices zero; the light positions get
    // x = 1 so that an unset light points along +x rather than at the origin.
    void Reset();

    const Vector4f& GetVector(int row) const { return m_Vectors[row]; }
    void SetVector(int row, const Vector4f& value) { m_Vectors[row] = value; }
    const Matrix4x4f& GetMatrix(int row) const { return m_Matrices[row]; }
    void SetMatrix(int row, const Matrix4x4f& value) { m_Matrices[row] = value; }
    const BuiltinTexEnv& GetTexEnv(int row) const { return m_TexEnvs[row]; }
    void SetTexEnv(int row, const BuiltinTexEnv& value) { m_TexEnvs[row] = value; }

    // By tagged property ID; null for an ID of another kind or a row past the table.
    const Vector4f* FindVector(FastPropertyName name) const;
    const Matrix4x4f* FindMatrix(FastPropertyName name) const;
    const BuiltinTexEnv* FindTexEnv(FastPropertyName name) const;

private:
    Vector4f m_Vectors[kBuiltinVectorParamCount];
    Matrix4x4f m_Matrices[kBuiltinMatrixParamCount];
    BuiltinTexEnv m_TexEnvs[kBuiltinTexParamCount];
};

// When `name` is a per-object matrix, fills its record of the six and answers true.
bool SetBuiltinInstanceMatrixBinding(BuiltinMatrixBinding bindings[kBuiltinInstanceMatrixParamCount], const char* name,
                                     int32_t offset, int32_t rows, int32_t columns, int32_t constantBufferKey);

// The vertex channel of a semantic name ("VERTEX" 0 ... "TANGENT" 7), exact match; -1 otherwise.
int32_t GetVertexChannelFromSemantic(const char* name);
