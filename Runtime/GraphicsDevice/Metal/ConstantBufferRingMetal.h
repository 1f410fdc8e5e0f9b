#pragma once

#include <cstdint>
#include <memory>

class MTLBuffer;
class MTLDevice;

// Each draw's shader constants, placed back to back in four large shared buffers, one taken per
// frame. A buffer the GPU may still read is replaced rather than waited for; after a draw its
// block is copied forward so the next draw rewrites only what changed.
class ConstantBufferRingMetal
{
public:
    static constexpr int32_t kBufferSize = 524288;
    static constexpr int32_t kBufferCount = 4;
    static constexpr int32_t kStageCount = 6;

    // The frame numbers come from the device: the one running and the last one completed.
    void SetDevice(MTLDevice* device) { m_Device = device; }
    void StartFrame(int32_t frame, int32_t completedFrame);
    void BeginLayout();
    void Reserve(int32_t stage, int32_t size);
    // False when the block cannot be placed (larger than a buffer, or no buffer): the draw is
    // skipped.
    bool FitCheck(int32_t frame, int32_t completedFrame);
    void AfterDraw(int32_t frame, int32_t completedFrame);

    int32_t BlockStart() const { return m_BlockStart; }
    int32_t BlockSize() const { return m_BlockSize; }
    int32_t StageOffset(int32_t stage) const { return stage >= 0 && stage < kStageCount ? m_StageOffsets[stage] : 0; }
    // Bytes reserved for the stage in the current block: what its constant writes must stay in.
    int32_t StageSize(int32_t stage) const { return stage >= 0 && stage < kStageCount ? m_StageSizes[stage] : 0; }
    MTLBuffer* Buffer() const { return m_Buffers[m_Index].get(); }
    // Where the stage's constants of the current draw go; null without a buffer.
    uint8_t* StageData(int32_t stage) const;

private:
    void EnsureBuffer(int32_t frame, int32_t completedFrame);

    MTLDevice* m_Device = nullptr;
    std::shared_ptr<MTLBuffer> m_Buffers[kBufferCount];
    int32_t m_TakenInFrame[kBufferCount] = {};
    int32_t m_Index = 0;
    uint8_t* m_Contents = nullptr;
    int32_t m_BlockStart = 0;
    int32_t m_BlockSize = 0;
    int32_t m_StageOffsets[kStageCount] = {};
    int32_t m_StageSizes[kStageCount] = {};
};
