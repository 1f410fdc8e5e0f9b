/*
 * Turns shader, buffer and draw requests into GL calls through m_Api. SetShadersThreadable records
 * the current program and its parameters in m_State, and SetShaderPropertiesCopied can then
 * re-apply that program with values from a property sheet. DrawBuffers points the vertex
 * attributes at the streams, runs BeforeDrawCall to settle the framebuffer, matrices, constant
 * buffers and barriers, and then issues one draw per range with a known topology. Matrix uploads
 * are driven by m_State.matrixDirty, which a change of GL program raises in full because the new
 * program has not yet received the current matrices.
 */
#include <algorithm>
#include <cstdint>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Math/MatrixKernels.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLSLParametersGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/VertexDeclarationGLES.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// The values index the binding table in m_InstanceMatrixBindings, so they must stay in step with
// the order in which that table is filled.
enum BuiltinMatrixEntry : int
{
    kMVP = 0,
    kModelView = 1,
    kObjectToWorld = 2,
    kWorldToObject = 3,
    kTransposeModelView = 4,
    kInverseTransposeModelView = 5,
};

Matrix4x4f Transposed(const Matrix4x4f& matrix)
{
    Matrix4x4f result = matrix;
    result.Transpose();
    return result;
}

// Valid for affine matrices, which world and world-view are expected to be. A matrix with a
// perspective part, such as the combined MVP, must not be passed here.
Matrix4x4f AffineInverse(const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    matrix.InvertAffine(inverse);  // a singular matrix gives zeros, which are sent as they are
    return inverse;
}

// 0 triangles, 1 strip, 2 quads, 3 lines, 4 line strip, 5 points; ranges come from mesh data,
// and anything else has no GL mode.
bool IsKnownTopology(int32_t topology)
{
    return topology >= 0 && topology <= 5;
}

GLsizei InstanceCount(const DrawBuffersRange& range)
{
    // Counts of 0 and 1 both give 1, so a range that never set the field still draws. The cap
    // keeps the unsigned count inside the signed GLsizei: 3000000000 becomes 2147483647 instead of
    // turning negative.
    return range.instanceCount > 1 ? static_cast<GLsizei>(std::min<uint32_t>(range.instanceCount, INT32_MAX)) : 1;
}

// A channel GL can point an attribute at: present, of a format the component-type table
// knows and with one to four components.
bool IsBindableChannel(const VertexChannelDescriptor& channel)
{
    return channel.dimension >= 1 && channel.dimension <= 4 && channel.format < kVertexFormatCount;
}
}  // namespace

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                                         const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                         const uint8_t* const parameterStreams[kGpuProgramStageCount])
{
    // One GLSL program holds every stage: the vertex entries carry it.
    GpuProgram* program = programs[1];
    // With no usable GLSL program the state is emptied as a whole. DrawBuffers and BeforeDrawCall
    // test m_State.program before using it, and the empty binding table takes the place of the old
    // program's offsets.
    if (program == nullptr || program->GetImplementationKind() != GlslGpuProgramGLES::kKindGLSL ||
        parameters[1] == nullptr)
    {
        m_State.program = nullptr;
        m_State.parameters = nullptr;
        m_InstanceMatrixBindings[1] = m_EmptyInstanceMatrixBindings;
        return;
    }
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program);
    m_State.program = glsl;
    m_State.parameters = parameters[1];
    // Read before ApplyGLSLProgram, which can change the current program; afterwards there would
    // be nothing left to compare with.
    const GLuint previous = m_Api.CurrentProgram();
    const uint8_t* textures = ApplyGLSLProgram(m_Api, *glsl, *parameters[1], parameterStreams[1], &m_ConstantBuffers);
    // A non-null result is the position in the parameter stream where the texture entries start;
    // null means there are none to apply.
    if (textures != nullptr)
        ApplyStreamTextures(textures, *this, 1);
    // Uniform values belong to a GL program object, so after a switch each built-in matrix has to
    // be sent again. 7 sets the three dirty bits together.
    if (m_Api.CurrentProgram() != previous)
        m_State.matrixDirty = 7;
    // Vertex and fragment stages are taken as present in any GLSL program, while the other three
    // depend on what was linked into it.
    m_State.stagePresent[1] = true;
    m_State.stagePresent[2] = true;
    m_State.stagePresent[3] = glsl->HasGeometryStage();
    m_State.stagePresent[4] = glsl->HasHullStage();
    m_State.stagePresent[5] = glsl->HasDomainStage();
    m_InstanceMatrixBindings[1] = parameters[1]->GetBuiltinMatrixBindings();
}

