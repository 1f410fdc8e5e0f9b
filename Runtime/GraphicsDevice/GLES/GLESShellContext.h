#pragma once

#include <cstdint>

// What the GLES device asks of the application shell, which owns the GL contexts and the
// presentation. The shell installs its functions; until it does, the answers are those of a
// shell whose context is already current: OpenGL ES 3 selected, nothing to create or release,
// the context valid and never lost, presenting does nothing.
struct GLESShellContextFunctions
{
    int32_t (*getSelectedGLESApi)() = nullptr;
    bool (*createMasterGraphicsContext)(int32_t api) = nullptr;
    int32_t (*makeMasterGraphicsContextCurrent)() = nullptr;
    void (*clearCurrentGraphicsContext)() = nullptr;
    void (*destroyMasterGraphicsContext)() = nullptr;
    int32_t (*checkGraphicsContextLost)(bool* lost) = nullptr;
    void (*presentGLESFrame)() = nullptr;
};
void SetGLESShellContextFunctions(const GLESShellContextFunctions& functions);

// 2 = OpenGL ES 2.0, 3 = OpenGL ES 3.0.
int32_t GetSelectedGLESApi();
bool CreateMasterGraphicsContext(int32_t api);
int32_t MakeMasterGraphicsContextCurrent();
void ClearCurrentGraphicsContext();
void DestroyMasterGraphicsContext();
bool IsMasterGraphicsContextValid();
// 1 when the state could be queried, with `lost` telling whether the context was lost.
int32_t CheckGraphicsContextLost(bool* lost);
void PresentGLESFrame();
