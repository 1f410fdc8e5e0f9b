#pragma once

#include <cstdint>

// Maps one instance ID during a RemapTransfer; metaFlags are the flags in force for the
// reference (those the field and its enclosing fields were given).
class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() = default;
    virtual int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) = 0;
};
