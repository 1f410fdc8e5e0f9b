/*
 * Turns single vertices into batches of up to 768 and draws each batch when it fills up or when
 * the caller ends. Begin picks the bindings and opens a batch, the attribute setters change one
 * current vertex, and Vertex copies that vertex whole into the batch. The memory comes from a
 * chunk of the device's dynamic buffer or from a vertex buffer owned here, and Flush closes it and
 * issues the draw. A non-null m_Write is the only sign of an open batch, so calls outside one, or
 * after memory could not be had, write and draw nothing. The cube and sphere shapes go through the
 * same calls.
 */
#include "Runtime/GraphicsDevice/ImmediateModeData.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr uint32_t kVertexBytes = sizeof(ImmediateModeVertex);
// 768 vertices of 88 bytes make 67584 bytes.
constexpr uint32_t kBufferBytes = ImmediateModeData::kBatchVertices * kVertexBytes;
constexpr uint32_t kLayoutChannelMask = 0x7F;
// Logged as a limit error without a stack trace.
constexpr LogMode kUnknownShapeLogMode = 32785;

struct ChannelPlacement
{
    uint8_t offset;
    uint8_t dimension;
};
// Indexed by vertex channel: position, normal, color, then four texture coordinates. The offsets
// are running sums of ImmediateModeVertex's members (color starts at 24 and takes 16 bytes, so the
// first texture coordinate is at 40) and must change with that struct.
constexpr ChannelPlacement kImmediateChannels[7] = {{0, 3}, {12, 3}, {24, 4}, {40, 3}, {52, 3}, {64, 3}, {76, 3}};

void SetVector3(float* target, float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

// The dodecahedron's top face and upper ring, with its circumradius as unit; the other ten
// vertices are their negatives.
constexpr float kTopFace[5][3] = {
    {0.607f, 0.0f, 0.795f}, {0.188f, 0.577f, 0.795f}, {-0.491f, 0.357f, 0.795f},
    {-0.491f, -0.357f, 0.795f}, {0.188f, -0.577f, 0.795f}};
constexpr float kUpperRing[5][3] = {
    {0.982f, 0.0f, 0.188f}, {0.304f, 0.934f, 0.188f}, {-0.795f, 0.577f, 0.188f},
    {-0.795f, -0.577f, 0.188f}, {0.304f, -0.934f, 0.188f}};
// Scales the unit-circumradius tables so that the faces, not the corners, lie at the requested
// size: 0.795 * 1.258408 is about 1.0.
constexpr float kCircumradiusPerInradius = 1.258408f;
}  // namespace

// Offsets do not close up when channels are left out, because the vertex in memory stays 88 bytes:
// mask 0x5 gives position at 0 and color still at 24. Channels outside the mask keep their zeroed
// descriptor.
VertexChannelLayout ImmediateVertexLayout(uint32_t channelMask)
{
    VertexChannelLayout layout = {};
    for (int channel = 0; channel < 7; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        layout.channels[channel] = {0, kImmediateChannels[channel].offset, kVertexFormatFloat,
                                    kImmediateChannels[channel].dimension};
    }
    return layout;
}

// The path is chosen once here and holds for the object's lifetime. The default bindings use
// inputs 12 to 18 with Metal's input slots, otherwise 0, 2, 1 and 4 to 7; note that normal and
// color swap places in the second set.
ImmediateModeData::ImmediateModeData(GfxDevice& device) : m_Device(device)
{
    ResetCurrentVertex();
    m_Previous = m_Current;
    const GraphicsCaps& caps = GetGraphicsCaps();
    m_DynamicPath = caps.usesDynamicImmediateGeometry;
    const bool alternative = caps.usesMetalVertexInputSlots;
    m_DefaultBindings.Bind(kVertexChannelPosition, alternative ? 12 : 0);
    m_DefaultBindings.Bind(kVertexChannelNormal, alternative ? 13 : 2);
    m_DefaultBindings.Bind(kVertexChannelColor, alternative ? 14 : 1);
    for (int unit = 0; unit < 4; ++unit)
        m_DefaultBindings.Bind(kVertexChannelTexCoord0 + unit, (alternative ? 15 : 4) + unit);
}

