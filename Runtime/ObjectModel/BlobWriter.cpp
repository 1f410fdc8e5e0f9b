/*
 * Builds a relocatable block by appending regions to one output array and writing pointer fields
 * as distances from themselves. Push reserves a zeroed region and makes it the top context,
 * scalars and offsets fill it in field order, and PopContext returns to the enclosing structure.
 * TransferOffsetPtr computes where the next Push will place its data, so both must be given the
 * same alignment with no growth of the output between them. ReduceCopy may then replace that data
 * with an earlier identical run.
 */
#include "Runtime/ObjectModel/BlobWriter.h"

#include <cstring>

#include "Runtime/ObjectModel/Serialize/TransferBase.h"

namespace
{
uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    // The alignment must be a power of two for the mask to work: 13 aligned to 8 gives 20 & ~7 =
    // 16. Zero and one leave the value as it is.
    return alignment <= 1 ? value : (value + alignment - 1) & ~(alignment - 1);
}

void StoreBytes(uint8_t* destination, const void* value, size_t size, bool swap)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(value);
    for (size_t i = 0; i < size; ++i)
        destination[i] = swap ? bytes[size - 1 - i] : bytes[i];
}
}  // namespace

int ReturnZeroStub()
{
    return 0;
}

uint64_t ReturnArgumentStub(uint64_t value)
{
    return value;
}

bool BlobWriter::TargetHas64BitPointers(int32_t targetPlatform)
{
    return targetPlatform == kRunningPlatform || targetPlatform == 19 || targetPlatform == 24 || targetPlatform == 25;
}

BlobWriter::BlobWriter(dynamic_array<uint8_t>& output, uint32_t options, int32_t targetPlatform)
    : m_Options(options),
      m_Output(&output),
      m_TargetPlatform(targetPlatform),
      m_WideOffsets(TargetHas64BitPointers(targetPlatform)),
      m_Swap((options & kTransferOptionSwapEndianess) != 0)
{
}

void BlobWriter::Push(uint64_t size, const void* source, uint64_t alignment)
{
    // With 13 bytes written, a 24-byte region aligned to 8 starts at 16 and the output grows to
    // 40.
    const uint64_t offset = ReturnArgumentStub(AlignUp(m_Output->size(), alignment));
    m_Contexts.push_back({offset, 0, source, size});
    m_Output->resize(size_t(offset + size));  // new bytes are zero
    // A structure embedded in this one then finds the writer closed and writes into this region
    // instead of pushing its own; TransferOffsetPtr opens it again for pointed-to data.
    m_Open = false;
}

void BlobWriter::PopContext()
{
    if (!m_Contexts.empty())
        m_Contexts.pop_back();
}

void BlobWriter::WriteOffset(uint64_t position, int64_t value)
{
    const uint32_t width = OffsetWidth();
    if (position + width > m_Output->size())
        return;
    uint8_t* destination = m_Output->data() + position;
    if (m_WideOffsets)
    {
        StoreBytes(destination, &value, 8, m_Swap);
        return;
    }
    // Keeps the low 32 bits only, so offsets for 4-byte targets must fit in an int32_t.
    const int32_t narrow = int32_t(value);
    StoreBytes(destination, &narrow, 4, m_Swap);
}

void BlobWriter::WriteScalar(const void* value, size_t size)
{
    if (m_Contexts.empty())
        return;
    Context& top = m_Contexts.back();
    const uint64_t position = top.offset + top.position;
    if (position + size <= m_Output->size())
        StoreBytes(m_Output->data() + position, value, size, m_Swap);
    // Advances even when the bytes did not fit and were dropped, so later fields keep their
    // places.
    top.position += size;
}

void BlobWriter::TransferOffsetPtr(bool hasData, OffsetPtrRecord* record, uint64_t alignment)
{
    m_Open = hasData;
    if (m_Contexts.empty())
        return;
    Context& top = m_Contexts.back();
    const uint64_t fieldPosition = top.offset + top.position;
    const uint64_t sizeBefore = m_Output->size();
    const uint64_t dataStart = ReturnArgumentStub(AlignUp(sizeBefore, alignment));
    // A field at 8 with 20 bytes written and alignment 8 has its data at 24 and stores 16. Null
    // stores 0.
    WriteOffset(fieldPosition, hasData ? int64_t(dataStart - fieldPosition) : 0);
    if (record != nullptr)
    {
        if (hasData)
            *record = {fieldPosition, dataStart, sizeBefore};
        else
            *record = {kNullRecordValue, kNullRecordValue, kNullRecordValue};
    }
    top.position += OffsetWidth();
}

// Must run while the record's data is still the last thing in the buffer, because its length is
// taken as everything from dataStart to the end.
void BlobWriter::ReduceCopy(const OffsetPtrRecord& record, uint64_t alignment)
{
    if (!m_Reuse || record.dataStart == kNullRecordValue || record.dataStart == 0)
        return;
    const uint64_t size = m_Output->size();
    if (record.dataStart > size)
        return;
    const uint64_t length = size - record.dataStart;
    const uint8_t* bytes = m_Output->data();
    // An alignment of zero would otherwise keep the search from advancing.
    const uint64_t step = alignment == 0 ? 1 : alignment;
    for (uint64_t candidate = 0; candidate < record.dataStart; candidate += step)
    {
        if (std::memcmp(bytes + candidate, bytes + record.dataStart, size_t(length)) != 0)
            continue;
        // The distance is signed and may point backwards: a field at 40 whose match is at 16
        // stores -24.
        WriteOffset(record.fieldPosition, int64_t(candidate) - int64_t(record.fieldPosition));
        // Cuts back to the size before alignment, so the padding goes along with the duplicate.
        m_Output->resize(size_t(record.sizeBefore));
        return;
    }
}
