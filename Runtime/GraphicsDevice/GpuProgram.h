#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"

struct VertexInputBindings;

// Serialized program types: 2 to 8 are GLSL dialects, 23 and 24 Metal vertex and fragment
// programs; this build makes no object for 1 and 9 to 22.
constexpr int32_t kGpuProgramFirstGLSL = 2;
constexpr int32_t kGpuProgramLastGLSL = 8;
constexpr int32_t kGpuProgramMetalVertex = 23;
constexpr int32_t kGpuProgramMetalFragment = 24;

// What program creation hands back to the shader: the parameter set and vertex-input bindings
// it made (owned here), the shader's used-property list and its name (not owned).
struct GpuProgramOutputs
{
    GpuProgramOutputs() = default;
    ~GpuProgramOutputs();
    GpuProgramOutputs(const GpuProgramOutputs&) = delete;
    GpuProgramOutputs& operator=(const GpuProgramOutputs&) = delete;

    GpuProgramParameterSet& CreateParameterSet();
    VertexInputBindings& CreateVertexInputBindings();

    GpuProgramParameterSet* parameters = nullptr;
    VertexInputBindings* inputBindings = nullptr;
    UsedPropertyList* usedProperties = nullptr;
    const char* shaderName = nullptr;
};

// A compiled program of one stage, made by the active back end.
class GpuProgram
{
public:
    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;

    // Applies a parameter value stream written for this program.
    virtual void ApplyGpuProgram(const GpuProgramParameterSet& parameters, const uint8_t* stream) = 0;
    bool IsSupported() const { return m_NotSupported == 0; }
    void SetNotSupported() { m_NotSupported = 1; }
    int32_t GetImplementationKind() const { return m_ImplementationKind; }

protected:
    int32_t m_ImplementationKind = -1;  // a back end's own code (the GL program object: 6)
    uint8_t m_NotSupported = 0;
    uint8_t m_SecondFlag = 0;
    int32_t m_Tag = 0;
};

// The back ends install how their program objects are made; without one, nothing is made.
using GLSLProgramConstructor = GpuProgram* (*)(int32_t dialect, const uint8_t* source, size_t size,
                                               GpuProgramOutputs& outputs);
using MetalProgramConstructor = GpuProgram* (*)(int32_t type, const uint8_t* source, size_t size,
                                                GpuProgramOutputs& outputs);
void SetGLSLProgramConstructor(GLSLProgramConstructor constructor);
void SetMetalProgramConstructor(MetalProgramConstructor constructor);

// The program of a serialized type for the current renderer and capabilities, or null: silently
// for types this device does not run, with a warning for types nobody knows.
GpuProgram* CreateGpuProgramForType(int32_t type, const uint8_t* source, size_t size, GpuProgramOutputs& outputs);
// Whether the shader loader skips programs of this type on the current device.
bool IsGpuProgramTypeUnsupported(int32_t type);
