#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"

class ApiLayerGLES;
class ConstantBuffersGLES;
class GlslGpuProgramGLES;

// Reflection of a linked GLSL program into its parameter set: uniform blocks become constant
// buffers, plain uniforms value parameters (the fixed GLSL light and light-model names become
// the engine's built-ins), samplers texture parameters on units in the driver's order.
void FillGLSLParameters(GlslGpuProgramGLES& program, GpuProgramParameterSet& parameters,
                        UsedPropertyList* usedProperties);
void EnumerateGLSLUniforms(ApiLayerGLES& api, uint32_t program, GpuProgramParameterSet& parameters,
                           UsedPropertyList* usedProperties);
// The engine property name of a GLSL uniform name that has one, else null.
const char* LookupBuiltinUniformName(const char* name);

// Makes the program current and applies the value groups of a parameter stream: globals as
// uniforms through the program's value cache, block members into the constant buffers.
// Returns the position after the value groups (the stream's texture section).
const uint8_t* ApplyGLSLProgram(ApiLayerGLES& api, GlslGpuProgramGLES& program,
                                const GpuProgramParameterSet& parameters, const uint8_t* stream,
                                ConstantBuffersGLES* constantBuffers);
