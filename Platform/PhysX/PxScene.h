/*
 * Declares the scene and the description it is made from. The scene copies the description and
 * then uses that copy as the store for its settings, so getters read it and setters change it.
 * simulate and fetchResults form a pair that brackets a step, with actors added and removed
 * between steps, and raycast and overlap search the same Bullet world that the step moves. The
 * scene owns that world and its two step tasks, but only points to actors, dispatcher and
 * callbacks.
 */
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "Platform/PhysX/PxFiltering.h"
#include "Platform/PhysX/PxQuery.h"
#include "Platform/PhysX/PxTask.h"

namespace physx
{
class PxActor;
class PxRigidActor;
class PxGeometry;
class PxShape;
class PxSimulationEventCallback;
class BulletSceneWorld;
class PxSceneStepTask;

struct PxTolerancesScale
{
    PxReal length = 1.0f;
    PxReal mass = 1000.0f;
    PxReal speed = 10.0f;
};

struct PxSceneFlag
{
    enum Enum : PxU32
    {
        eENABLE_ACTIVETRANSFORMS = 1 << 1,
        eENABLE_CCD = 1 << 2,
        eDISABLE_CCD_RESWEEP = 1 << 3,
        eADAPTIVE_FORCE = 1 << 4,
    };
};

struct PxSceneLimits
{
    PxU32 maxNbActors = 0, maxNbBodies = 0, maxNbStaticShapes = 0, maxNbDynamicShapes = 0;
    PxU32 maxNbAggregates = 0, maxNbConstraints = 0, maxNbRegions = 0, maxNbObjectsPerRegion = 0;
};

// The scene description as the kit takes it; the values Bullet has no use for are kept and
// read back.
class PxSceneDesc
{
public:
    // The thresholds follow the caller's units. The default scale gives a bounce threshold of 0.2
    // * 10 = 2, and 0.04, 0.025 and 0.01 for the three lengths.
    explicit PxSceneDesc(const PxTolerancesScale& scale) : bounceThresholdVelocity(0.2f * scale.speed),
        frictionOffsetThreshold(0.04f * scale.length), contactCorrelationDistance(0.025f * scale.length),
        meshContactMargin(0.01f * scale.length) {}

    PxVec3 gravity;
    PxSimulationEventCallback* simulationEventCallback = nullptr;
    void* contactModifyCallback = nullptr;
    void* ccdContactModifyCallback = nullptr;
    const void* filterShaderData = nullptr;
    PxU32 filterShaderDataSize = 0;
    PxSimulationFilterShader filterShader = nullptr;
    void* filterCallback = nullptr;
    PxU32 broadPhaseType = 0;
    void* broadPhaseCallback = nullptr;
    PxSceneLimits limits;
    PxU32 frictionType = 0;
    PxReal bounceThresholdVelocity;
    PxReal frictionOffsetThreshold;
    PxReal contactCorrelationDistance;
    PxReal meshContactMargin;
    PxU32 flags = 0;
    // Borrowed: it must outlive the scene, whose task manager is built on it.
    PxCpuDispatcher* cpuDispatcher = nullptr;
    void* gpuDispatcher = nullptr;
    void* spuDispatcher = nullptr;
    PxU32 staticStructure = 1;
    PxU32 dynamicStructure = 1;
    PxU32 dynamicTreeRebuildRateHint = 100;
    void* userData = nullptr;
    PxU32 solverBatchSize = 128;
    PxU32 nbContactDataBlocks = 0;
    PxU32 maxNbContactDataBlocks = 1 << 16;
    PxU32 contactReportStreamBufferSize = 8192;
    PxU32 ccdMaxPasses = 1;
    PxReal wakeCounterResetValue = 0.4f;

    // False for a fresh description: the filter shader and the dispatcher both start null and have
    // to be set by the caller.
    bool isValid() const { return filterShader != nullptr && cpuDispatcher != nullptr; }
};

class PxScene
{
public:
    explicit PxScene(const PxSceneDesc& desc);
    ~PxScene();
    void release();