// Both buffers are created on first use, so either may still be null.
ImmediateModeData::~ImmediateModeData()
{
    if (m_VertexBuffer != nullptr)
        m_Device.DeleteBuffer(m_VertexBuffer);
    if (m_QuadIndexBuffer != nullptr)
        m_Device.DeleteBuffer(m_QuadIndexBuffer);
}

void ImmediateModeData::Begin(int32_t primitiveType, const VertexInputBindings* bindings)
{
    // A second Begin inside an open batch is ignored: the first one's primitive type and bindings
    // stay in force.
    if (m_Write != nullptr)
        return;
    if (!m_DynamicPath && m_VertexBuffer == nullptr)
    {
        m_VertexBuffer = m_Device.CreateVertexBuffer();
        if (m_VertexBuffer != nullptr)
            m_Device.UpdateBuffer(m_VertexBuffer, 1, 1, kBufferBytes, nullptr, 0);
    }
    // Copied, so the caller's bindings need not outlive this call.
    m_ActiveBindings = bindings != nullptr ? *bindings : m_DefaultBindings;
    m_PrimitiveType = primitiveType;
    OpenBatch();
    // Attributes set before Begin are lost here; set them after it.
    ResetCurrentVertex();
}

void ImmediateModeData::OpenBatch()
{
    m_Count = 0;
    // Cleared first, so that a failed chunk or buffer write leaves the batch closed.
    m_Write = nullptr;
    if (m_DynamicPath)
    {
        DynamicVBO* vbo = m_Device.GetDynamicVBO();
        m_Chunk = DynamicVBOChunkHandle();
        if (vbo != nullptr && vbo->GetChunk(kVertexBytes, kBatchVertices, 0, m_PrimitiveType, m_Chunk))
            m_Write = static_cast<uint8_t*>(m_Chunk.vertexData);
        return;
    }
    if (m_VertexBuffer != nullptr)
        m_Write = static_cast<uint8_t*>(m_Device.BeginBufferWrite(m_VertexBuffer, 0, 0));
}

void ImmediateModeData::Vertex(float x, float y, float z)
{
    if (m_Write == nullptr)
        return;
    SetVector3(m_Current.position, x, y, z);
    std::memcpy(m_Write, &m_Current, kVertexBytes);
    m_Write += kVertexBytes;
    ++m_Count;
    // Vertex 767 of a full strip batch is kept aside; vertex 768 is still in m_Current when the
    // batch is flushed. The next batch needs both.
    if (m_Count == kBatchVertices - 1 && m_PrimitiveType == kPrimitiveTriangleStrip)
        m_Previous = m_Current;
    if (m_Count < kBatchVertices)
        return;
    Flush();
    // m_Current is not reset between batches, so normal, color and texture coordinates carry on
    // across the split. Lists split cleanly too, as 768 divides by 2, 3 and 4.
    OpenBatch();
    if (m_Write != nullptr && m_PrimitiveType == kPrimitiveTriangleStrip)
    {
        // The strip goes on from its last two vertices.
        std::memcpy(m_Write, &m_Previous, kVertexBytes);
        std::memcpy(m_Write + kVertexBytes, &m_Current, kVertexBytes);
        m_Write += 2 * kVertexBytes;
        // The two repeated vertices count towards the new batch, which therefore takes 766 new
        // ones. Since 768 is even, the strip resumes on an even triangle and keeps its winding.
        m_Count = 2;
    }
}

void ImmediateModeData::Normal(float x, float y, float z)
{
    SetVector3(m_Current.normal, x, y, z);
}

void ImmediateModeData::Color(float r, float g, float b, float a)
{
    m_Current.color[0] = r;
    m_Current.color[1] = g;
    m_Current.color[2] = b;
    m_Current.color[3] = a;
}

void ImmediateModeData::TexCoordAll(float x, float y, float z)
{
    for (float* texCoord : m_Current.texCoords)
        SetVector3(texCoord, x, y, z);
}

