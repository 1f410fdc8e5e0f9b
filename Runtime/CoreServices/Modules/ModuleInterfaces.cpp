/*
 * Holds one process-wide pointer per optional module and hands it out through a getter, so core
 * code reaches a module through its interface alone. A setter overwrites what was there: the last
 * call wins, and null empties the slot. The slots do not own the modules, so a module must clear
 * its slot before it goes away. No lock guards the pointers; set them before other threads read
 * them.
 */
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

namespace
{
IAnimation* gAnimationInterface = nullptr;
IEnlighten* gRealtimeGIInterface = nullptr;
IIMGUI* gIMGUIInterface = nullptr;
IPhysics2D* gPhysics2DInterface = nullptr;
IPhysics* gPhysicsInterface = nullptr;
ITextRendering* gTextRenderingInterface = nullptr;
IRaycast* gRaycastInterface = nullptr;
IAudio* gAudioInterface = nullptr;
IParticleSystem* gParticleSystemInterface = nullptr;
}

IAnimation* GetAnimationInterface() { return gAnimationInterface; }
void SetAnimationInterface(IAnimation* module) { gAnimationInterface = module; }
IEnlighten* GetRealtimeGIInterface() { return gRealtimeGIInterface; }
void SetRealtimeGIInterface(IEnlighten* module) { gRealtimeGIInterface = module; }
IIMGUI* GetIMGUIInterface() { return gIMGUIInterface; }
void SetIMGUIInterface(IIMGUI* module) { gIMGUIInterface = module; }
IPhysics2D* GetPhysics2DInterface() { return gPhysics2DInterface; }
void SetPhysics2DInterface(IPhysics2D* module) { gPhysics2DInterface = module; }
IPhysics* GetPhysicsInterface() { return gPhysicsInterface; }
void SetPhysicsInterface(IPhysics* module) { gPhysicsInterface = module; }
ITextRendering* GetTextRenderingInterface() { return gTextRenderingInterface; }
void SetTextRenderingInterface(ITextRendering* module) { gTextRenderingInterface = module; }
IRaycast* GetRaycastInterface() { return gRaycastInterface; }
void SetRaycastInterface(IRaycast* module) { gRaycastInterface = module; }
IAudio* GetAudioInterface() { return gAudioInterface; }
void SetAudioInterface(IAudio* module) { gAudioInterface = module; }
IParticleSystem* GetParticleSystemInterface() { return gParticleSystemInterface; }
void SetParticleSystemInterface(IParticleSystem* module) { gParticleSystemInterface = module; }

// No slot stands behind these two, so the answer is null at any time.
ITerrainModule* GetTerrainModuleInterface() { return nullptr; }
ICullingModule* GetCullingModuleInterface() { return nullptr; }
namespace
{
IVRModule* gVRModuleInterface = nullptr;
}
IVRModule* GetVRModuleInterface() { return gVRModuleInterface; }
void SetVRModuleInterface(IVRModule* module) { gVRModuleInterface = module; }

Mutex& GetWorldQueryLock()
{
    // Built by the first call, and C++ lets one thread construct it while others wait, so it works
    // whatever order static initialisers run in.
    static Mutex lock;
    return lock;
}
