#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"

class GfxDevice;
class IndexBuffer;
class VertexBuffer;

// The 88-byte vertex of immediate mode.
struct ImmediateModeVertex
{
    float position[3];
    float normal[3];
    float color[4];
    float texCoords[4][3];
};
static_assert(sizeof(ImmediateModeVertex) == 88, "immediate vertices are 88 bytes");

// A device's immediate mode: vertices are written one at a time straight into mapped or
// dynamic buffer memory in batches of 768 and drawn with the device's own buffer operations.
class ImmediateModeData
{
public:
    static constexpr uint32_t kBatchVertices = 768;
    static constexpr uint32_t kQuadIndexCount = kBatchVertices / 4 * 6;

    explicit ImmediateModeData(GfxDevice& device);
    ~ImmediateModeData();
    ImmediateModeData(const ImmediateModeData&) = delete;
    ImmediateModeData& operator=(const ImmediateModeData&) = delete;

    void Begin(int32_t primitiveType, const VertexInputBindings* bindings);
    void Vertex(float x, float y, float z);
    void Normal(float x, float y, float z);
    void Color(float r, float g, float b, float a);
    void TexCoordAll(float x, float y, float z);
    void TexCoord(uint32_t unit, float x, float y, float z);
    void End();
    void ResetCurrentVertex();
    void Shape(int32_t shape, float x, float y, float z, float size);

    bool IsOpen() const { return m_Write != nullptr; }
    bool UsesDynamicPath() const { return m_DynamicPath; }
    const ImmediateModeVertex& GetCurrentVertex() const { return m_Current; }

private:
    void OpenBatch();
    void Flush();
    void DrawOwnBuffer(uint32_t primitives);
    IndexBuffer* GetQuadIndexBuffer();
    void Cube(float x, float y, float z, float size);
    void Sphere(float x, float y, float z, float size);

    GfxDevice& m_Device;
    VertexInputBindings m_ActiveBindings;
    VertexInputBindings m_DefaultBindings;
    VertexBuffer* m_VertexBuffer = nullptr;
    IndexBuffer* m_QuadIndexBuffer = nullptr;
    uint8_t* m_Write = nullptr;
    DynamicVBOChunkHandle m_Chunk;
    ImmediateModeVertex m_Current;
    ImmediateModeVertex m_Previous;
    int32_t m_PrimitiveType = 0;
    uint32_t m_Count = 0;
    bool m_DynamicPath = false;
};

// The channel layout of the immediate vertex restricted to `channelMask`.
VertexChannelLayout ImmediateVertexLayout(uint32_t channelMask);
