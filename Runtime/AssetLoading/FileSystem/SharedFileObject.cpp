#include "Runtime/AssetLoading/FileSystem/SharedFileObject.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

void SharedFileObject::Release(MemoryLabel label)
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    this->~SharedFileObject();
    FreeLabeled(this, label);
}
