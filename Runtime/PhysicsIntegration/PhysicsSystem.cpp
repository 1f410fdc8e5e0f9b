/*
 * Owns the process-wide PhysX objects: foundation, physics, cooking, the main scene, a cloth scene
 * made on demand and the controller manager. Start-up builds them in order of dependence and then
 * hooks the physics manager into the player loop; clean-up takes the hooks out first and releases
 * the foundation last. A step hands its tasks to the engine's job system, and a completion task
 * tells the waiting thread when they are through. The globals are null until created, and the
 * functions here test them before use.
 */
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"

#include <vector>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxExtensions.h"
#include "Platform/PhysX/PxGlueObjects.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/PhysicsIntegration/PhysicMaterial.h"
#include "Runtime/PhysicsIntegration/PhysicsFilterShader.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsQueries.h"
#include "Runtime/PhysicsIntegration/PhysicsVehicles.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

using namespace physx;

namespace
{
// All bits set except 0x02 and 0x80, PhysX's codes for debug and performance warnings.
constexpr PxU32 kErrorMaskWithoutWarnings = 0xFFFFFF7D;
constexpr float kWakeCounterResetValue = 0.39999998f;

NovodexAllocator gAllocator;
ErrorStream gErrorStream;
PhysxJobDispatcher gDispatcher;
CompletionTask gMainStepTask;
CompletionTask gClothStepTask;
PxFoundation* gFoundation = nullptr;
PxPhysics* gPhysics = nullptr;
PxCooking* gCooking = nullptr;
PxScene* gScene = nullptr;
PxScene* gClothScene = nullptr;
PxControllerManager* gControllerManager = nullptr;

// Releasing after the run is what lets PhysX count the task as finished and start its
// continuation; without it a step would never complete.
void RunPhysicsTaskJob(void* userData)
{
    auto* task = static_cast<PxBaseTask*>(userData);
    task->run();
    task->release();
}

// Settings common to the main and the cloth scene. Lengths and speeds follow the tolerances scale:
// with length 1 and speed 10 the contact margin is 0.01 and the bounce threshold 0.2 * 10 = 2.
// Callers still have to set the filter shader and the flags.
PxSceneDesc BaseSceneDesc(const PxTolerancesScale& scale)
{
    PxSceneDesc desc(scale);
    desc.gravity = PxVec3(0.0f, -9.81f, 0.0f);
    desc.broadPhaseType = 0;
    desc.meshContactMargin = 0.01f * scale.length;
    desc.frictionType = 0;
    desc.contactCorrelationDistance = 0.025f * scale.length;
    desc.bounceThresholdVelocity = 0.2f * scale.speed;
    desc.frictionOffsetThreshold = 0.04f * scale.length;
    desc.cpuDispatcher = &gDispatcher;
    desc.staticStructure = 1;
    desc.dynamicStructure = 1;
    desc.dynamicTreeRebuildRateHint = 100;
    desc.solverBatchSize = 128;
    desc.nbContactDataBlocks = 0;
    desc.maxNbContactDataBlocks = 65536;
    desc.contactReportStreamBufferSize = 8192;
    desc.ccdMaxPasses = 1;
    desc.wakeCounterResetValue = kWakeCounterResetValue;
    return desc;
}

// Does nothing without a main scene, as a controller manager is bound to the scene it is created
// for.
void CreateControllerManager()
{
    if (gScene != nullptr)
        gControllerManager = PxCreateControllerManager(*gScene);
}

void ReleaseControllerManager()
{
    if (gControllerManager != nullptr)
        gControllerManager->release();
    gControllerManager = nullptr;
}

// Each hook looks the manager up when it runs, so the hooks may stay installed while no manager
// exists.
void InstallPhysicsHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.PhysicsStep = [] {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->Simulate();
    };
    hooks.AfterFixedUpdates = [] {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->Interpolate();
    };
    hooks.FirstFixedStep = [] {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->ResetInterpolations();
    };
    hooks.BeforeRenderSync = [] {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
        {
            // Cloth is stepped before its skinning is finished, both ahead of the render sync.
            manager->SimulateCloth();
            manager->FinishClothSkinning();
        }
    };
}

void RemovePhysicsHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.PhysicsStep = nullptr;
    hooks.AfterFixedUpdates = nullptr;
    hooks.FirstFixedStep = nullptr;
    hooks.BeforeRenderSync = nullptr;
}
}  // namespace

void* NovodexAllocator::allocate(size_t size, const char*, const char*, int)
{
    // PhysX demands 16-byte alignment from its allocator.
    return AllocateLabeledWithOptions(size, 16, kMemPhysics, 0, "", __LINE__);
}

void NovodexAllocator::deallocate(void* pointer)
{
    FreeLabeled(pointer, kMemPhysics);
}