void GfxDeviceGLES::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    if (m_State.program == nullptr || m_State.parameters == nullptr)
        return;
    // Temporary storage for the rewritten values. It must outlive ApplyStreamTextures below, since
    // the texture pointer comes from reading this stream.
    dynamic_array<uint8_t> stream(kMemTempAlloc);
    WriteSheetValues(const_cast<GpuProgramParameterSet&>(*m_State.parameters), properties, stream);
    const uint8_t* textures =
        ApplyGLSLProgram(m_Api, *m_State.program, *m_State.parameters, stream.data(), &m_ConstantBuffers);
    if (textures != nullptr)
        ApplyStreamTextures(textures, *this, 1);
}

bool GfxDeviceGLES::IsShaderActive(int32_t stage) const
{
    // The program test comes first because stagePresent is not reset when the program is dropped,
    // so its flags may still describe the previous one. The range check guards the array index.
    return m_State.program != nullptr && stage >= 0 && stage < kGpuProgramStageCount && m_State.stagePresent[stage];
}

void GfxDeviceGLES::DestroySubProgram(ShaderSubProgram* subProgram) { delete subProgram; }

void GfxDeviceGLES::DestroyGpuProgram(GpuProgram* program)
{
    if (program == nullptr)
        return;
    // Deleting the current program would leave m_State pointing at freed memory for the next draw,
    // so the references are dropped first. Destroying some other program leaves the state alone.
    if (program == m_State.program)
    {
        m_State.program = nullptr;
        m_State.parameters = nullptr;
        m_InstanceMatrixBindings[1] = m_EmptyInstanceMatrixBindings;
    }
    delete program;
}

void GfxDeviceGLES::RegisterConstantBuffer(int32_t nameID, int32_t size)
{
    // Repeating a registration with the same name and size adds nothing, because the lookup finds
    // the earlier entry.
    if (m_ConstantBuffers.Find(nameID, -1, size) < 0)
        m_ConstantBuffers.Add(nameID, size);
}

IndexBuffer* GfxDeviceGLES::CreateIndexBuffer()
{
    auto* buffer = NewLabeled<IndexBufferGLES>(kMemGfxDevice);
    // A linked buffer must later go through DeleteBuffer, which unlinks it before freeing it.
    // Deleting it directly would leave the device holding a dead link.
    if (buffer != nullptr)
        LinkBuffer(*buffer);
    return buffer;
}

VertexBuffer* GfxDeviceGLES::CreateVertexBuffer()
{
    auto* buffer = NewLabeled<VertexBufferGLES>(kMemGfxDevice);
    if (buffer != nullptr)
        LinkBuffer(*buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size,
                                 const void* data, uint32_t flags)
{
    (void)flags;
    if (buffer == nullptr)
        return;
    buffer->SetLayout(usage, strideOrFormat, size);
    GetDrawBufferStorage(*buffer).Update(usage, size, data);
}

void* GfxDeviceGLES::BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size)
{
    return buffer != nullptr ? GetDrawBufferStorage(*buffer).BeginWrite(offset, size) : nullptr;
}

void GfxDeviceGLES::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    if (buffer != nullptr)
        GetDrawBufferStorage(*buffer).EndWrite(bytesWritten);
}

void GfxDeviceGLES::DeleteBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnlinkBuffer(*buffer);
    // The kind picks the concrete type to destroy, matching the type and memory label used at
    // creation. Whatever is not an index buffer is treated as a vertex buffer.
    if (buffer->GetKind() == kGfxBufferIndex)
        DeleteLabeled(static_cast<IndexBufferGLES*>(buffer), kMemGfxDevice);
    else
        DeleteLabeled(static_cast<VertexBufferGLES*>(buffer), kMemGfxDevice);
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVBO()
{
    // Packed chunks in large buffers need the chunked-buffer capability; without it every chunk
    // gets a buffer of its own, sized to it.
    if (GetGraphicsCaps().gles.hasChunkedDynamicVBO)
        return NewLabeled<GenericDynamicVBO>(kMemGfxDevice, *this, 2, 0x100000u, 0x10000u);
    return NewLabeled<GenericDynamicVBO>(kMemGfxDevice, *this, 1, 0u, 0u);
}

