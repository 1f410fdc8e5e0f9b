#pragma once

#include <cstdint>

// Start-up and shutdown of the shader runtime: the built-in shader keywords and tag texts
// (whose indices and IDs are fixed by registering them first) and the parser's state stack.
// Registered with the start-up table at order 0; exposed for tests that restart it.
void InitializeTessarineRuntime();
void CleanupTessarineRuntime();

namespace Tessarine
{
// The LOD limit of shaders that set none; the largest int until changed.
int32_t GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int32_t lod);
}  // namespace Tessarine
