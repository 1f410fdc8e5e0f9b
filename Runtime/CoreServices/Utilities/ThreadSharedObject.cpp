#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

void ThreadSharedObject::Release(MemoryLabel label)
{
    // Acquire-release, so the thread that destroys sees every write of the other holders.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        void* memory = dynamic_cast<void*>(this);  // the start of the most derived object
        this->~ThreadSharedObject();
        FreeLabeled(memory, label);
    }
}