// Debug info is logged without file and line, while an error carries both, with an empty name in
// place of a null file.
void ErrorStream::reportError(PxErrorCode::Enum code, const char* message, const char* file, int line)
{
    if (code == PxErrorCode::eDEBUG_WARNING || code == PxErrorCode::ePERF_WARNING)
        return;
    if (code == PxErrorCode::eDEBUG_INFO)
    {
        PostLogEntry(message, 0, "", 0, kLogModeLog);
        return;
    }
    PostLogEntry(message, 0, file != nullptr ? file : "", line, kLogModeError);
}

void PhysxJobDispatcher::submitTask(PxBaseTask& task)
{
    JobWaitHandle handle;
    ScheduleJob(handle, &RunPhysicsTaskJob, &task, 1);
    // The handle is given up at once. Completion is tracked by PhysX's own task references, not by
    // the engine's job handles.
    ResetJobWaitHandle(handle);
}

PxU32 PhysxJobDispatcher::getWorkerCount() const
{
    return GetJobWorkerCount();
}

// Must run before each simulate call. Setting the continuation gives the task one reference, which
// holds it back until StepSceneAndWait drops it, and clearing the flag keeps the wait loop from
// taking the previous step's 1 for this one.
void CompletionTask::Prepare(PxScene& stepScene)
{
    setContinuation(*stepScene.getTaskManager(), nullptr);
    scene = &stepScene;
    done = 0;
}

void StepSceneAndWait(PxScene& scene, float dt, CompletionTask& task)
{
    task.Prepare(scene);
    scene.simulate(dt, &task, nullptr, 0, true);
    // The simulation holds its own reference by now. Dropping the one from Prepare lets the task
    // run as soon as the simulation lets go of its reference too.
    task.removeReference();
    // Running jobs instead of blocking keeps the step moving even when the workers are busy, since
    // the step's own tasks are among those jobs.
    while (!task.done)
        HelpExecuteOneJob();
    // Results become visible, and the simulation event callbacks fire, inside this call on the
    // calling thread.
    scene.fetchResults(true);
}

// When the foundation or the physics object can't be created, an error is logged and the rest is
// skipped, hooks included. The raycast module is created before those checks, so it exists in
// either case, and clean-up releases it in either case.
void InitPhysicsSystem()
{
    // Data saved under the misspelt field name is still matched to the present one.
    RegisterRenamedField("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    CreatePhysXRaycast();
    gFoundation = PxCreateFoundation(PX_PHYSICS_VERSION, gAllocator, gErrorStream);
    if (gFoundation == nullptr)
    {
        ErrorString("Couldn't load physics");
        return;
    }
    gFoundation->setErrorLevel(kErrorMaskWithoutWarnings);
    PxTolerancesScale scale;
    scale.length = 1.0f;
    scale.mass = 1000.0f;
    scale.speed = 10.0f;
    gPhysics = PxCreatePhysics(PX_PHYSICS_VERSION, *gFoundation, scale, false, nullptr);
    if (gPhysics == nullptr)
    {
        ErrorString("Couldn't load physics");
        return;
    }
    // These optional PhysX features are registered before the first scene is created.
    PxRegisterArticulations(*gPhysics);
    PxRegisterHeightFields(*gPhysics);
    PxRegisterCloth(*gPhysics);
    PxRegisterParticles(*gPhysics);
    if (!PxInitExtensions(*gPhysics))
        ErrorString("PxInitExtensions failed!");
    PxCookingParams params(scale);
    params.targetPlatform = 3;
    params.skinWidth = 0.025f * scale.length;
    // An area, so it scales with the square of the length.
    params.areaTestEpsilon = 0.06f * scale.length * scale.length;
    params.suppressTriangleMeshRemapTable = false;
    params.buildTriangleAdjacencies = false;
    params.meshPreprocessParams = 0;
    params.meshWeldTolerance = 0.0f;
    params.meshSizePerformanceTradeOff = 0.55f;
    gCooking = PxCreateCooking(PX_PHYSICS_VERSION, *gFoundation, params);
    PxInitVehicleSDK(*gPhysics, nullptr);
    CreatePhysicsScene(false);
    // CreatePhysicsScene only replaces a controller manager that already exists, so the first one
    // is made here, once there is a scene.
    CreateControllerManager();
    InstallPhysicsHooks();
    // Registered last, when there is a complete set of objects to reset.
    GetGlobalCallbacks().previousScenesUnloaded.Register(&ResetPhysicsSceneAfterUnload);
}

// Overwrites the scene pointer without releasing what it held, so ReleasePhysicsScene has to come
// first when a scene exists.
void CreatePhysicsScene(bool adaptiveForce)
{
    if (gPhysics == nullptr)
        return;
    PxSceneDesc desc = BaseSceneDesc(gPhysics->getTolerancesScale());
    desc.filterShader = &PhysicsFilterShader;
    desc.flags = PxSceneFlag::eENABLE_CCD | (adaptiveForce ? PxSceneFlag::eADAPTIVE_FORCE : 0u);
    gScene = gPhysics->createScene(desc);
    // An existing controller manager belongs to the earlier scene and is replaced by one for the
    // new scene.
    if (gControllerManager != nullptr)
    {
        ReleaseControllerManager();
        CreateControllerManager();
    }
    if (gScene != nullptr)
        gScene->setGravity(PxVec3(0.0f, -9.81f, 0.0f));
    CreateVehicleRegistry();
}

void ReleasePhysicsScene()
{
    ReleaseVehicleRegistry();
    ReleaseClothScene();
    if (gScene != nullptr)
        gScene->release();
    gScene = nullptr;
}

// Swaps the main scene for a fresh one after the previous scenes are unloaded, but only if no
// rigid actor is left in it. One surviving actor, static or dynamic, keeps the old scene, though
// the trigger pairs are cleared by then.
void ResetPhysicsSceneAfterUnload()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (gPhysics == nullptr || gScene == nullptr)
        return;
    if (manager != nullptr)
        manager->ClearTriggerPairs();
    // Waits for a step still under way, so that the actor counts below are settled.
    gScene->fetchResults(true);
    if (gScene->getNbActors(PxActorTypeSelection::eRIGID_DYNAMIC) > 0 ||
        gScene->getNbActors(PxActorTypeSelection::eRIGID_STATIC) > 0)
        return;
    // The released materials are remembered so that AfterLoad can run on each of them once the new
    // scene stands.
    std::vector<PhysicMaterial*> materials = ReleasePhysicMaterials();
    gScene->setSimulationEventCallback(nullptr);
    ReleasePhysicsScene();
    // Adaptive force is read afresh from the manager, and is off without one.
    CreatePhysicsScene(manager != nullptr && manager->GetEnableAdaptiveForce());
    // The event callback belongs to the scene object, so the new scene needs it set again.
    if (gScene != nullptr && manager != nullptr)
        gScene->setSimulationEventCallback(manager);
    for (PhysicMaterial* material : materials)
        material->AfterLoad(0);
    if (manager != nullptr)
        manager->AfterLoad(0);
}

