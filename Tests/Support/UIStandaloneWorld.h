#pragma once

// The world the UI's fuzz targets and benchmarks run components in outside a test world (header
// only, for programs that link the UI and the engine's bindings): the native canvas, meshes,
// textures, shaders and the bindings' internal calls registered before the runtime starts, the
// time, delayed-call and input managers, an overlay canvas, and one player frame as the player
// runs it (behaviours, late behaviours, the UI rebuild and the canvas batch).

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

inline void RegisterUIStandaloneClasses()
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

inline void StartUIStandaloneManagers()
{
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    SetManagerInContext(kTimeManager, time);
    auto* calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kDelayedCallManager, calls);
    auto* input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    input->Reset();
    SetManagerInContext(kInputManager, input);
}

inline GameObject* MakeUIStandaloneOverlayCanvas()
{
    GameObject* root = CreateGameObject("Canvas", {"RectTransform"});
    root->SetActive(false);
    auto* canvas = static_cast<UI::Canvas*>(AddComponent(*root, UI::Canvas::kClassID, nullptr));
    canvas->SetStoredRenderMode(UI::kCanvasRenderOverlay);
    root->SetActive(true);
    return root;
}

inline void RunUIStandaloneFrame(GameObject& canvas)
{
    GetTimeManager().Update();
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    UI::GetCanvasManagerPtr()->FitAllToScreen();
    UI::GetCanvasManagerPtr()->WillRenderCanvases();
    static_cast<UI::Canvas*>(canvas.FindComponentDerivedFrom(UI::Canvas::kClassID))->GetBatchData().WaitForGeometry();
    GetInputManager().NextFrame();
}