VertexDeclaration* GfxDeviceGLES::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return m_VertexDeclarations.GetVertexDeclaration(layout);
}

// Sends one matrix to where the program expects it. A key of 0 means a plain uniform, with offset
// as its location; otherwise the key names a constant block and offset is the byte position inside
// it. Callers check beforehand that offset is not negative.
void GfxDeviceGLES::SendBuiltinMatrix(int entry, const Matrix4x4f& matrix)
{
    const BuiltinMatrixBinding& binding = m_InstanceMatrixBindings[1][entry];
    if (binding.constantBufferKey == 0)
    {
        m_Api.glUniformMatrix4fv(binding.offset, 1, GL_FALSE, matrix.GetPtr());
        return;
    }
    if (m_State.parameters == nullptr)
        return;
    for (const GpuConstantBlock& block : m_State.parameters->GetConstantBlocks())
    {
        // The key packs the block's size above its property ID. A block with ID 5 and size 256 has
        // the key 5 | (256 << 16) = 0x1000005.
        if ((block.propertyID | (block.size << 16)) != binding.constantBufferKey)
            continue;
        const int index = m_ConstantBuffers.Find(block.propertyID, block.bindIndex, block.size);
        // 64 bytes is one 4x4 float matrix. The data reaches GL later, when BeforeDrawCall runs
        // UploadAndBind.
        if (index >= 0)
            m_ConstantBuffers.SetData(index, binding.offset, matrix.GetPtr(), 64);
        return;
    }
}

// Sends the matrices that the program uses and that the dirty bits affect: 1 is world, 2 is view,
// 4 is projection. With dirty = 2, MVP and the model-view group are sent, while object-to-world
// and its inverse are skipped. worldViewMatrix must already be up to date.
void GfxDeviceGLES::SendBuiltinMatrices(uint32_t dirty)
{
    const BuiltinMatrixBinding* bindings = m_InstanceMatrixBindings[1];
    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    const Matrix4x4f& world = m_State.worldMatrix;
    // A negative offset marks a matrix the program does not use, which also saves computing the
    // products and inverses below.
    auto uses = [bindings](int entry) { return bindings[entry].offset >= 0; };
    if (uses(kMVP) && (dirty & 7) != 0)
    {
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&m_State.projectionMatrix, &worldView, &mvp);
        SendBuiltinMatrix(kMVP, mvp);
    }
    if ((dirty & 3) != 0)
    {
        if (uses(kModelView))
            SendBuiltinMatrix(kModelView, worldView);
        if (uses(kTransposeModelView))
            SendBuiltinMatrix(kTransposeModelView, Transposed(worldView));
        // The inverse transpose keeps normals perpendicular to surfaces under non-uniform scale: a
        // scale of 2 along x becomes 0.5 for the normal's x.
        if (uses(kInverseTransposeModelView))
            SendBuiltinMatrix(kInverseTransposeModelView, Transposed(AffineInverse(worldView)));
    }
    if ((dirty & 1) != 0)
    {
        if (uses(kObjectToWorld))
            SendBuiltinMatrix(kObjectToWorld, world);
        if (uses(kWorldToObject))
            SendBuiltinMatrix(kWorldToObject, AffineInverse(world));
    }
}

void GfxDeviceGLES::BeforeDrawCall()
{
    Framebuffers().Prepare();
    // Copied before the bits are cleared, because SendBuiltinMatrices still needs to know what had
    // changed.
    const uint32_t dirty = m_State.matrixDirty;
    if ((dirty & 3) != 0)
    {
        MultiplyMatrices4x4(&m_ViewMatrix, &m_State.worldMatrix, &m_State.worldViewMatrix);
        m_State.matrixDirty &= ~3u;
    }
    if (m_State.program != nullptr)
        SendBuiltinMatrices(dirty);
    // Has to follow SendBuiltinMatrices, which may write matrices into constant buffers; uploading
    // earlier would draw with the previous values.
    m_ConstantBuffers.UploadAndBind();
    BindRandomWriteTargets();
    if (m_Api.Caps().hasComputeShaders)
        m_Barriers.Flush(m_Api);
}

