#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// Lays plain structures out in one growing byte block, every pointer field written as an
// offset from the field's own position, so the whole block can be copied, moved or freed as
// one piece. The code that owns the structures walks them and calls, per structure: Push
// (when IsOpen), its scalars at Top(), TransferOffsetPtr per pointer field followed by the
// pointed-to data and ReduceCopy, then PopContext.
class BlobWriter
{
public:
    struct Context
    {
        uint64_t offset;    // of the region in the buffer
        uint64_t position;  // inside the region
        const void* source;
        uint64_t size;
    };

    // Where a pointer field went: its position, the start of its data and the buffer size before
    // the data. All three kNullRecordValue for a null pointer.
    struct OffsetPtrRecord
    {
        uint64_t fieldPosition;
        uint64_t dataStart;
        uint64_t sizeBefore;
    };
    static constexpr uint64_t kNullRecordValue = 0xfffff;
    static constexpr int32_t kRunningPlatform = -2;

    BlobWriter(dynamic_array<uint8_t>& output, uint32_t options, int32_t targetPlatform);

    void Push(uint64_t size, const void* source, uint64_t alignment);
    void PopContext();
    Context& Top() { return m_Contexts.back(); }
    bool HasContext() const { return !m_Contexts.empty(); }

    void WriteOffset(uint64_t position, int64_t value);
    void TransferOffsetPtr(bool hasData, OffsetPtrRecord* record, uint64_t alignment);
    void ReduceCopy(const OffsetPtrRecord& record, uint64_t alignment);

    // Copies a scalar to the top structure's position, in the blob's byte order, and advances.
    void WriteScalar(const void* value, size_t size);

    bool IsOpen() const { return m_Open; }
    bool HasWideOffsets() const { return m_WideOffsets; }
    uint32_t OffsetWidth() const { return m_WideOffsets ? 8u : 4u; }
    void SetReuseIdenticalData(bool reuse) { m_Reuse = reuse; }
    dynamic_array<uint8_t>& Output() { return *m_Output; }

    // Whether blobs for the platform hold 8-byte pointers.
    static bool TargetHas64BitPointers(int32_t targetPlatform);

private:
    uint32_t m_Options;
    uint64_t m_DriverWords[2] = {0, 0};  // left to the code that drives the writer
    dynamic_array<uint8_t>* m_Output;
    int32_t m_TargetPlatform;
    bool m_Open = true;
    bool m_Reuse = false;
    bool m_WideOffsets;
    bool m_Swap;
    std::deque<Context, FixedLabelStlAllocator<Context, kMemAnimation>> m_Contexts;
};

// Hooks of the size-only pass; they change nothing.
int ReturnZeroStub();
uint64_t ReturnArgumentStub(uint64_t value);