// Copes with a start-up that stopped half-way: without a physics object only the callback, the
// raycast module, the hooks and the foundation are dealt with. The unload callback goes first so
// that no reset can rebuild a scene during shut-down.
void CleanupPhysicsSystem()
{
    GetGlobalCallbacks().previousScenesUnloaded.Unregister(&ResetPhysicsSceneAfterUnload);
    ReleasePhysXRaycast();
    RemovePhysicsHooks();
    if (gPhysics != nullptr)
    {
        ReleaseControllerManager();
        ReleasePhysicMaterials();
        if (gScene != nullptr)
            gScene->setSimulationEventCallback(nullptr);
        ReleasePhysicsScene();
        if (gCooking != nullptr)
            gCooking->release();
        gCooking = nullptr;
        // Extensions and the vehicle SDK depend on the physics object and are closed while it
        // still exists.
        PxCloseExtensions();
        PxCloseVehicleSDK();
        gPhysics->release();
        gPhysics = nullptr;
    }
    if (gFoundation != nullptr)
        gFoundation->release();
    gFoundation = nullptr;
}

// Returns the existing cloth scene if there is one, and null when PhysX is not up. It differs from
// the main scene in using PhysX's default filter shader and no scene flags, so it has no
// continuous collision detection.
PxScene* CreateClothScene(PhysicsManager& manager)
{
    if (gClothScene != nullptr || gPhysics == nullptr)
        return gClothScene;
    PxSceneDesc desc = BaseSceneDesc(gPhysics->getTolerancesScale());
    desc.gravity = PxVec3(0.0f, 0.0f, 0.0f);
    desc.filterShader = &PxDefaultSimulationFilterShader;
    desc.flags = 0;
    gClothScene = gPhysics->createScene(desc);
    if (gClothScene != nullptr)
    {
        // Gravity is taken from the manager at creation, replacing the zero of the description.
        const Vector3f& gravity = manager.GetGravity();
        gClothScene->setGravity(PxVec3(gravity.x, gravity.y, gravity.z));
    }
    return gClothScene;
}

void ReleaseClothScene()
{
    if (gClothScene == nullptr)
        return;
    gClothScene->fetchResults(false);
    gClothScene->release();
    gClothScene = nullptr;
}

PxFoundation* GetPxFoundation() { return gFoundation; }
PxPhysics* GetPxPhysics() { return gPhysics; }
PxCooking* GetPxCooking() { return gCooking; }
PxScene* GetPhysicsScene() { return gScene; }
PxScene* GetClothScene() { return gClothScene; }
PxControllerManager* GetControllerManager() { return gControllerManager; }
CompletionTask& GetMainStepTask() { return gMainStepTask; }
CompletionTask& GetClothStepTask() { return gClothStepTask; }

// The first material in PhysX's list serves as the default; the result is null when the list is
// empty or physics is not up.
PxMaterial* GetDefaultPxMaterial()
{
    PxMaterial* material = nullptr;
    if (gPhysics != nullptr)
        gPhysics->getMaterials(&material, 1);
    return material;
}
