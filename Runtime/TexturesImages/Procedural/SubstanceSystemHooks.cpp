/*
 * Connects the player loop, scene loading and material cloning to the procedural processing queue
 * through plain function pointers. InstallSubstanceSystemHooks fills the hook tables and registers
 * the clone function. The queue functions look the queue up again on each call, so they may be
 * installed before it is created and stay valid after it is destroyed.
 */
#include "Runtime/TexturesImages/Procedural/SubstanceSystemHooks.h"

#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Scenes/ProceduralWorkInterface.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

namespace
{
void UpdateSubstanceSystemOncePerFrame()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->Update(false);
}

bool IsSubstanceSystemBusy()
{
    SubstanceSystem* system = GetSubstanceSystem();
    return system != nullptr && system->IsBusy();
}

void UpdateSubstanceSystemForLoading(bool loadingStopped)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->Update(loadingStopped);
}

void WaitForSubstanceSystem()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForAll(nullptr);
}

Material* CloneProceduralMaterial(Material& source)
{
    // The cast is unchecked: it relies on this function being registered for ProceduralMaterial's
    // class ID alone.
    return static_cast<ProceduralMaterial&>(source).Clone();
}

void CountSubstanceSceneLoad()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->CountSceneLoad();
}
}  // namespace

void InstallSubstanceSystemHooks()
{
    GetPlayerLoopHooks().ProceduralUpdate = &UpdateSubstanceSystemOncePerFrame;
    ProceduralWorkInterface& work = GetProceduralWorkInterface();
    work.isBusy = &IsSubstanceSystemBusy;
    work.update = &UpdateSubstanceSystemForLoading;
    work.waitForAll = &WaitForSubstanceSystem;
    work.countSceneLoad = &CountSubstanceSceneLoad;
    Material::SetInstanceMaker(ProceduralMaterial::kClassID, &CloneProceduralMaterial);
}