    const PxSceneDesc& getSceneDesc() const { return m_Desc; }
    PxU32 getFlags() const { return m_Desc.flags; }
    // Updates both the stored description and Bullet, so getGravity and the world agree.
    void setGravity(const PxVec3& gravity);
    PxVec3 getGravity() const { return m_Desc.gravity; }
    void setBounceThresholdVelocity(PxReal velocity) { m_Desc.bounceThresholdVelocity = velocity; }
    PxReal getBounceThresholdVelocity() const { return m_Desc.bounceThresholdVelocity; }
    void setSimulationEventCallback(PxSimulationEventCallback* callback) { m_Desc.simulationEventCallback = callback; }
    PxSimulationEventCallback* getSimulationEventCallback() const { return m_Desc.simulationEventCallback; }
    PxTaskManager* getTaskManager() { return &m_TaskManager; }
    PxCpuDispatcher* getCpuDispatcher() const { return m_Desc.cpuDispatcher; }

    void addActor(PxActor& actor);
    void removeActor(PxActor& actor, bool wakeOnLostTouch = true);
    // typeSelection is a mask of PxActorTypeSelection bits; an actor counts if its own bit is in
    // the mask.
    PxU32 getNbActors(PxU32 typeSelection) const;
    PxU32 getActors(PxU32 typeSelection, PxActor** buffer, PxU32 bufferSize, PxU32 startIndex = 0) const;

    // Runs the step as tasks on the dispatcher; the completion task loses a reference when
    // they are done. False while a step is running.
    bool simulate(PxReal elapsedTime, PxBaseTask* completionTask = nullptr, void* scratch = nullptr,
                  PxU32 scratchSize = 0, bool controlSimulation = true);
    // Delivers the step's events to the callback; with block false, false while the step runs.
    bool fetchResults(bool block = false, PxU32* errorState = nullptr);
    // Unlike fetchResults it leaves the step outstanding: it delivers nothing and does not make
    // room for another simulate.
    bool checkResults(bool block = false);

    // unitDir is expected to have length 1, as the broad phase measures distance in multiples of
    // it.
    bool raycast(const PxVec3& origin, const PxVec3& unitDir, PxReal distance, PxRaycastCallback& hitCall,
                 PxHitFlags hitFlags = PxHitFlag::eDEFAULT, const PxQueryFilterData& filterData = PxQueryFilterData(),
                 PxQueryFilterCallback* filterCall = nullptr) const;
    bool overlap(const PxGeometry& geometry, const PxTransform& pose, PxOverlapCallback& hitCall,
                 const PxQueryFilterData& filterData = PxQueryFilterData(),
                 PxQueryFilterCallback* filterCall = nullptr) const;

    // Stand-in internals.
    BulletSceneWorld& world() const { return *m_World; }
    // Shapes that leave report their lost pairs with the deleted flags at the next fetch.
    void shapeRemoved(PxShape& shape);
    void actorShapesChanged(PxRigidActor& actor);
    // Run by the two step tasks, this one first; the list of actors must not change until both
    // have finished.
    void runStep();
    void runReports();

private:
    PxSceneDesc m_Desc;
    PxTaskManager m_TaskManager;
    std::unique_ptr<BulletSceneWorld> m_World;
    std::unique_ptr<PxSceneStepTask> m_StepTask;
    std::unique_ptr<PxSceneStepTask> m_ReportTask;
    // Borrowed pointers in the order of addition, which is the order getActors pages through.
    std::vector<PxActor*> m_Actors;
    // True from simulate until fetchResults succeeds, so it outlasts the work itself.
    std::atomic<bool> m_Running{false};
    // True from the end of runReports until the next simulate; m_Running tells whether a result is
    // still to be fetched.
    std::atomic<bool> m_StepDone{false};
    // Written before the tasks start and read by runStep on a worker.
    PxReal m_ElapsedTime = 0.0f;
};
}  // namespace physx
