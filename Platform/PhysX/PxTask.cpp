/*
 * Submits a task once its last reference goes, or runs and releases it here without a dispatcher.
 */
#include "Platform/PhysX/PxTask.h"

namespace physx
{
void PxTaskManager::decrReference(std::atomic<PxI32>& count, PxBaseTask& task)
{
    // fetch_sub returns the count before the subtraction, so 1 means the last reference has just
    // gone.
    if (count.fetch_sub(1) != 1)
        return;
    if (m_Dispatcher != nullptr)
    {
        m_Dispatcher->submitTask(task);
        return;
    }
    task.run();
    task.release();
}
}  // namespace physx
