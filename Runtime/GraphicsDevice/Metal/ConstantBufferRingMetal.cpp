/*
 * Hands out space for shader constants, one block per draw, from a ring of buffers. StartFrame
 * moves to the next buffer; BeginLayout and Reserve then lay out a block, FitCheck finds it room,
 * StageData gives the write addresses and AfterDraw moves on to the next block. These steps share
 * the block's start and size, so their order matters.
 */
#include "Runtime/GraphicsDevice/Metal/ConstantBufferRingMetal.h"

#include <cstdio>
#include <cstring>

#include "Platform/Metal/MetalStandIn.h"

namespace
{
// Rounds up to a multiple of 256: 1 gives 256, 256 stays and 257 gives 512.
int32_t PadTo256(int32_t size) { return (size + 255) & ~255; }
}  // namespace

void ConstantBufferRingMetal::EnsureBuffer(int32_t frame, int32_t completedFrame)
{
    // A buffer taken earlier in the running frame also counts as in use, so a ring slot that fills
    // up mid-frame gets a new buffer without moving to the next slot.
    if (m_Buffers[m_Index] == nullptr || completedFrame < m_TakenInFrame[m_Index])
    {
        std::shared_ptr<MTLBuffer> buffer = m_Device != nullptr ? m_Device->NewBufferWithLength(kBufferSize) : nullptr;
        if (buffer != nullptr)
        {
            char label[32];
            snprintf(label, sizeof(label), "ConstBuffer_%i", frame);
            buffer->label = label;
            m_Buffers[m_Index] = std::move(buffer);
        }
    }
    // Without a new buffer the old one is written over rather than written past.
    if (m_Buffers[m_Index] == nullptr)
    {
        m_Contents = nullptr;
        m_BlockStart = 0;
        return;
    }
    m_TakenInFrame[m_Index] = frame;
    m_Contents = static_cast<uint8_t*>(m_Buffers[m_Index]->Contents());
    m_BlockStart = 0;
}

void ConstantBufferRingMetal::StartFrame(int32_t frame, int32_t completedFrame)
{
    m_Index = (m_Index + 1) % kBufferCount;
    EnsureBuffer(frame, completedFrame);
    m_BlockSize = 0;
    std::memset(m_StageOffsets, 0, sizeof(m_StageOffsets));
    std::memset(m_StageSizes, 0, sizeof(m_StageSizes));
}

void ConstantBufferRingMetal::BeginLayout()
{
    // Steps over the current block so that the new layout leaves its constants intact. Right after
    // StartFrame the size is 0 and nothing is skipped.
    m_BlockStart += m_BlockSize;
    m_BlockSize = 0;
    std::memset(m_StageOffsets, 0, sizeof(m_StageOffsets));
    std::memset(m_StageSizes, 0, sizeof(m_StageSizes));
}

void ConstantBufferRingMetal::Reserve(int32_t stage, int32_t size)
{
    if (stage < 0 || stage >= kStageCount || size < 0)
        return;
    // Stages are packed in call order. Reserving 100 and then 300 bytes gives offsets 0 and 256
    // and a block of 768, while the stage sizes stay the unpadded 100 and 300.
    m_StageOffsets[stage] = m_BlockSize;
    m_StageSizes[stage] = size;
    m_BlockSize = PadTo256(m_BlockSize + size);
}

bool ConstantBufferRingMetal::FitCheck(int32_t frame, int32_t completedFrame)
{
    m_BlockSize = PadTo256(m_BlockSize);
    if (m_BlockSize > kBufferSize)
        return false;
    // Must come before the constants are written: a change of buffer carries nothing over, and
    // StageData pointers fetched earlier would still point into the old one.
    if (m_BlockStart + m_BlockSize > kBufferSize)
        EnsureBuffer(frame, completedFrame);
    return m_Contents != nullptr;
}

void ConstantBufferRingMetal::AfterDraw(int32_t frame, int32_t completedFrame)
{
    if (m_BlockSize <= 0 || m_Contents == nullptr)
        return;
    // The old buffer stays alive through the copy even when a new one replaces it.
    std::shared_ptr<MTLBuffer> previous = m_Buffers[m_Index];
    const uint8_t* block = m_Contents + m_BlockStart;
    m_BlockStart += m_BlockSize;
    // A block of 512 at 523776 ends exactly at 524288, so the next one starts at 0, in a new
    // buffer if one can be had.
    if (m_BlockStart + m_BlockSize > kBufferSize)
        EnsureBuffer(frame, completedFrame);
    // When the same buffer is kept, source and destination can overlap, hence memmove; they are
    // equal if the block already began at 0.
    if (m_Contents != nullptr && m_Contents + m_BlockStart != block)
        std::memmove(m_Contents + m_BlockStart, block, static_cast<size_t>(m_BlockSize));
}

uint8_t* ConstantBufferRingMetal::StageData(int32_t stage) const
{
    return m_Contents != nullptr ? m_Contents + m_BlockStart + StageOffset(stage) : nullptr;
}
