#pragma once

// The process-wide 3D physics kit objects and the adapters the kit calls back into. They are
// built by the PhysicsManager class's initialisation and released by its clean-up; without
// them (creation failed) every physics entry point does nothing.

#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxTask.h"

namespace physx
{
class PxPhysics;
class PxCooking;
class PxScene;
class PxMaterial;
class PxControllerManager;
}  // namespace physx

class PhysicsManager;
class PhysicMaterial;

// Kit allocations in 16-byte aligned blocks under the "Physics" label.
class NovodexAllocator : public physx::PxAllocatorCallback
{
public:
    void* allocate(size_t size, const char* typeName, const char* filename, int line) override;
    void deallocate(void* pointer) override;
};

// Kit messages: debug info as plain logs, debug and performance warnings dropped, the rest as
// errors with the kit's file and line.
class ErrorStream : public physx::PxErrorCallback
{
public:
    void reportError(physx::PxErrorCode::Enum code, const char* message, const char* file, int line) override;
};

// Each kit task becomes one engine job that nobody waits for.
class PhysxJobDispatcher : public physx::PxCpuDispatcher
{
public:
    void submitTask(physx::PxBaseTask& task) override;
    physx::PxU32 getWorkerCount() const override;
};

// Marks a step done; the main thread polls the flag while it helps with the jobs.
class CompletionTask : public physx::PxLightCpuTask
{
public:
    void run() override { done = 1; }
    const char* getName() const override { return "Completion Task"; }
    void Prepare(physx::PxScene& scene);

    physx::PxScene* scene = nullptr;
    volatile unsigned char done = 0;
};

void InitPhysicsSystem();
void CleanupPhysicsSystem();
void CreatePhysicsScene(bool adaptiveForce);
void ReleasePhysicsScene();
void ResetPhysicsSceneAfterUnload();

physx::PxFoundation* GetPxFoundation();
physx::PxPhysics* GetPxPhysics();
physx::PxCooking* GetPxCooking();
physx::PxScene* GetPhysicsScene();
physx::PxScene* GetClothScene();
physx::PxScene* CreateClothScene(PhysicsManager& manager);
void ReleaseClothScene();
physx::PxControllerManager* GetControllerManager();
physx::PxMaterial* GetDefaultPxMaterial();
// Steps the scene by dt with the task, the main thread running engine jobs until it is done.
void StepSceneAndWait(physx::PxScene& scene, float dt, CompletionTask& task);
CompletionTask& GetMainStepTask();
CompletionTask& GetClothStepTask();
