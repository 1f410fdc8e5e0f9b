#pragma once

// What the UI benchmarks start with: the native classes their canvases draw with (meshes,
// textures, shaders, cameras, texts, canvases) and the bindings' internal calls, registered
// before the runtime starts; and the time and input managers their frames run on.

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

inline void RegisterUIBenchmarkClasses()
{
    RegisterFrameManagerClasses();
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterCameraRenderingClasses();
    RegisterTextClasses();
    RegisterCanvasClasses();
    RegisterEngineBindings();
}

inline void StartUIBenchmarkFrameManagers()
{
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    SetManagerInContext(kTimeManager, time);
    auto* input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    input->Reset();
    SetManagerInContext(kInputManager, input);
}
