#pragma once

#include <cstdint>

class ApiLayerGLES;

// Memory barriers between shader writes and later reads. A resource written by a shader
// carries a stamp (the counter plus 1 at the write); a read of some kind needs a barrier of
// that kind only when the last such barrier is older than the stamp. Reads inside the
// pipeline queue their bits and one glMemoryBarrier issues them before the next draw or
// dispatch; reads outside it (resolves, uploads, read-backs) issue theirs at once.
class MemoryBarriersGLES
{
public:
    enum Type : int32_t
    {
        kVertexAttribArray = 0,
        kElementArray,
        kUniform,
        kTextureFetch,
        kShaderImageAccess,
        kCommand,
        kPixelBuffer,
        kTextureUpdate,
        kBufferUpdate,
        kFramebuffer,
        kTransformFeedback,
        kAtomicCounter,
        kShaderStorage,
        kTypeCount
    };
    static constexpr uint32_t kDrawMask = 0x3C6F;
    static constexpr uint32_t kDispatchMask = 0x382C;
    static constexpr uint32_t kMaskAfterFlush = 0x3C2F;

    static uint32_t Bit(Type type);

    // The stamp of a resource written now.
    int64_t WriteStamp() const { return m_Counter + 1; }
    int64_t Counter() const { return m_Counter; }
    void IssueNow(ApiLayerGLES& api, int64_t stamp, Type type);
    void Defer(int64_t stamp, Type type);
    void SetFlushMask(uint32_t mask) { m_Mask = mask; }
    void Flush(ApiLayerGLES& api);
    uint32_t PendingBits() const { return m_Pending; }
    uint32_t FlushMask() const { return m_Mask; }
    int64_t BarrierTime(Type type) const { return m_Times[type]; }

private:
    int64_t m_Counter = 0;
    int64_t m_Times[kTypeCount] = {};
    uint32_t m_Pending = 0;
    uint32_t m_Mask = kMaskAfterFlush;
};
