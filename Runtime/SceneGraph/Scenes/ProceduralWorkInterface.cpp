/*
 * Forwards loading's requests through one static table of function pointers, each tested for null
 * at every call, so entries may be installed independently: an absent busy query answers false,
 * and the other absent entries do nothing.
 */
#include "Runtime/SceneGraph/Scenes/ProceduralWorkInterface.h"

namespace
{
ProceduralWorkInterface gProceduralWorkInterface;
}

ProceduralWorkInterface& GetProceduralWorkInterface()
{
    return gProceduralWorkInterface;
}

bool IsProceduralWorkBusy()
{
    return gProceduralWorkInterface.isBusy != nullptr && gProceduralWorkInterface.isBusy();
}

void UpdateProceduralWork(bool loadingStopped)
{
    if (gProceduralWorkInterface.update != nullptr)
        gProceduralWorkInterface.update(loadingStopped);
}

void WaitForProceduralWork()
{
    if (gProceduralWorkInterface.waitForAll != nullptr)
        gProceduralWorkInterface.waitForAll();
}

void CountProceduralSceneLoad()
{
    if (gProceduralWorkInterface.countSceneLoad != nullptr)
        gProceduralWorkInterface.countSceneLoad();
}