// Maps each bound shader input slot to a vertex channel, its stream and a GL attribute location,
// then disables the locations left over. baseVertex is folded into the offsets, so callers pass 0
// when the draw call itself applies it.
void GfxDeviceGLES::BindVertexAttributes(const VertexDeclarationGLES& declaration, const VertexInputBindings& bindings,
                                         const VertexStreamSource* streams, int32_t streamCount,
                                         int32_t baseVertex, uint32_t largestVertexCount)
{
    const int32_t attributeLimit = m_Api.Caps().gles.maxVertexAttributes < ApiLayerGLES::kMaxVertexAttributes
                                       ? m_Api.Caps().gles.maxVertexAttributes
                                       : ApiLayerGLES::kMaxVertexAttributes;
    uint32_t boundLocations = 0;
    // Shifting boundSlots down ends the loop once no higher slot is set; for boundSlots = 5 it
    // stops after slot 2.
    for (int input = 0; input < VertexInputBindings::kSlotCount && (bindings.boundSlots >> input) != 0; ++input)
    {
        if ((bindings.boundSlots & (1u << input)) == 0)
            continue;
        const int channel = bindings.channelOfSlot[input];
        if (channel < 0 || channel >= kVertexChannelCount)
            continue;
        const VertexChannelDescriptor& entry = declaration.GetLayout().channels[channel];
        // A stream index equal to streamCount, one past the caller's streams, selects the default
        // stream, which needs a vertex count to be sized. Higher indices have no source and are
        // skipped.
        if (!IsBindableChannel(entry) || entry.stream > streamCount ||
            (entry.stream == streamCount && largestVertexCount == 0))
            continue;
        GfxBuffer* buffer = nullptr;
        uint32_t stride = 0;
        uintptr_t streamOffset = 0;
        if (entry.stream < streamCount)
        {
            buffer = streams[entry.stream].buffer;
            stride = streams[entry.stream].stride;
            streamOffset = streams[entry.stream].offset;
        }
        else
            buffer = GetDefaultVertexStream(channel == 1 || channel == 7 ? 1 : 0, largestVertexCount, stride);
        if (buffer == nullptr)
            continue;
        if (input == 3)
        {
            PrintConsole("Warning: unspecified texcoord bound\n");
            continue;
        }
        // Slots 0 to 2 keep their number, 4 to 11 move down by one, and from 12 on they start
        // again at 0 as normalized. So slot 5 gives location 4, and slot 13 gives location 1.
        int location = input;
        bool normalized = input == 1;
        if (input >= 4 && input <= 11)
            location = input - 1;
        else if (input >= 12)
        {
            location = input - 12;
            normalized = true;
        }
        if (location >= attributeLimit)
        {
            PrintConsole("Warning: Exceeds maximum vertex attributes.\n");
            continue;
        }
        DataBufferGLES* data = GetDrawBufferStorage(*buffer).GetDataBuffer();
        const int components = entry.format == kVertexFormatColor ? 4 : entry.dimension;
        // Integer format wins over normalization, so an integer channel gets kind 2 even in a
        // normalized slot.
        const int kind = entry.format == kVertexFormatInteger ? 2 : normalized ? 1 : 0;
        // For example, stream offset 256, channel offset 12, base vertex 10 and stride 32 give 256
        // + 12 + 320 = 588. A negative base vertex wraps in unsigned arithmetic but still gives
        // the right offset as long as the true sum is not negative.
        const uintptr_t offset = streamOffset + entry.offset + static_cast<uintptr_t>(baseVertex) * stride;
        m_Api.SetVertexAttribute(location, data != nullptr ? data->Name() : 0, kind, components, entry.format,
                                 static_cast<GLsizei>(stride), offset);
        boundLocations |= 1u << location;
    }
    // Keeps arrays enabled by an earlier draw from being fetched in this one. The loop starts at
    // 1, so location 0 keeps its state even when nothing was bound to it.
    for (int location = 1; location < attributeLimit; ++location)
        if ((boundLocations & (1u << location)) == 0)
            m_Api.DisableVertexAttribute(location);
}

