#pragma once

// What loading asks of the procedural-material queue, which sits above the scene graph. The
// texture library installs the functions; without them, or while it has no queue, loading
// behaves as if no procedural work were ever pending.
struct ProceduralWorkInterface
{
    bool (*isBusy)() = nullptr;
    void (*update)(bool loadingStopped) = nullptr;
    void (*waitForAll)() = nullptr;
    void (*countSceneLoad)() = nullptr;
};

ProceduralWorkInterface& GetProceduralWorkInterface();

bool IsProceduralWorkBusy();
void UpdateProceduralWork(bool loadingStopped);
void WaitForProceduralWork();
void CountProceduralSceneLoad();
