#pragma once

#include <cstdint>

#include "Platform/PhysX/PxStreams.h"

// A byte stream the kit writes cooked meshes into and reads them from. With null data it owns a
// growing buffer (label "File"); with data it reads those bytes without owning them. Reads stop
// at the bytes written (over given bytes: all of them), so a read never returns bytes that were
// never written.
class MemoryStream : public physx::PxOutputStream, public physx::PxInputStream
{
public:
    MemoryStream(const void* data, uint32_t size);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    physx::PxU32 write(const void* source, physx::PxU32 count) override;
    physx::PxU32 read(void* destination, physx::PxU32 count) override;

    const uint8_t* GetData() const { return m_Data; }
    uint32_t GetLength() const { return m_Length; }
    uint32_t GetCapacity() const { return m_Capacity; }
    bool OwnsBuffer() const { return m_Owns; }

private:
    bool m_Owns;
    uint32_t m_ReadPosition = 0;
    uint32_t m_Length = 0;
    uint32_t m_Capacity;
    uint8_t* m_Data;
};
