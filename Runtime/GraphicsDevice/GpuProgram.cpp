/*
 * Decides which serialized program types the current device can run and passes creation on to the
 * back end's installed constructor. Both the factory and the loader's skip test rest on the same
 * dialect check, so their answers for GLSL types agree. Renderer and capabilities are queried on
 * each call, so nothing here remembers an earlier device. GpuProgramOutputs holds what a
 * constructor produces beside the program and frees it.
 */
#include "Runtime/GraphicsDevice/GpuProgram.h"

#include <atomic>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
std::atomic<GLSLProgramConstructor> gGLSLConstructor{nullptr};
std::atomic<MetalProgramConstructor> gMetalConstructor{nullptr};

// Both ends are inclusive.
bool LevelIn(GLESLevel level, int first, int last) { return level >= first && level <= last; }

// Whether a GL device of the current level runs GLSL programs of this dialect.
bool GLSLDialectRuns(int32_t type)
{
    if (!IsGLRendererFamily(GetCurrentRendererCode()))
        return false;
    const GLESCaps& gles = GetGraphicsCaps().gles;
    switch (type)
    {
    // The cases are the serialized dialect numbers 2 to 8. Dialects 2 to 5 can also run through a
    // compatibility flag outside their level range, while 6 to 8 depend on the level alone: at
    // level 10, dialects 6 and 7 run but 8 does not.
    case 2: return gles.level == kGLESLevelES31AEP || gles.hasES31Compatibility;
    case 3: return LevelIn(gles.level, 3, 4) || gles.hasES31Compatibility;
    case 4: return LevelIn(gles.level, 2, 4) || gles.hasES3Compatibility;
    case 5: return LevelIn(gles.level, 1, 4) || gles.desktopProgramFlag;
    case 6: return LevelIn(gles.level, 6, 13);
    case 7: return LevelIn(gles.level, 9, 13);
    case 8: return LevelIn(gles.level, 11, 13);
    default: return false;
    }
}

bool IsGLSLType(int32_t type) { return type >= kGpuProgramFirstGLSL && type <= kGpuProgramLastGLSL; }
bool IsMetalType(int32_t type) { return type == kGpuProgramMetalVertex || type == kGpuProgramMetalFragment; }
bool IsKnownType(int32_t type) { return type >= 1 && type <= kGpuProgramMetalFragment; }
}

GpuProgramOutputs::~GpuProgramOutputs()
{
    delete parameters;
    delete inputBindings;
}

GpuProgramParameterSet& GpuProgramOutputs::CreateParameterSet()
{
    // Created on first request; later calls return the same object, so a constructor can add to it
    // in several steps.
    if (parameters == nullptr)
        parameters = new GpuProgramParameterSet();
    return *parameters;
}

VertexInputBindings& GpuProgramOutputs::CreateVertexInputBindings()
{
    if (inputBindings == nullptr)
        inputBindings = new VertexInputBindings();
    return *inputBindings;
}

void SetGLSLProgramConstructor(GLSLProgramConstructor constructor) { gGLSLConstructor.store(constructor); }
void SetMetalProgramConstructor(MetalProgramConstructor constructor) { gMetalConstructor.store(constructor); }

GpuProgram* CreateGpuProgramForType(int32_t type, const uint8_t* source, size_t size, GpuProgramOutputs& outputs)
{
    // Only types outside 1 to 24 are logged. Known types that match neither branch below fall
    // through to a silent null.
    if (!IsKnownType(type))
    {
        PostLogEntry("GpuProgram creation error: shader program type is unrecognised. You might have a precompiled "
                     "shader asset from an old Orvex version.",
                     0, "", __LINE__, kLogModeWarning);
        return nullptr;
    }
    if (IsGLSLType(type) && GLSLDialectRuns(type))
    {
        // Loaded once into a local, so the pointer tested is the one called even if another thread
        // installs a different constructor in between.
        GLSLProgramConstructor constructor = gGLSLConstructor.load();
        return constructor != nullptr ? constructor(type, source, size, outputs) : nullptr;
    }
    if (IsMetalType(type) && GetCurrentRendererCode() == kGfxRendererMetal)
    {
        MetalProgramConstructor constructor = gMetalConstructor.load();
        return constructor != nullptr ? constructor(type, source, size, outputs) : nullptr;
    }
    return nullptr;
}

bool IsGpuProgramTypeUnsupported(int32_t type)
{
    // Tested before the type, so the null renderer reports nothing as unsupported.
    if (GetCurrentRendererCode() == kGfxRendererNull)
        return false;
    if (!IsKnownType(type))
        return false;  // the factory reports these
    if (IsGLSLType(type))
        return !GLSLDialectRuns(type);
    if (IsMetalType(type))
        return GetCurrentRendererCode() != kGfxRendererMetal;
    // Reached by types 1 and 9 to 22, which have no constructor on any renderer.
    return true;
}