void ImmediateModeData::TexCoord(uint32_t unit, float x, float y, float z)
{
    if (unit > 3)
        return;
    SetVector3(m_Current.texCoords[unit], x, y, z);
}

void ImmediateModeData::End()
{
    Flush();
}

// Opaque white with everything else zero.
void ImmediateModeData::ResetCurrentVertex()
{
    std::memset(&m_Current, 0, sizeof(m_Current));
    for (float& channel : m_Current.color)
        channel = 1.0f;
}

void ImmediateModeData::Flush()
{
    if (m_Write == nullptr)
        return;
    const uint32_t primitives = CountRangePrimitives(m_PrimitiveType, m_Count);
    if (m_DynamicPath)
    {
        DynamicVBO* vbo = m_Device.GetDynamicVBO();
        // The chunk is released even when too few vertices came for a primitive, because it was
        // taken when the batch opened.
        vbo->ReleaseChunk(m_Chunk, m_Count, 0);
        if (primitives > 0)
        {
            VertexDeclaration* declaration =
                m_Device.GetVertexDeclaration(ImmediateVertexLayout(m_ActiveBindings.usedChannels));
            const DynamicVBODrawRange range = {kVertexBytes, 0, m_Count, 0, 0};
            vbo->DrawChunk(m_Chunk, m_ActiveBindings, kLayoutChannelMask, declaration, &range, 1);
        }
        m_Chunk = DynamicVBOChunkHandle();
    }
    else
    {
        // Ends the write with only the bytes filled: 3 vertices give 264.
        m_Device.EndBufferWrite(m_VertexBuffer, static_cast<size_t>(m_Count) * kVertexBytes);
        if (primitives > 0)
            DrawOwnBuffer(primitives);
    }
    m_Write = nullptr;
    m_Count = 0;
}

void ImmediateModeData::DrawOwnBuffer(uint32_t primitives)
{
    (void)primitives;
    VertexDeclaration* declaration =
        m_Device.GetVertexDeclaration(ImmediateVertexLayout(m_ActiveBindings.usedChannels));
    const VertexStreamSource stream = {m_VertexBuffer, kVertexBytes, 0};
    DrawBuffersRange range = {m_PrimitiveType, 0, 0, 0, 0, m_Count, 0};
    IndexBuffer* indices = nullptr;
    if (m_PrimitiveType == kPrimitiveQuads && !GetGraphicsCaps().hasNativeQuads)
    {
        indices = GetQuadIndexBuffer();
        range.topology = kPrimitiveTriangles;
        // Whole quads only: 10 vertices give 2 quads and 12 indices, and the last two vertices are
        // not drawn.
        range.indexCount = m_Count / 4 * 6;
    }
    m_Device.DrawBuffers(indices, &stream, 1, &range, 1, declaration, m_ActiveBindings);
}

// Built once for a full batch and shared by smaller ones, which use only its beginning. The
// highest index is 767, so 16 bits are enough.
IndexBuffer* ImmediateModeData::GetQuadIndexBuffer()
{
    if (m_QuadIndexBuffer != nullptr)
        return m_QuadIndexBuffer;
    m_QuadIndexBuffer = m_Device.CreateIndexBuffer();
    if (m_QuadIndexBuffer == nullptr)
        return nullptr;
    uint16_t* indices = static_cast<uint16_t*>(ORVEX_MALLOC(kMemTempAlloc, kQuadIndexCount * sizeof(uint16_t)));
    if (indices == nullptr)
        return m_QuadIndexBuffer;
    for (uint32_t quad = 0; quad < kBatchVertices / 4; ++quad)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        // Splits the quad along the diagonal from its first to its third corner and keeps its
        // winding: quad 1 becomes 5, 6, 4 and 6, 7, 4.
        const uint16_t triangles[6] = {uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), v};
        std::memcpy(indices + quad * 6, triangles, sizeof(triangles));
    }
    m_Device.UpdateBuffer(m_QuadIndexBuffer, 0, 1, kQuadIndexCount * sizeof(uint16_t), indices, 0);
    ORVEX_FREE(kMemTempAlloc, indices);
    return m_QuadIndexBuffer;
}

