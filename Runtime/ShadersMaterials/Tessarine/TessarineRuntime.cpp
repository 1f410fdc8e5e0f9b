/*
 * Brings the shader runtime up and down and holds the global LOD limit. Start-up registers
 * keywords, then tags, then creates the parser's state stack; shutdown destroys the stack before
 * the two registries and finally resets the grab textures. A static registrar hands both functions
 * to the start-up table.
 */
#include "Runtime/ShadersMaterials/Tessarine/TessarineRuntime.h"

#include <limits>

#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/Tessarine/GrabPasses.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

namespace
{
int32_t gGlobalMaximumShaderLOD = std::numeric_limits<int32_t>::max();
}  // namespace

void InitializeTessarineRuntime()
{
    RegisterBuiltinShaderKeywords();
    RegisterBuiltinShaderTags();
    CreateParserStateStack();
}

void CleanupTessarineRuntime()
{
    DestroyParserStateStack();
    DestroyShaderKeywordRegistry();
    DestroyShaderTagRegistry();
    Tessarine::ResetGrabTextures();
}

namespace Tessarine
{
// Shaders reach this file through the LOD limit, which links the registration below in.
int32_t GetGlobalMaximumShaderLOD() { return gGlobalMaximumShaderLOD; }
void SetGlobalMaximumShaderLOD(int32_t lod) { gGlobalMaximumShaderLOD = lod; }
}  // namespace Tessarine

namespace
{
// Built during static initialization, so it only records the two callbacks; the lambdas drop the
// unused user pointer.
InitCleanupRegistrar gTessarineRuntimeRegistration([](void*) { InitializeTessarineRuntime(); },
                                                   [](void*) { CleanupTessarineRuntime(); }, 0, nullptr);
}  // namespace
