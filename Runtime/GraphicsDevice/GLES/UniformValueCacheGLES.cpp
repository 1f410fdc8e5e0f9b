/*
 * Skips uniform uploads whose bits match the last ones sent to the same location. Build sizes one
 * four-float slot per location, and Set compares, stores and then calls glUniform. The program
 * must be bound during Set, and since a relink resets uniforms in GL, Build must run again after
 * one.
 */
#include "Runtime/GraphicsDevice/GLES/UniformValueCacheGLES.h"

#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"

namespace
{
// Truncation toward zero; values outside the int32 range (or NaN) have no conversion and clamp.
GLint TruncateToInt(float value)
{
    // Written as a negated test so that NaN enters too; it is not below zero and gives 0.
    if (!(value > -2147483648.0f))
        return value < 0.0f ? INT32_MIN : 0;
    if (!(value < 2147483648.0f))
        return INT32_MAX;
    return static_cast<GLint>(value);
}
}  // namespace

void UniformValueCacheGLES::Build(const GpuProgramParameterSet& parameters)
{
    Free();
    int32_t highest = -1;
    // Arrays and matrices do not extend the table. Indices 0, 3 and 7 make 8 slots, or 128 bytes.
    for (const GpuValueBinding& value : parameters.GetValueParams())
        if (value.rows == 1 && value.arraySize == 1 && !value.isMatrix && value.index > highest)
            highest = value.index;
    if (highest < 0)
        return;
    m_Count = static_cast<size_t>(highest) + 1;
    m_Slots = static_cast<float*>(ORVEX_MALLOC_ALIGNED(kMemShader, m_Count * 16, 16));
    if (m_Slots == nullptr)
    {
        // With no slots, Set still works and sends every value.
        m_Count = 0;
        return;
    }
    std::memset(m_Slots, 0xFF, m_Count * 16);
}

void UniformValueCacheGLES::Free()
{
    ORVEX_FREE(kMemShader, m_Slots);
    m_Slots = nullptr;
    m_Count = 0;
}

void UniformValueCacheGLES::Set(ApiLayerGLES& api, int components, bool integer, int32_t location,
                                const float values[4])
{
    if (components < 1 || components > 4 || location < 0)
        return;
    const size_t bytes = static_cast<size_t>(components) * 4;
    if (static_cast<size_t>(location) < m_Count)
    {
        float* slot = m_Slots + static_cast<size_t>(location) * 4;
        // Compares bits, so 0.0 and -0.0 count as different.
        if (std::memcmp(slot, values, bytes) == 0)
            return;
        std::memcpy(slot, values, bytes);
    }
    if (integer)
    {
        GLint ints[4];
        // All four floats are read whatever the component count. The cache compares them before
        // truncation, so 2.1 followed by 2.9 sends 2 twice.
        for (int i = 0; i < 4; ++i)
            ints[i] = TruncateToInt(values[i]);
        switch (components)
        {
            case 1: api.glUniform1iv(location, 1, ints); break;
            case 2: api.glUniform2iv(location, 1, ints); break;
            case 3: api.glUniform3iv(location, 1, ints); break;
            default: api.glUniform4iv(location, 1, ints); break;
        }
        return;
    }
    switch (components)
    {
        case 1: api.glUniform1fv(location, 1, values); break;
        case 2: api.glUniform2fv(location, 1, values); break;
        case 3: api.glUniform3fv(location, 1, values); break;
        default: api.glUniform4fv(location, 1, values); break;
    }
}