// Call this with no batch open: otherwise the shape's own Begin is ignored, its vertices join the
// open batch, and its End closes that batch.
void ImmediateModeData::Shape(int32_t shape, float x, float y, float z, float size)
{
    if (shape == 0)
        Cube(x, y, z, size);
    else if (shape == 1)
        Sphere(x, y, z, size);
    else
        PostLogEntry("Unknown ImmediateShape", 0, "", __LINE__, kUnknownShapeLogMode);
}

void ImmediateModeData::Cube(float x, float y, float z, float size)
{
    // `size` is half the edge: x = 1 with size 0.5 spans 0.5 to 1.5.
    const float l = x - size, r = x + size, b = y - size, t = y + size, n = z - size, f = z + size;
    const float corners[24][3] = {
        {r, b, n}, {l, b, n}, {l, t, n}, {r, t, n},  // z-
        {l, b, f}, {r, b, f}, {r, t, f}, {l, t, f},  // z+
        {l, t, n}, {l, b, n}, {l, b, f}, {l, t, f},  // x-
        {r, b, n}, {r, t, n}, {r, t, f}, {r, b, f},  // x+
        {l, b, n}, {r, b, n}, {r, b, f}, {l, b, f},  // y-
        {r, t, n}, {l, t, n}, {l, t, f}, {r, t, f},  // y+
    };
    Begin(kPrimitiveQuads, nullptr);
    Normal(0.0f, 0.0f, 0.0f);
    for (const auto& corner : corners)
        Vertex(corner[0], corner[1], corner[2]);
    End();
}

void ImmediateModeData::Sphere(float x, float y, float z, float size)
{
    // Twelve pentagons: the top face, five faces around it, and their point reflections
    // (reversed so every face keeps its outward winding).
    float faces[12][5][3];
    for (int i = 0; i < 5; ++i)
        std::memcpy(faces[0][i], kTopFace[i], sizeof(kTopFace[i]));
    for (int i = 0; i < 5; ++i)
    {
        const int next = (i + 1) % 5;
        const int lower = (i + 3) % 5;
        // The face hangs from top edge i, and the null marks its lowest corner, the negative of
        // the ring vertex opposite. For i = 0 that is ring vertex 3, giving (0.795, 0.577,
        // -0.188).
        const float* upper[5] = {kTopFace[i], kUpperRing[i], nullptr, kUpperRing[next], kTopFace[next]};
        for (int corner = 0; corner < 5; ++corner)
        {
            if (upper[corner] != nullptr)
                std::memcpy(faces[1 + i][corner], upper[corner], sizeof(float) * 3);
            else
                SetVector3(faces[1 + i][corner], -kUpperRing[lower][0], -kUpperRing[lower][1], -kUpperRing[lower][2]);
        }
    }
    for (int face = 0; face < 6; ++face)
    {
        for (int corner = 0; corner < 5; ++corner)
        {
            // Negating all three coordinates moves a face to the other side without turning its
            // computed normal, so the corner order has to be reversed.
            const float* source = faces[face][4 - corner];
            SetVector3(faces[6 + face][corner], -source[0], -source[1], -source[2]);
        }
    }

    const float radius = size * kCircumradiusPerInradius;
    Begin(kPrimitiveTriangles, nullptr);
    Normal(0.0f, 0.0f, 0.0f);
    for (const auto& face : faces)
    {
        for (int triangle = 0; triangle < 3; ++triangle)
        {
            // A fan from corner 0 gives (0,1,2), (0,2,3) and (0,3,4); twelve faces make 108
            // vertices, well within one batch.
            const int corners[3] = {0, triangle + 1, triangle + 2};
            for (int corner : corners)
                Vertex(x + face[corner][0] * radius, y + face[corner][1] * radius, z + face[corner][2] * radius);
        }
    }
    End();
}