void GfxDeviceGLES::DrawBuffers(IndexBuffer* indices, const VertexStreamSource* streams, int32_t streamCount,
                                const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* baseDeclaration,
                                const VertexInputBindings& bindings)
{
    if (baseDeclaration == nullptr || rangeCount <= 0)
        return;
    // Every declaration this device hands out is its own kind.
    const VertexDeclarationGLES* declaration = static_cast<const VertexDeclarationGLES*>(baseDeclaration);
    // The clamped count also decides which stream index means the default stream in
    // BindVertexAttributes.
    streamCount = std::clamp(streamCount, 0, kMaxVertexStreams);
    uint32_t largest = 0;
    for (int32_t r = 0; r < rangeCount; ++r)
        if (ranges[r].vertexCount > largest)
            largest = ranges[r].vertexCount;
    const bool hasBaseVertex = m_Api.Caps().gles.hasBaseVertex;
    // With base-vertex support one attribute setup serves all ranges. Without it, the loop below
    // rebinds with shifted offsets whenever the base vertex changes.
    if (hasBaseVertex)
        BindVertexAttributes(*declaration, bindings, streams, streamCount, 0, largest);
    BeforeDrawCall();

    GfxDeviceStats::BackendCounters& stats = m_Stats.Backend();
    bool firstDrawn = true;
    int32_t boundBaseVertex = 0;
    for (int32_t r = 0; r < rangeCount; ++r)
    {
        const DrawBuffersRange& range = ranges[r];
        if (!IsKnownTopology(range.topology))
            continue;
        int32_t baseVertex = range.baseVertex;
        if (!hasBaseVertex)
        {
            // firstDrawn forces the first setup, since boundBaseVertex starts at 0 and would
            // otherwise match a first range with base 0. Bases 0, 0, 100 cause two setups.
            if (firstDrawn || range.baseVertex != boundBaseVertex)
                BindVertexAttributes(*declaration, bindings, streams, streamCount, range.baseVertex, largest);
            boundBaseVertex = range.baseVertex;
            // The attribute offsets already contain the base, so passing it to the draw as well
            // would apply it twice.
            baseVertex = 0;
        }
        // A mismatch is logged but does not stop the draw.
        if (m_State.program != nullptr && m_State.program->HasGeometryStage() &&
            m_State.program->GetGeometryInputTopology() != range.topology)
            PostLogEntryOnce("The given primitive topology does not match with the topology expected by the geometry "
                             "shader",
                             kLogModeError, 0);
        const bool points = range.topology == 5 && m_Api.Caps().gles.hasProgramPointSize;
        if (points)
            m_Api.Enable(kGLCapProgramPointSize);
        uint32_t count = 0;
        if (indices != nullptr)
        {
            DataBufferGLES* data = GetDrawBufferStorage(*indices).GetDataBuffer();
            const GLuint name = data != nullptr ? data->Name() : 0;
            if (name != m_BoundIndexBuffer)
                m_State.matrixDirty = 7;
            m_BoundIndexBuffer = name;
            m_Api.BindElementArrayBuffer(name);
            m_Api.DrawElements(range.topology, static_cast<uintptr_t>(range.firstByte),
                               static_cast<GLsizei>(range.indexCount), baseVertex, InstanceCount(range));
            count = range.indexCount;
        }
        else
        {
            m_Api.DrawArrays(range.topology, static_cast<GLint>(range.firstVertex),
                             static_cast<GLsizei>(range.vertexCount), InstanceCount(range));
            count = range.vertexCount;
        }
        if (points)
            m_Api.Disable(kGLCapProgramPointSize);
        // Counts the primitives of one instance; the instance count is not multiplied in.
        const int32_t primitives = static_cast<int32_t>(CountPrimitives(range.topology, count));
        // One batch per call, one drawn range per draw.
        stats.drawnRanges += 1;
        stats.primitives += primitives;
        stats.secondPrimitives += primitives;
        stats.vertices += static_cast<int32_t>(range.vertexCount);
        // Skipped ranges do not reach this point. Three ranges with one unknown topology add 2 to
        // drawnRanges and 1 to drawCalls.
        if (firstDrawn)
            stats.drawCalls += 1;
        firstDrawn = false;
    }

    if (indices != nullptr)
        GetDrawBufferStorage(*indices).MarkUsed();
    m_ConstantBuffers.MarkUsed();
    for (int32_t s = 0; s < streamCount; ++s)
        if (streams[s].buffer != nullptr)
            GetDrawBufferStorage(*streams[s].buffer).MarkUsed();
}
