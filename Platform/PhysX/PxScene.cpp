/*
 * Runs a scene: keeps its list of actors in step with the Bullet world and drives a simulation
 * step through two chained tasks. simulate starts the step task, which applies kinematic targets
 * and steps Bullet; the report task follows, collects the events, clears the targets and marks the
 * step done. fetchResults then waits or polls for that mark and delivers the events on its
 * caller's thread. Two atomic flags carry this state between the worker and the caller.
 */
#include "Platform/PhysX/PxScene.h"

#include <algorithm>
#include <thread>

#include "Platform/PhysX/BulletSceneWorld.h"
#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxShape.h"

namespace physx
{
namespace
{
PxU32 SelectionBit(const PxActor& actor)
{
    switch (actor.getType())
    {
        case PxActorType::eRIGID_STATIC: return PxActorTypeSelection::eRIGID_STATIC;
        case PxActorType::eRIGID_DYNAMIC: return PxActorTypeSelection::eRIGID_DYNAMIC;
        // Types that are not rigid all fall under the cloth bit.
        default: return PxActorTypeSelection::eCLOTH;
    }
}

bool IsRigid(const PxActor& actor)
{
    return actor.getType() == PxActorType::eRIGID_STATIC || actor.getType() == PxActorType::eRIGID_DYNAMIC;
}
}  // namespace

// The two tasks of one step: Bullet's step, then the reports it produced. The second hands
// over to the caller's completion task.
class PxSceneStepTask : public PxLightCpuTask
{
public:
    PxSceneStepTask(PxScene& scene, bool reports) : m_Scene(scene), m_Reports(reports) {}
    void run() override
    {
        if (m_Reports)
            m_Scene.runReports();
        else
            m_Scene.runStep();
    }
    const char* getName() const override { return m_Reports ? "BulletSceneReports" : "BulletSceneStep"; }

private:
    PxScene& m_Scene;
    bool m_Reports;
};

PxScene::PxScene(const PxSceneDesc& desc)
    : m_Desc(desc), m_TaskManager(desc.cpuDispatcher), m_World(std::make_unique<BulletSceneWorld>(*this, desc)),
      m_StepTask(std::make_unique<PxSceneStepTask>(*this, false)),
      m_ReportTask(std::make_unique<PxSceneStepTask>(*this, true))
{
}

PxScene::~PxScene()
{
    // A running step uses the actors and the world, so it must end first; its events are still
    // delivered.
    fetchResults(true);
    for (PxActor* actor : m_Actors)
    {
        if (IsRigid(*actor))
            m_World->removeBody(static_cast<PxRigidActor&>(*actor));
        // Actors are not deleted here: they are only detached, and can then join another scene.
        actor->setSceneInternal(nullptr);
    }
}

void PxScene::release()
{
    PxDelete(this);
}

void PxScene::setGravity(const PxVec3& gravity)
{
    m_Desc.gravity = gravity;
    m_World->dynamics().setGravity(ToBullet(gravity));
}

void PxScene::addActor(PxActor& actor)
{
    // An actor already in a scene, this one included, is left alone, so m_Actors holds no
    // duplicates.
    if (actor.getScene() != nullptr)
        return;
    actor.setSceneInternal(this);
    m_Actors.push_back(&actor);
    if (IsRigid(actor))
        m_World->addBody(static_cast<PxRigidActor&>(actor));
}

void PxScene::removeActor(PxActor& actor, bool)
{
    auto found = std::find(m_Actors.begin(), m_Actors.end(), &actor);
    if (found == m_Actors.end())
        return;
    if (IsRigid(actor))
        m_World->removeBody(static_cast<PxRigidActor&>(actor));
    m_Actors.erase(found);
    actor.setSceneInternal(nullptr);
}

PxU32 PxScene::getNbActors(PxU32 typeSelection) const
{
    PxU32 count = 0;
    for (const PxActor* actor : m_Actors)
        if ((SelectionBit(*actor) & typeSelection) != 0)
            ++count;
    return count;
}

PxU32 PxScene::getActors(PxU32 typeSelection, PxActor** buffer, PxU32 bufferSize, PxU32 startIndex) const
{
    PxU32 index = 0;
    PxU32 written = 0;
    for (PxActor* actor : m_Actors)
    {
        if ((SelectionBit(*actor) & typeSelection) == 0)
            continue;
        // startIndex counts matching actors, not list positions. For a static and two dynamic
        // actors with only dynamics selected, startIndex 1 yields the third actor.
        if (index++ >= startIndex && written < bufferSize)
            buffer[written++] = actor;
    }
    return written;
}

void PxScene::shapeRemoved(PxShape& shape)
{
    m_World->shapeRemoved(shape);
}

void PxScene::actorShapesChanged(PxRigidActor& actor)
{
    m_World->refreshBody(actor);
}

bool PxScene::simulate(PxReal elapsedTime, PxBaseTask* completionTask, void*, PxU32, bool)
{
    // Still refused after the step has finished, until fetchResults clears m_Running.
    if (m_Running.load())
        return false;
    m_Running.store(true);
    m_StepDone.store(false);
    m_ElapsedTime = elapsedTime;
    // The chain is linked from its end: the report task must be ready before the step task takes
    // it as its continuation. The step task's reference is dropped last, after the elapsed time
    // and both links are in place, as that is what lets the work begin.
    m_ReportTask->setContinuation(m_TaskManager, completionTask);
    m_StepTask->setContinuation(m_TaskManager, m_ReportTask.get());
    m_ReportTask->removeReference();
    m_StepTask->removeReference();
    return true;
}

void PxScene::runStep()
{
    // Kinematic targets have to be in place before Bullet steps; runReports clears them
    // afterwards, so a target lasts for one step.
    for (PxActor* actor : m_Actors)
        if (actor->getType() == PxActorType::eRIGID_DYNAMIC)
            static_cast<PxRigidDynamic*>(actor)->applyKinematicTarget();
    m_World->step(m_ElapsedTime);
}

void PxScene::runReports()
{
    m_World->collectEvents();
    for (PxActor* actor : m_Actors)
        if (actor->getType() == PxActorType::eRIGID_DYNAMIC)
            static_cast<PxRigidDynamic*>(actor)->clearKinematicTarget();
    // Set last: once it is true, fetchResults may use the collected events on another thread.
    m_StepDone.store(true);
}

bool PxScene::checkResults(bool block)
{
    // With no step outstanding the answer is false even when block is true, so this does not wait
    // for a step that was not started.
    if (!m_Running.load())
        return false;
    while (block && !m_StepDone.load())
        std::this_thread::yield();
    return m_StepDone.load();
}

bool PxScene::fetchResults(bool block, PxU32* errorState)
{
    if (errorState != nullptr)
        *errorState = 0;
    if (!checkResults(block))
        return false;
    // Cleared before delivery, so a callback that calls fetchResults gets false and does not
    // deliver twice.
    m_Running.store(false);
    m_World->deliverEvents(m_Desc.simulationEventCallback);
    return true;
}
}  // namespace physx
