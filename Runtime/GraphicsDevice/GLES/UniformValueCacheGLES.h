#pragma once

#include <cstddef>
#include <cstdint>

class ApiLayerGLES;
class GpuProgramParameterSet;

// The values a program's plain uniforms were last given, by location: a set of the same bit
// patterns issues no glUniform call. Slots start as all ones so the first set always sends.
class UniformValueCacheGLES
{
public:
    UniformValueCacheGLES() = default;
    ~UniformValueCacheGLES() { Free(); }
    UniformValueCacheGLES(const UniformValueCacheGLES&) = delete;
    UniformValueCacheGLES& operator=(const UniformValueCacheGLES&) = delete;

    void Build(const GpuProgramParameterSet& parameters);
    void Free();
    // components 1 to 4; integer values are truncated toward zero.
    void Set(ApiLayerGLES& api, int components, bool integer, int32_t location, const float values[4]);
    size_t SlotCount() const { return m_Count; }

private:
    float* m_Slots = nullptr;
    size_t m_Count = 0;
};
