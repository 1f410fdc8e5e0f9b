#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

class Shader;
class ShaderErrors;
struct ParserProgram;
struct ParserRenderState;
struct ParserShader;
struct ParserSubShader;

namespace Tessarine
{
class ParserGrabPass;
class ParserPass;
class Pass;
class PassState;
class Program;
class RuntimeShader;
class SubShader;
}  // namespace Tessarine

// Parses a shader text and builds its runtime shader. `parsed` receives the parse records
// whenever the text parsed (the caller destroys them with DestroyParserShader), even when null
// is returned: for errors in `errors` (earlier non-program messages are dropped first), or
// when no sub-shader can run here (a warning, unless the text said `Fallback Off`). `shader`
// is the asset being built, or null.
Tessarine::RuntimeShader* ParseAndCreateRuntimeShader(const char* text, size_t length,
                                                      ShaderDependencyList& dependencies, bool baked,
                                                      ParserShader*& parsed, ShaderErrors& errors,
                                                      int32_t rendererCode, Shader* shader);

// The runtime objects of parse records. Without the baked flag the dependency list is rebuilt
// from the shaders found by name.
Tessarine::RuntimeShader* CreateRuntimeShader(const ParserShader& parsed, ShaderDependencyList& dependencies,
                                              bool baked, ShaderErrors& errors, Shader* shader);
// Null when a used pass finds nothing: the whole sub-shader goes.
Tessarine::SubShader* CreateRuntimeSubShader(const ParserSubShader& parsed, ShaderDependencyList& dependencies,
                                             bool baked, ShaderErrors& errors, Shader* shader);
// Null for a deferred pass on a device without the deferred render loop.
Tessarine::Pass* CreateRuntimePass(const Tessarine::ParserPass& parsed, Shader* shader);
Tessarine::Pass* CreateRuntimeGrabPass(const Tessarine::ParserGrabPass& parsed);
// Copies the parsed render state into the pass state and prepares its device states for key 0;
// a property-named stencil reference joins `usedProperties`. `tags` are the pass's.
void ConvertParserStateToPassState(const ParserRenderState& renderState, const ShaderTagMap& tags,
                                   Tessarine::PassState& state, UsedPropertyList& usedProperties);
// One stage's program with a variant per sub-program record (shadow-map variants the device
// cannot sample are left out); the first record's GPU program is made at once. The caller
// holds the returned reference.
Tessarine::Program* CreateProgramForStage(const ParserProgram& records, int32_t stage, int32_t gpuProgramID,
                                          UsedPropertyList& usedProperties, Shader* shader);
