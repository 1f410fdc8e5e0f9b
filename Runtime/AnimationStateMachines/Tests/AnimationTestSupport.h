#pragma once

#include <cstdint>
#include <initializer_list>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

// A blob allocator that lives as long as the test and fills arrays from lists.
struct TestBlob
{
    kinetra::memory::ChainedAllocator allocator{4096};

    template <class T>
    void Fill(kinetra::BlobArray<T>& array, std::initializer_list<T> values)
    {
        kinetra::ResizeBlobArray(array, allocator, uint32_t(values.size()));
        uint32_t i = 0;
        for (const T& value : values)
            array[i++] = value;
    }
    template <class T>
    void Fill(uint32_t& count, kinetra::OffsetPtr<T>& data, std::initializer_list<T> values)
    {
        T* elements = kinetra::NewZeroedBlobArray<T>(allocator, uint32_t(values.size()));
        data.Set(elements);
        count = uint32_t(values.size());
        uint32_t i = 0;
        for (const T& value : values)
            elements[i++] = value;
    }
    template <class T>
    T* New()
    {
        return kinetra::NewBlobRecord<T>(allocator);
    }
    // A parameter table from {id, type} pairs; indices count per section.
    kinetra::animation::ValueArrayConstant* Parameters(std::initializer_list<std::pair<uint32_t, uint32_t>> entries);
};
