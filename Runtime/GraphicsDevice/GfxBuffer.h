#pragma once

#include <cstdint>

enum GfxBufferKind : int32_t
{
    kGfxBufferVertex = 0,
    kGfxBufferIndex = 1,
};

// Two links of a circular, doubly linked list through a sentinel: the next element and the
// address of the link that points at this one.
struct GfxBufferLink
{
    GfxBufferLink* next = nullptr;
    GfxBufferLink** previousNext = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

// A GPU buffer made through the device and kept in the device's list of its kind.
class GfxBuffer : public GfxBufferLink
{
public:
    explicit GfxBuffer(GfxBufferKind kind) : m_Kind(kind) {}
    GfxBuffer(const GfxBuffer&) = delete;
    GfxBuffer& operator=(const GfxBuffer&) = delete;
    virtual ~GfxBuffer() = default;

    GfxBufferKind GetKind() const { return m_Kind; }
    int32_t GetUsage() const { return m_Usage; }
    int32_t GetStrideOrFormat() const { return m_StrideOrFormat; }
    uint32_t GetSize() const { return m_Size; }
    void SetLayout(int32_t usage, int32_t strideOrFormat, uint32_t size)
    {
        m_Usage = usage;
        m_StrideOrFormat = strideOrFormat;
        m_Size = size;
    }

private:
    GfxBufferKind m_Kind;
    int32_t m_Usage = 0;
    int32_t m_StrideOrFormat = 0;
    uint32_t m_Size = 0;
};

class VertexBuffer : public GfxBuffer
{
public:
    VertexBuffer() : GfxBuffer(kGfxBufferVertex) {}
};

class IndexBuffer : public GfxBuffer
{
public:
    IndexBuffer() : GfxBuffer(kGfxBufferIndex) {}
};
