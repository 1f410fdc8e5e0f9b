#pragma once

#include "Platform/PhysX/PxMath.h"

namespace physx
{
class PxOutputStream
{
public:
    virtual ~PxOutputStream() = default;
    virtual PxU32 write(const void* source, PxU32 count) = 0;
};

class PxInputStream
{
public:
    virtual ~PxInputStream() = default;
    // Answers the number of bytes read, fewer at the end of the data.
    virtual PxU32 read(void* destination, PxU32 count) = 0;
};
}  // namespace physx
