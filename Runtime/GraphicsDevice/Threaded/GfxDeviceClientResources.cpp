// The device client's state objects, programs, textures, buffers and render surfaces.
#include <cstddef>
#include <cstring>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclaration.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// Turns a description into a map key made of its raw bytes. The explicit length keeps zero bytes
// inside the key, where a plain C string would end at the first one. Two descriptions share a
// record only if all their bytes are equal.
template <typename Description>
std::string DescriptionKey(const Description& description)
{
    return std::string(reinterpret_cast<const char*>(&description), sizeof(description));
}

// Length of the memcmp in PremadeBlendIndex, which starts at sourceColor. The assertion ties it to
// the struct: alphaToMask has to lie 6 bytes after sourceColor, and 6 + 1 gives 7. A field
// inserted between them stops the build instead of silently changing what is compared.
constexpr size_t kComparedBlendSettingBytes = 7;
static_assert(offsetof(BlendStateDescription, alphaToMask) - offsetof(BlendStateDescription, sourceColor) + 1 ==
                  kComparedBlendSettingBytes,
              "the seven compared settings lie side by side");

// The implementation kind of a linked GL program object.
constexpr int32_t kGLProgramKind = 6;

// A blend description is a pre-made one when its seven blend settings (source and destination
// factors, operations, alpha to mask) are the defaults: factors one and zero add up to the
// source, so the enable flag alone changes nothing that is drawn.
int32_t PremadeBlendIndex(const BlendStateDescription& description)
{
    // A default-constructed description supplies the default settings, so the comparison follows
    // any change to those defaults.
    const BlendStateDescription premade;
    if (description.colorWriteMask >= GfxDeviceClient::kBlendStateCount ||
        std::memcmp(&premade.sourceColor, &description.sourceColor, kComparedBlendSettingBytes) != 0)
        return -1;
    // The write mask itself is the index: default settings with mask 5 give entry 5. Masks at or
    // above kBlendStateCount were turned away above, so the index stays inside the table.
    return description.colorWriteMask;
}

// Maps the depth states that consist of a write flag and one of nine compare functions to a table
// index, and returns -1 for anything else.
int32_t PremadeDepthIndex(const DepthStateDescription& description)
{
    if (description.write > 1 || description.compareFunction < 0 || description.compareFunction > 8)
        return -1;
    // Nine entries without depth write come first, then nine with it. Write 0 with function 4
    // gives 4, write 1 with function 4 gives 13, and the highest index is 1 * 9 + 8 = 17.
    return description.write * 9 + description.compareFunction;
}

// Only states without any depth bias are pre-made, one for each cull mode. A single non-zero bias
// sends the description to the map instead.
int32_t PremadeRasterIndex(const RasterStateDescription& description)
{
    if (description.cullMode < 0 || description.cullMode >= GfxDeviceClient::kRasterStateCount ||
        description.depthBias != 0 || description.slopeDepthBias != 0.0f)
        return -1;
    return description.cullMode;
}
}  // namespace

// Returns the one record kept for a description, making it on first request. The record's address
// is handed out at once and stays the same for later requests; its backend state is filled in here
// in direct mode, or by the queued command when serializing. The caller passes the matching
// command and device method, so one body serves blend, depth, stencil and raster states.
template <typename Record, typename Description, typename BackendState>
const Record* GfxDeviceClient::FindOrCreateState(std::map<std::string, Record*>& map, const Description& description,
                                                 uint32_t command,
                                                 BackendState (GfxDevice::*create)(const Description&))
{
    std::string key = DescriptionKey(description);
    auto found = map.find(key);
    if (found != map.end())
        return found->second;
    Record* record = NewLabeled<Record>(kMemGfxThread);
    // The command below carries nothing but the record's address, so the description has to be
    // stored in the record before the command is written.
    record->description = description;
    // The key is moved into the map and must not be used after this line.
    map.emplace(std::move(key), record);
    if (m_Serializing)
    {
        BeginCommand(command);
        WriteGfxPointer(*m_Stream, record);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        // Direct mode creates the back-end state at once through the method the caller chose.
        record->backend = (m_Backend->*create)(description);
    }
    return record;
}

// ---- State objects ----

const DeviceBlendState* GfxDeviceClient::CreateBlendState(const BlendStateDescription& description)
{
    // Common descriptions are answered from the pre-made table, with no map lookup and no command.
    // Only the rest, index -1, go through FindOrCreateState. Depth and raster states follow the
    // same pattern.
    int32_t premade = PremadeBlendIndex(description);
    if (premade >= 0)
        return &m_PremadeBlend[premade];
    return FindOrCreateState(m_BlendStates, description, kGfxCmd_CreateBlendState, &GfxDevice::CreateBlendState);
}

const DeviceDepthState* GfxDeviceClient::CreateDepthState(const DepthStateDescription& description)
{
    int32_t premade = PremadeDepthIndex(description);
    if (premade >= 0)
        return &m_PremadeDepth[premade];
    return FindOrCreateState(m_DepthStates, description, kGfxCmd_CreateDepthState, &GfxDevice::CreateDepthState);
}

// Stencil states have no pre-made table, so each request goes through the map.
const DeviceStencilState* GfxDeviceClient::CreateStencilState(const StencilStateDescription& description)
{
    return FindOrCreateState(m_StencilStates, description, kGfxCmd_CreateStencilState,
                             &GfxDevice::CreateStencilState);
}

const DeviceRasterState* GfxDeviceClient::CreateRasterState(const RasterStateDescription& description)
{
    int32_t premade = PremadeRasterIndex(description);
    if (premade >= 0)
        return &m_PremadeRaster[premade];
    return FindOrCreateState(m_RasterStates, description, kGfxCmd_CreateRasterState, &GfxDevice::CreateRasterState);
}

// The state must be one that CreateBlendState returned, because the direct path casts it to the
// client's record to reach the back-end state. The other three setters rest on the same rule.
void GfxDeviceClient::SetBlendState(const DeviceBlendState* state)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetBlendState);
        // A null state is written like any other here, whereas the direct path ignores null and
        // leaves the back end's state as it was.
        WriteGfxPointer(*m_Stream, state);
    }
    else if (m_Backend != nullptr && state != nullptr)
    {
        m_Backend->SetBlendState(static_cast<const ClientDeviceBlendState*>(state)->backend);
    }
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetDepthState);
        WriteGfxPointer(*m_Stream, state);
    }
    else if (m_Backend != nullptr && state != nullptr)
    {
        m_Backend->SetDepthState(static_cast<const ClientDeviceDepthState*>(state)->backend);
    }
}

// The stencil reference is not part of the state record. It travels beside it, so one state can be
// used with many reference values.
void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int32_t stencilRef)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetStencilState);
        WriteGfxPointer(*m_Stream, state);
        WriteGfxUnit(*m_Stream, stencilRef);
    }
    else if (m_Backend != nullptr && state != nullptr)
    {
        m_Backend->SetStencilState(static_cast<const ClientDeviceStencilState*>(state)->backend, stencilRef);
    }
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetRasterState);
        WriteGfxPointer(*m_Stream, state);
    }
    else if (m_Backend != nullptr && state != nullptr)
    {
        m_Backend->SetRasterState(static_cast<const ClientDeviceRasterState*>(state)->backend);
    }
}

// ---- Textures and programs ----

void GfxDeviceClient::SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->SetTextures(programType, count, textures);
        return;
    }
    // A negative count becomes 0, and the header says how many bindings follow. With count 3 the
    // reader finds a header naming 3 and then three GfxTextureBinding structs.
    uint32_t bindings = count > 0 ? uint32_t(count) : 0;
    BeginCommand(kGfxCmd_SetTextures);
    WriteGfxUnit(*m_Stream, GfxTexturesHeader{uint32_t(programType), bindings});
    // The bindings are copied into the stream, so the caller may reuse its array as soon as this
    // returns.
    m_Stream->WriteBytes(textures, bindings * uint32_t(sizeof(GfxTextureBinding)), 4);
}

void GfxDeviceClient::SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params)
{
    if (!m_Threaded && !m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->SetTextureParams(textureID, dimension, params);
        return;
    }
    // Value-initialised, so that fields not set below travel as zero and not as leftover stack
    // bytes.
    GfxTextureParamsPayload payload{};
    payload.textureID = uint32_t(textureID);
    payload.dimension = uint32_t(dimension);
    payload.filterMode = uint32_t(params.filterMode);
    payload.wrapMode = uint32_t(params.wrapMode);
    payload.anisotropy = params.anisotropy;
    payload.mipBias = params.mipBias;
    payload.hasMipMaps = params.hasMipMaps ? 1 : 0;
    payload.colorSpace = uint32_t(params.colorSpace);
    // The payload's furtherSampling field carries the shadow sampling mode.
    payload.furtherSampling = uint32_t(params.shadowSamplingMode);
    BeginCommand(kGfxCmd_SetTextureParams);
    WriteGfxUnit(*m_Stream, payload);
    Submit();
}

// Flattens the whole sheet into bytes and puts those in the stream. The caller may change or
// release the sheet right after the call, because nothing queued points to it.
// SetShaderPropertiesShared avoids the copy but has to hold a reference.
void GfxDeviceClient::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->SetShaderPropertiesCopied(properties);
        return;
    }
    dynamic_array<uint8_t> flat(kMemTempAlloc);
    // The buffer must have its full size before WriteFlat runs, since that call gets only a
    // pointer and no length.
    flat.resize(properties.FlatSize());
    properties.WriteFlat(flat.data());
    BeginCommand(kGfxCmd_SetShaderPropertiesCopied);
    // The size goes ahead of the block as a 64-bit value, so the reader knows how many bytes to
    // take.
    WriteGfxUnit(*m_Stream, uint64_t(flat.size()));
    WriteGfxDataBlock(*m_Stream, flat.data(), uint32_t(flat.size()), false, IsRecording());
    Submit();
}

// Passes the sheet by address instead of by value when that is possible. There are three ways out:
// the back end directly, a flat copy while recording, or a counted reference for the render
// thread.
void GfxDeviceClient::SetShaderPropertiesShared(const ShaderPropertySheet& properties)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->SetShaderPropertiesShared(properties);
        return;
    }
    // A recording may be replayed after the caller let the sheet go: it keeps a copy.
    if (IsRecording())
    {
        SetShaderPropertiesCopied(properties);
        return;
    }
    // The render thread reads the sheet itself, later: it holds a reference until then.
    const_cast<ShaderPropertySheet&>(properties).AddRef();
    BeginCommand(kGfxCmd_SetShaderPropertiesShared);
    WriteGfxPointer(*m_Stream, &properties);
    Submit();
}

// Sets the programs of all stages together. It first works out which stages are active, then
// either forwards to the back end or writes one payload with all addresses, followed by the
// parameter values of each bound stage. The values are evaluated here, on the calling thread, so
// later changes to the properties do not reach this command.
void GfxDeviceClient::SetShadersMainThread(GpuProgram* const programs[kGpuProgramStageCount],
                                           GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                           const ShaderPropertySheet* properties)
{
    // All flags are cleared first, because a stage that gets no program in this call must not stay
    // active from the previous one.
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
        m_Context->activeStages[type] = false;
    m_Context->shadersSet = true;
    GpuProgram* bound[kGpuProgramStageCount] = {};
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
    {
        // A stage needs both its program and its parameters. With either missing it counts as
        // unbound and gets address 0 in the payload.
        if (programs[type] == nullptr || parameters[type] == nullptr)
            continue;
        bound[type] = programs[type];
        int32_t kind = programs[type]->GetImplementationKind();
        // A program counts for its slot only if its implementation kind equals the slot number. A
        // program of another kind is still bound but does not mark the slot as active.
        if (kind == type)
            m_Context->activeStages[type] = true;
        // A linked GL program serves the vertex and fragment stages together.
        if (kind == kGLProgramKind)
            m_Context->activeStages[1] = m_Context->activeStages[2] = true;
    }
    if (!m_Serializing)
    {
        ForwardShaders(bound, parameters, properties);
        return;
    }
    GfxSetShadersPayload payload{};
    // The addresses of all stages go first. The reader learns from them which stages have a value
    // block behind the payload, since unbound stages write none.
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
    {
        payload.programs[type] = Address(bound[type]);
        payload.parameters[type] = bound[type] != nullptr ? Address(parameters[type]) : 0;
    }
    BeginCommand(kGfxCmd_SetShaders);
    WriteGfxUnit(*m_Stream, payload);
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
    {
        if (bound[type] == nullptr)
            continue;
        // One scratch array serves all stages and calls. Clearing it matters: the length written
        // below is its total size and would otherwise include the previous stage's values.
        m_ParameterScratch.clear();
        // While recording, the values land after the length word; their patches say where.
        int64_t basePosition = IsRecording() ? int64_t((m_Stream->GetCurrentSize() + 3u) & ~3u) + 4 : 0;
        // Raised by WriteParameterValues. It marks the context invalid, which makes EndRecording
        // release the list and return false.
        bool missing = false;
        WriteParameterValues(*parameters[type], properties, nullptr, m_BuiltinParams, m_ParameterScratch, basePosition,
                             IsRecording() ? &m_Context->patches : nullptr, &missing);
        // A texture that fell back to its default could not be refreshed by a replay.
        if (missing)
            m_Context->invalid = true;
        // Each bound stage writes its byte count and then its bytes, in stage order.
        WriteGfxUnit(*m_Stream, uint32_t(m_ParameterScratch.size()));
        m_Stream->WriteBytes(m_ParameterScratch.data(), uint32_t(m_ParameterScratch.size()), 4);
    }
}

// The direct path of SetShadersMainThread. A back end that is not threadable gets the sets and
// properties and evaluates them itself; a threadable one gets value streams that are prepared
// here.
void GfxDeviceClient::ForwardShaders(GpuProgram* const programs[kGpuProgramStageCount],
                                     GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                     const ShaderPropertySheet* properties)
{
    if (m_Backend == nullptr)
        return;
    if (!m_Backend->IsThreadable())
    {
        m_Backend->SetShadersMainThread(programs, parameters, properties);
        return;
    }
    // One array per stage, all alive until the function ends. The start pointers handed to the
    // back end point into them, so a single reused array would not do.
    dynamic_array<uint8_t> streams[kGpuProgramStageCount] = {
        dynamic_array<uint8_t>(kMemTempAlloc), dynamic_array<uint8_t>(kMemTempAlloc),
        dynamic_array<uint8_t>(kMemTempAlloc), dynamic_array<uint8_t>(kMemTempAlloc),
        dynamic_array<uint8_t>(kMemTempAlloc), dynamic_array<uint8_t>(kMemTempAlloc)};
    const GpuProgramParameterSet* sets[kGpuProgramStageCount] = {};
    const uint8_t* starts[kGpuProgramStageCount] = {};
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
    {
        if (programs[type] == nullptr)
            continue;
        // Base position 0 and no patch list, because these values are used at once and never
        // replayed.
        WriteParameterValues(*parameters[type], properties, nullptr, m_BuiltinParams, streams[type], 0, nullptr,
                             nullptr);
        sets[type] = parameters[type];
        // Taken only after the values are written, since the array may move its storage while it
        // grows.
        starts[type] = streams[type].data();
    }
    // The cast relies on the IsThreadable check above.
    static_cast<GfxThreadableDevice*>(m_Backend)->SetShadersThreadable(programs, sets, starts);
}

// The range test comes before the array access, so an out-of-range type is simply not active. The
// flags are those of the current context: during a recording it answers for the recorded commands,
// not for the main stream.
bool GfxDeviceClient::IsShaderActive(int32_t programType) const
{
    return programType >= 0 && programType < kGpuProgramStageCount && m_Context->activeStages[programType];
}

// Creates the program and waits for it, because the caller needs both the pointer and the outputs
// on return. When threaded, the render thread writes its answer through addresses in the payload.
GpuProgram* GfxDeviceClient::CreateGpuProgram(int32_t programType, const uint8_t* source, size_t size,
                                              GpuProgramOutputs& outputs)
{
    if (!m_Threaded)
        return m_Backend != nullptr ? m_Backend->CreateGpuProgram(programType, source, size, outputs) : nullptr;
    // Lives on this stack frame while the render thread writes to it, so the function must not
    // return before WaitForWorker has. Until then it is null, which is also what the caller gets
    // if no program is delivered.
    GpuProgram* reply = nullptr;
    GfxCreateGpuProgramPayload payload{};
    payload.programType = uint32_t(programType);
    payload.source = Address(source);
    payload.sourceSize = uint32_t(size);
    payload.outputs = Address(&outputs);
    payload.reply = Address(&reply);
    // Never recorded: the program is needed now, so it goes to the main ring even meanwhile.
    StreamRingBuffer* current = m_Stream;
    // Switched before BeginCommand, so that no part of the command ends up in a recording.
    m_Stream = m_MainRing;
    BeginCommand(kGfxCmd_CreateGpuProgram);
    WriteGfxUnit(*m_Stream, payload);
    Submit();
    WaitForWorker();
    // The earlier stream is put back only if m_Stream still is the main ring; a stream set by
    // something else in the meantime is left alone.
    if (m_Stream == m_MainRing)
        m_Stream = current;
    // The fence stands between the wait and the read of reply, which another thread has written.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return reply;
}

// Only the pointer is queued, so the sub-program has to stay alive until the render thread reaches
// the command. The caller must not free it.
void GfxDeviceClient::DestroySubProgram(ShaderSubProgram* subProgram)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DestroySubProgram);
        WriteGfxPointer(*m_Stream, subProgram);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->DestroySubProgram(subProgram);
    }
}

void GfxDeviceClient::DestroyGpuProgram(GpuProgram* program)
{
    // A call made on the render thread itself goes straight to the back end and not into the
    // stream that this thread reads. From other threads the destruction queues behind the commands
    // that still use the program.
    if (m_Threaded && !IsBackendGfxDeviceThread())
    {
        BeginCommand(kGfxCmd_DestroyGpuProgram);
        WriteGfxPointer(*m_Stream, program);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->DestroyGpuProgram(program);
    }
    else
    {
        // Without a back end the base class destroys the program, so it is not left behind.
        GfxDevice::DestroyGpuProgram(program);
    }
}

void GfxDeviceClient::RegisterConstantBuffer(int32_t nameID, int32_t size)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_RegisterConstantBuffer);
        WriteGfxUnit(*m_Stream, nameID);
        WriteGfxUnit(*m_Stream, size);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->RegisterConstantBuffer(nameID, size);
    }
}

void GfxDeviceClient::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension)
{
    if (m_Serializing)
    {
        GfxRegisterNativeTexturePayload payload{};
        payload.textureID = uint32_t(textureID);
        // Widened to 64 bits, so the payload has the same layout on 32-bit and 64-bit platforms.
        payload.nativeTexture = uint64_t(nativeTexture);
        payload.dimension = dimension;
        BeginCommand(kGfxCmd_RegisterNativeTexture);
        WriteGfxUnit(*m_Stream, payload);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->RegisterNativeTexture(textureID, nativeTexture, dimension);
    }
}

void GfxDeviceClient::UnregisterNativeTexture(int32_t textureID)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_UnregisterNativeTexture);
        WriteGfxUnit(*m_Stream, textureID);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->UnregisterNativeTexture(textureID);
    }
}

// Sends the description of the texture and then its bytes. The direct call is used only if there
// is neither a render thread nor a recording.
void GfxDeviceClient::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                      int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    if (!m_Threaded && !m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UploadTexture2D(textureID, dimension, data, dataSize, width, height, format, mipCount,
                                       uploadFlags, usageMode, colorSpace);
        return;
    }
    BeginCommand(kGfxCmd_UploadTexture2D);
    // The payload is filled by position, and its order differs from the parameter list: the data
    // pointer is left out and the size stands third. A new field has to be added at the same place
    // in both.
    WriteGfxUnit(*m_Stream, GfxUploadTexture2DPayload{textureID, dimension, uint32_t(dataSize), width, height, format,
                                                       mipCount, uploadFlags, usageMode, colorSpace});
    // The flag in uploadFlags decides whether the block may be passed by reference; the last
    // argument tells the writer that a list is recording, whose commands can be read again later.
    WriteGfxDataBlock(*m_Stream, data, uint32_t(dataSize), (uploadFlags & kGfxDataByReference) != 0, IsRecording());
}

// Updates a rectangle of one mip level. There is no upload flag here, so the block is written with
// by-reference switched off and the caller may reuse its memory after the call.
void GfxDeviceClient::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize,
                                             int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height,
                                             int32_t format, int32_t colorSpace)
{
    if (!m_Threaded && !m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UploadTextureSubData2D(textureID, data, dataSize, mipLevel, x, y, width, height, format,
                                              colorSpace);
        return;
    }
    BeginCommand(kGfxCmd_UploadTextureSubData2D);
    WriteGfxUnit(*m_Stream, GfxUploadTextureSubData2DPayload{textureID, uint32_t(dataSize), mipLevel, x, y, width,
                                                              height, format, colorSpace});
    WriteGfxDataBlock(*m_Stream, data, uint32_t(dataSize), false, IsRecording());
}

// All faces come in one block. dataSize covers the whole block, while faceDataSize lets the back
// end find where each face begins.
void GfxDeviceClient::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize,
                                        size_t faceDataSize, int32_t faceWidth, int32_t format, int32_t mipCount,
                                        uint32_t uploadFlags, int32_t colorSpace)
{
    if (!m_Threaded && !m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UploadTextureCube(textureID, data, dataSize, faceDataSize, faceWidth, format, mipCount,
                                         uploadFlags, colorSpace);
        return;
    }
    BeginCommand(kGfxCmd_UploadTextureCube);
    WriteGfxUnit(*m_Stream, GfxUploadTextureCubePayload{textureID, uint32_t(dataSize), uint32_t(faceDataSize),
                                                         faceWidth, format, mipCount, uploadFlags, colorSpace});
    WriteGfxDataBlock(*m_Stream, data, uint32_t(dataSize), (uploadFlags & kGfxDataByReference) != 0, IsRecording());
}

void GfxDeviceClient::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                      int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags)
{
    if (!m_Threaded && !m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UploadTexture3D(textureID, data, dataSize, width, height, depth, format, mipCount,
                                       uploadFlags);
        return;
    }
    BeginCommand(kGfxCmd_UploadTexture3D);
    WriteGfxUnit(*m_Stream, GfxUploadTexture3DPayload{textureID, uint32_t(dataSize), width, height, depth, format,
                                                       mipCount, uploadFlags});
    WriteGfxDataBlock(*m_Stream, data, uint32_t(dataSize), (uploadFlags & kGfxDataByReference) != 0, IsRecording());
}

// The deletion queues behind the draws and uploads that were written before it and still name this
// ID.
void GfxDeviceClient::DeleteTexture(int32_t textureID)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DeleteTexture);
        WriteGfxUnit(*m_Stream, textureID);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->DeleteTexture(textureID);
    }
}

// Common writer for objects that are named through their address. Textures have an integer ID
// instead, so SetTextureName builds its own payload.
void GfxDeviceClient::WriteName(uint32_t command, const void* object, const char* name)
{
    const char* text = name != nullptr ? name : "";
    // The length includes the terminating zero, so the reader can use the name in place as a C
    // string: "Shadow" has 6 characters and is sent with length 7.
    uint32_t length = uint32_t(std::strlen(text)) + 1;
    BeginCommand(command);
    WriteGfxUnit(*m_Stream, GfxNamedObjectPayload{Address(object), length, 0});
    WriteGfxName(*m_Stream, text, length);
}

void GfxDeviceClient::SetTextureName(int32_t textureID, const char* name)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->SetTextureName(textureID, name);
        return;
    }
    const char* text = name != nullptr ? name : "";
    uint32_t length = uint32_t(std::strlen(text)) + 1;
    BeginCommand(kGfxCmd_SetTextureName);
    WriteGfxUnit(*m_Stream, GfxTextureNamePayload{textureID, length});
    WriteGfxName(*m_Stream, text, length);
}

void GfxDeviceClient::SetRenderSurfaceName(RenderSurface* surface, const char* name)
{
    if (m_Serializing)
        WriteName(kGfxCmd_SetRenderSurfaceName, surface, name);
    else if (m_Backend != nullptr)
        m_Backend->SetRenderSurfaceName(BackendSurfaceOf(surface), name);
}

void GfxDeviceClient::SetBufferName(GfxBuffer* buffer, const char* name)
{
    // The queued command names the client's buffer record, while the direct call has to pass the
    // back end's own buffer.
    if (m_Serializing)
        WriteName(kGfxCmd_SetBufferName, buffer, name);
    else if (m_Backend != nullptr)
        m_Backend->SetBufferName(BackendBufferOf(buffer), name);
}

void GfxDeviceClient::SetGpuProgramName(GpuProgram* program, const char* name)
{
    if (m_Serializing)
        WriteName(kGfxCmd_SetGpuProgramName, program, name);
    else if (m_Backend != nullptr)
        m_Backend->SetGpuProgramName(program, name);
}

// ---- Buffers ----

IndexBuffer* GfxDeviceClient::CreateIndexBuffer()
{
    auto* buffer = static_cast<ThreadedIndexBuffer*>(static_cast<IndexBuffer*>(CreateThreadedBuffer(kGfxBufferIndex)));
    // Each buffer is linked when it is created and unlinked in DeleteBuffer, so the two calls have
    // to stay paired.
    LinkBuffer(*buffer);
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_CreateIndexBuffer);
        WriteGfxPointer(*m_Stream, buffer);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        buffer->backend = m_Backend->CreateIndexBuffer();
    }
    return buffer;
}

VertexBuffer* GfxDeviceClient::CreateVertexBuffer()
{
    auto* buffer =
        static_cast<ThreadedVertexBuffer*>(static_cast<VertexBuffer*>(CreateThreadedBuffer(kGfxBufferVertex)));
    LinkBuffer(*buffer);
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_CreateVertexBuffer);
        // Written as the address of the GfxBuffer base, the form in which UpdateBuffer and
        // DeleteBuffer name the buffer too.
        WriteGfxPointer(*m_Stream, static_cast<GfxBuffer*>(buffer));
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        buffer->backend = m_Backend->CreateVertexBuffer();
    }
    return buffer;
}

void GfxDeviceClient::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size,
                                   const void* data, uint32_t flags)
{
    if (buffer == nullptr)
        return;
    // The client's record learns the new layout immediately, whatever the render thread is doing.
    // BeginBufferWrite depends on this when it asks the record for its size.
    buffer->SetLayout(usage, strideOrFormat, size);
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UpdateBuffer(BackendBufferOf(buffer), usage, strideOrFormat, size, data, flags);
        return;
    }
    // The payload's last word tells the reader whether a data block follows. Without data only the
    // layout is sent, and the block is left out entirely.
    bool hasData = data != nullptr;
    BeginCommand(kGfxCmd_UpdateBuffer);
    WriteGfxUnit(*m_Stream, GfxUpdateBufferPayload{Address(static_cast<GfxBuffer*>(buffer)), usage, strideOrFormat,
                                                    size, flags, hasData ? 1u : 0u});
    if (hasData)
        WriteGfxDataBlock(*m_Stream, data, size, (flags & kGfxDataByReference) != 0, IsRecording());
}

// Gives up the staging memory and the link at once. The record itself is destroyed here only in
// direct mode: when serializing, queued commands may still refer to it, so it travels with the
// delete command.
void GfxDeviceClient::DeleteBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    ThreadedBufferBackend* threaded = ThreadedBackendOf(buffer);
    // Staging memory belongs to the client alone. A write that was begun but not ended is lost
    // here.
    ORVEX_FREE(kMemGfxThread, threaded->staging);
    threaded->staging = nullptr;
    UnlinkBuffer(*buffer);
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DeleteBuffer);
        WriteGfxPointer(*m_Stream, buffer);
        Submit();
        return;
    }
    // The back end's buffer goes first, because the record that knows it is destroyed next.
    if (m_Backend != nullptr)
        m_Backend->DeleteBuffer(BackendBufferOf(buffer));
    DestroyThreadedBuffer(buffer);
}

// ---- Batched drawing ----

void GfxDeviceClient::AddBatchedDrawStats(int32_t primitives, int32_t vertices, int32_t objects)
{
    if (m_Threaded)
    {
        BeginCommand(kGfxCmd_AddBatchedDrawStats);
        WriteGfxUnit(*m_Stream, GfxStatsPayload{primitives, vertices, objects});
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->AddBatchedDrawStats(primitives, vertices, objects);
    }
}

// Same payload as AddBatchedDrawStats under another command, so that the back end can keep the two
// counts apart.
void GfxDeviceClient::AddDynamicBatchStats(int32_t primitives, int32_t vertices, int32_t objects)
{
    if (m_Threaded)
    {
        BeginCommand(kGfxCmd_AddDynamicBatchStats);
        WriteGfxUnit(*m_Stream, GfxStatsPayload{primitives, vertices, objects});
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->AddDynamicBatchStats(primitives, vertices, objects);
    }
}

void GfxDeviceClient::ReleaseSharedVertexData(ThreadSharedObject* data)
{
    if (data == nullptr)
        return;
    // Batched draws before this call reference the data; the render thread reads them later.
    if (m_Threaded)
    {
        // The release queues behind those draws, so the reference is dropped only after they have
        // been read. Dropping it here could free the vertices under them.
        BeginCommand(kGfxCmd_ReleaseSharedVertexData);
        WriteGfxPointer(*m_Stream, data);
        Submit();
        return;
    }
    GfxDevice::ReleaseSharedVertexData(data);
}

// The reference drops travel behind the commands that may still read the object, and the
// render thread drops them without asking the back end.
void GfxDeviceClient::ReleaseAsyncCommandArg(GfxDeviceAsyncCommand::Arg* argument)
{
    if (argument == nullptr)
        return;
    // In direct mode nothing is queued that could still read the argument, so the reference can go
    // now. The base class does it when there is no back end, otherwise it would never be dropped.
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->ReleaseAsyncCommandArg(argument);
        else
            GfxDevice::ReleaseAsyncCommandArg(argument);
        return;
    }
    BeginCommand(kGfxCmd_ReleaseAsyncCommandArg);
    WriteGfxPointer(*m_Stream, argument);
    Submit();
}

// Works like ReleaseAsyncCommandArg, for the pixel data that texture uploads may share with the
// render thread.
void GfxDeviceClient::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (data == nullptr)
        return;
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->ReleaseSharedTextureData(data);
        else
            GfxDevice::ReleaseSharedTextureData(data);
        return;
    }
    BeginCommand(kGfxCmd_ReleaseSharedTextureData);
    WriteGfxPointer(*m_Stream, data);
    Submit();
}

void GfxDeviceClient::AddSetPassCall()
{
    if (m_Threaded)
        BeginCommand(kGfxCmd_AddSetPassCall);
    else if (m_Backend != nullptr)
        m_Backend->AddSetPassCall();
}

// Opens a batch. DynamicBatchMesh then adds one mesh per call and EndDynamicBatching closes it, so
// the three must be called in this order. The counts are given up front for the whole batch.
void GfxDeviceClient::BeginDynamicBatching(const VertexInputBindings& bindings, uint32_t channelValue,
                                           uint32_t stride, VertexDeclaration* declaration, uint32_t vertexCount,
                                           uint32_t indexCount, int32_t topology)
{
    if (!m_Threaded)
    {
        if (m_Backend != nullptr)
            m_Backend->BeginDynamicBatching(bindings, channelValue, stride, BackendDeclarationOf(declaration),
                                            vertexCount, indexCount, topology);
        return;
    }
    GfxBeginDynamicBatchingPayload payload{};
    payload.bindings = bindings;
    payload.channelValue = channelValue;
    payload.stride = stride;
    // The client's declaration travels as it is. Its back-end declaration may not exist yet when
    // this is written, so only the direct path looks it up here.
    payload.declaration = Address(declaration);
    payload.vertexCount = vertexCount;
    payload.indexCount = indexCount;
    payload.topology = topology;
    BeginCommand(kGfxCmd_BeginDynamicBatching);
    WriteGfxUnit(*m_Stream, payload);
}

// Adds one mesh to the open batch. The matrix is copied into the payload, but vertices and indices
// go by address, so the caller must keep both unchanged until the render thread has read them.
// Shared vertex data is therefore let go through ReleaseSharedVertexData, which queues behind this
// command.
void GfxDeviceClient::DynamicBatchMesh(const Matrix4x4f& matrix, const uint8_t* vertexSource, uint32_t firstVertex,
                                       uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                       uint32_t channelFlags)
{
    if (!m_Threaded)
    {
        if (m_Backend != nullptr)
            m_Backend->DynamicBatchMesh(matrix, vertexSource, firstVertex, vertexCount, indices, indexCount,
                                        channelFlags);
        return;
    }
    GfxDynamicBatchMeshPayload payload{};
    // The size is taken from the payload's field, so exactly the destination is filled.
    std::memcpy(payload.matrix.values, matrix.m_Data, sizeof(payload.matrix.values));
    payload.vertexSource = Address(vertexSource);
    payload.firstVertex = firstVertex;
    payload.vertexCount = vertexCount;
    payload.indices = Address(indices);
    payload.indexCount = indexCount;
    payload.channelFlags = channelFlags;
    BeginCommand(kGfxCmd_DynamicBatchMesh);
    WriteGfxUnit(*m_Stream, payload);
    Submit();
}

// Closes the batch. The transform type is given only now, after all meshes have been added.
void GfxDeviceClient::EndDynamicBatching(int32_t transformType)
{
    if (m_Threaded)
    {
        BeginCommand(kGfxCmd_EndDynamicBatching);
        WriteGfxUnit(*m_Stream, transformType);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->EndDynamicBatching(transformType);
    }
}

// ---- Render surfaces ----

size_t GfxDeviceClient::GetRenderSurfaceRecordSize(bool color) const
{
    (void)color;
    // Colour and depth surfaces use the same client record. It is larger than the shared
    // RenderSurface because it also holds the pointer to the back end's surface, to which
    // AllocRenderSurface casts.
    return sizeof(ClientDeviceRenderSurface);
}

// Takes the record from the base class and returns it at once. In direct mode the back end's
// surface is attached here; when serializing, the command names the record and its kind, 1 for
// colour and 0 for depth.
RenderSurface* GfxDeviceClient::AllocRenderSurface(bool color)
{
    RenderSurface* surface = GfxDevice::AllocRenderSurface(color);
    if (surface == nullptr)
        return nullptr;
    surface->dimension = 2;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_AllocRenderSurface);
        WriteGfxPointer(*m_Stream, surface);
        WriteGfxUnit(*m_Stream, uint32_t(color ? 1 : 0));
    }
    else if (m_Backend != nullptr)
    {
        static_cast<ClientDeviceRenderSurface*>(surface)->backend = m_Backend->AllocRenderSurface(color);
    }
    return surface;
}

void GfxDeviceClient::FreeRenderSurface(RenderSurface* surface)
{
    if (surface == nullptr)
        return;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_FreeRenderSurface);
        WriteGfxPointer(*m_Stream, surface);
        // The record is not freed on this path: earlier commands in the stream still point to it,
        // and it travels with the free command.
        return;
    }
    // The back end's surface is freed before the record, since the record holds the only pointer
    // used to find it.
    if (m_Backend != nullptr)
        m_Backend->FreeRenderSurface(BackendSurfaceOf(surface));
    GfxDevice::FreeRenderSurface(surface);
}

// When serializing, true means that the request was queued, not that the surface exists; a later
// failure does not come back through this call. In direct mode the result is the back end's own.
bool GfxDeviceClient::CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_CreateColorSurfacePlatform);
        WriteGfxPointer(*m_Stream, surface);
        WriteGfxUnit(*m_Stream, colorFormat);
        return true;
    }
    RenderSurface* backend = BackendSurfaceOf(surface);
    if (m_Backend == nullptr || backend == nullptr)
        return false;
    // Brings the description that was set on the client's record over to the back end's surface
    // before it is created. Only the shared RenderSurface part is copied, so whatever the back end
    // keeps behind it stays untouched.
    std::memcpy(static_cast<void*>(backend), surface, sizeof(RenderSurface));
    return m_Backend->CreateColorSurfacePlatform(backend, colorFormat);
}

// Depth counterpart of CreateColorSurfacePlatform, with the same meaning of the result and the
// same copy of the shared fields first.
bool GfxDeviceClient::CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_CreateDepthSurfacePlatform);
        WriteGfxPointer(*m_Stream, surface);
        WriteGfxUnit(*m_Stream, depthFormat);
        return true;
    }
    RenderSurface* backend = BackendSurfaceOf(surface);
    if (m_Backend == nullptr || backend == nullptr)
        return false;
    std::memcpy(static_cast<void*>(backend), surface, sizeof(RenderSurface));
    return m_Backend->CreateDepthSurfacePlatform(backend, depthFormat);
}

void GfxDeviceClient::DestroyRenderSurfacePlatform(RenderSurface* surface)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DestroyRenderSurfacePlatform);
        WriteGfxPointer(*m_Stream, surface);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->DestroyRenderSurfacePlatform(BackendSurfaceOf(surface));
    }
}

void GfxDeviceClient::CopyRenderSurfaceDesc(RenderSurface* destination, const RenderSurface* source)
{
    // Copying a surface onto itself is left out, because memcpy must not be given overlapping
    // memory and there would be nothing to change.
    if (destination == nullptr || source == nullptr || destination == source)
        return;
    // Only the shared fields: each record keeps its own back-end surface.
    std::memcpy(static_cast<void*>(destination), source, sizeof(RenderSurface));
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_CopyRenderSurfaceDesc);
        WriteGfxPointer(*m_Stream, destination);
        WriteGfxPointer(*m_Stream, source);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->CopyRenderSurfaceDesc(BackendSurfaceOf(destination), BackendSurfaceOf(source));
    }
}

// Remembers the targets on the client, so that queries need no wait, and then passes them on. In
// direct mode client surfaces are replaced by the back end's; when serializing, their client
// addresses are sent.
void GfxDeviceClient::SetRenderTargets(const RenderTargetSetup& setup)
{
    // The count is limited to the size of the colour array: -1 becomes 0 and anything above
    // kMaxColorSurfaces becomes kMaxColorSurfaces.
    int32_t colorCount = setup.colorCount < 0 ? 0 : setup.colorCount;
    if (colorCount > RenderTargetSetup::kMaxColorSurfaces)
        colorCount = RenderTargetSetup::kMaxColorSurfaces;
    // Has to run before the active surfaces are overwritten below, since it compares the old ones
    // with the new.
    if (m_Stats.IsTimerRunning())
        MarkSurfacesLeft(setup, colorCount);
    // Slots past the count are cleared, so no surface from an earlier setup is still reported as
    // active.
    for (int32_t i = 0; i < RenderTargetSetup::kMaxColorSurfaces; ++i)
        m_ActiveColor[i] = i < colorCount ? setup.color[i] : nullptr;
    m_ActiveDepth = setup.depth;
    m_ActiveColorCount = colorCount;
    m_ReservedWord = setup.cubeFace;
    const RenderSurface* color = m_ActiveColor[0];
    // A mismatch is only reported and the targets are set all the same. A 1024x1024 colour surface
    // with a 512x512 depth surface gives the message; a back-buffer colour surface is not
    // compared.
    if (color != nullptr && !color->backBuffer && setup.depth != nullptr &&
        (color->width != setup.depth->width || color->height != setup.depth->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    if (!m_Serializing)
    {
        if (m_Backend == nullptr)
            return;
        // Starts from a full copy, so mip level, cube face and flags carry over and only the
        // surfaces are replaced.
        RenderTargetSetup backend = setup;
        for (int32_t i = 0; i < colorCount; ++i)
        {
            RenderSurface* surface = BackendSurfaceOf(setup.color[i]);
            // A surface without a back-end counterpart stands for the back buffer here, and the
            // depth surface below is treated the same way.
            backend.color[i] = surface != nullptr ? surface : m_Backend->GetBackBufferColorSurface();
        }
        RenderSurface* depth = BackendSurfaceOf(setup.depth);
        backend.depth = depth != nullptr ? depth : m_Backend->GetBackBufferDepthSurface();
        m_Backend->SetRenderTargets(backend);
        return;
    }
    GfxRenderTargetsPayload payload{};
    for (int32_t i = 0; i < RenderTargetSetup::kMaxColorSurfaces; ++i)
        payload.color[i] = Address(setup.color[i]);
    payload.depth = Address(setup.depth);
    payload.colorCount = colorCount;
    payload.mipLevel = setup.mipLevel;
    payload.cubeFace = setup.cubeFace;
    payload.flags = setup.flags;
    BeginCommand(kGfxCmd_SetRenderTargets);
    WriteGfxUnit(*m_Stream, payload);
    Submit();
}

// Marks surfaces that are about to be unbound although they still have contents. Those whose state
// is kSurfaceContentNone, for example after DiscardContents, keep that state.
void GfxDeviceClient::MarkSurfacesLeft(const RenderTargetSetup& setup, int32_t colorCount)
{
    for (int32_t i = 0; i < m_ActiveColorCount; ++i)
    {
        // Surfaces are compared slot by slot, so one that moves to another slot counts as left.
        // The count is tested first, because entries of the setup beyond it are not in use.
        bool kept = i < colorCount && setup.color[i] == m_ActiveColor[i];
        if (!kept && GetSurfaceContentState(m_ActiveColor[i]) != kSurfaceContentNone)
            SetSurfaceContentState(m_ActiveColor[i], kSurfaceContentLeftWithContents);
    }
    if (m_ActiveDepth != setup.depth && GetSurfaceContentState(m_ActiveDepth) != kSurfaceContentNone)
        SetSurfaceContentState(m_ActiveDepth, kSurfaceContentLeftWithContents);
}

// Returns null for an index outside the array and also for a slot that has no surface bound.
RenderSurface* GfxDeviceClient::GetActiveRenderColorSurface(int32_t index) const
{
    if (index < 0 || index >= RenderTargetSetup::kMaxColorSurfaces)
        return nullptr;
    return m_ActiveColor[index];
}

void GfxDeviceClient::ResolveColorSurface(RenderSurface* source, RenderSurface* destination)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_ResolveColorSurface);
        WriteGfxPointer(*m_Stream, source);
        WriteGfxPointer(*m_Stream, destination);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->ResolveColorSurface(BackendSurfaceOf(source), BackendSurfaceOf(destination));
    }
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurface* color, RenderSurface* depth)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_ResolveDepthIntoTexture);
        // Both addresses go in one payload; ResolveColorSurface writes them as two separate
        // pointers, so the two commands have to be read differently.
        WriteGfxUnit(*m_Stream, GfxSurfacePairPayload{Address(color), Address(depth)});
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->ResolveDepthIntoTexture(BackendSurfaceOf(color), BackendSurfaceOf(depth));
    }
}

void GfxDeviceClient::DiscardContents(RenderSurface*& surface)
{
    if (surface == nullptr)
        return;
    // The mark is set on the client at once, without waiting for the render thread, so a following
    // SetRenderTargets does not report the surface as left with contents.
    SetSurfaceContentState(surface, kSurfaceContentNone);
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DiscardContents);
        WriteGfxPointer(*m_Stream, surface);
    }
    else if (m_Backend != nullptr && surface != nullptr)
    {
        m_Backend->DiscardContents(static_cast<ClientDeviceRenderSurface*>(surface)->backend);
    }
}

void GfxDeviceClient::SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetSurfaceHint);
        WriteGfxUnit(*m_Stream, GfxSurfaceHintPayload{Address(surface), first, second});
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetSurfaceHint(BackendSurfaceOf(surface), first, second);
    }
}

// Tells the back end about new back-buffer surfaces and brings the client's own two records up to
// date. The records are overwritten in place, so pointers to them that were handed out earlier
// stay valid.
void GfxDeviceClient::SetBackBufferColorDepthSurface(RenderSurface* color, RenderSurface* depth)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_SetBackBufferColorDepthSurface);
        WriteGfxPointer(*m_Stream, color);
        WriteGfxPointer(*m_Stream, depth);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->SetBackBufferColorDepthSurface(BackendSurfaceOf(color), BackendSurfaceOf(depth));
    }
    // Skipped for null, which leaves the record as it is, and for the record itself, which must
    // not be copied onto itself.
    if (color != nullptr && color != m_BackBufferColor)
        std::memcpy(static_cast<void*>(m_BackBufferColor), color, sizeof(RenderSurface));
    if (depth != nullptr && depth != m_BackBufferDepth)
        std::memcpy(static_cast<void*>(m_BackBufferDepth), depth, sizeof(RenderSurface));
    // Set after the copies, because those overwrite this field with the source's value.
    // SetRenderTargets relies on it to leave the back buffer out of its size check.
    m_BackBufferColor->backBuffer = true;
    m_BackBufferDepth->backBuffer = true;
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                            int32_t width, int32_t height)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_GrabIntoRenderTexture);
        WriteGfxUnit(*m_Stream, GfxGrabPayload{Address(color), Address(depth), x, y, width, height});
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->GrabIntoRenderTexture(BackendSurfaceOf(color), BackendSurfaceOf(depth), x, y, width, height);
    }
}

// ---- Staged buffer writes ----

void* GfxDeviceClient::BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size)
{
    if (buffer == nullptr)
        return nullptr;
    if (!m_Serializing)
        return m_Backend != nullptr ? m_Backend->BeginBufferWrite(BackendBufferOf(buffer), offset, size) : nullptr;
    ThreadedBufferBackend* threaded = ThreadedBackendOf(buffer);
    // Offset 0 and size 0 together mean the whole buffer: for a buffer of 4096 bytes this stages
    // 4096. Offset 256 with size 0 stages nothing and returns null.
    if (offset == 0 && size == 0)
        size = buffer->GetSize();
    // A write that was begun and never ended is thrown away, since a buffer has only one staging
    // block.
    if (threaded->staging != nullptr)
        ORVEX_FREE(kMemGfxThread, threaded->staging);
    threaded->staging = size != 0 ? ORVEX_MALLOC_ALIGNED(kMemGfxThread, size, 32) : nullptr;
    threaded->stagingOffset = offset;
    // Stays 0 if the allocation failed, so that EndBufferWrite then limits the written bytes to 0
    // and sends nothing.
    threaded->stagingSize = threaded->staging != nullptr ? size : 0;
    return threaded->staging;
}

// Sends what was staged and frees the staging block. With no bytes written the command is left
// out, but the block is released all the same.
void GfxDeviceClient::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    if (buffer == nullptr)
        return;
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->EndBufferWrite(BackendBufferOf(buffer), bytesWritten);
        return;
    }
    ThreadedBufferBackend* threaded = ThreadedBackendOf(buffer);
    // Never more than was staged: the rest would be read from outside the staging memory.
    if (bytesWritten > threaded->stagingSize)
        bytesWritten = size_t(threaded->stagingSize);
    if (bytesWritten != 0)
    {
        BeginCommand(kGfxCmd_EndBufferWrite);
        WriteGfxUnit(*m_Stream, GfxEndBufferWritePayload{Address(buffer), threaded->stagingOffset, bytesWritten});
        // By-reference is switched off, so the bytes are in the stream when this returns and the
        // staging block can be freed right below.
        WriteGfxDataBlock(*m_Stream, threaded->staging, uint32_t(bytesWritten), false, IsRecording());
    }
    ORVEX_FREE(kMemGfxThread, threaded->staging);
    // All three fields are reset, so a second EndBufferWrite without a new begin finds 0 staged
    // bytes and does nothing.
    threaded->staging = nullptr;
    threaded->stagingOffset = 0;
    threaded->stagingSize = 0;
}

// ---- Content marks of the active surfaces ----

void GfxDeviceClient::MarkActiveSurfaces(int32_t state)
{
    for (int32_t i = 0; i < m_ActiveColorCount; ++i)
        SetSurfaceContentState(m_ActiveColor[i], state);
    SetSurfaceContentState(m_ActiveDepth, state);
}

void GfxDeviceClient::BeforeDrawCall()
{
    // Drawn marks are kept only while the statistics timer runs, the same condition under which
    // SetRenderTargets looks for surfaces that were left with contents.
    if (m_Stats.IsTimerRunning())
        MarkActiveSurfaces(kSurfaceContentDrawn);
}

// Clears the marks regardless of the timer, so the surfaces are not reported as left with contents
// at the next change of targets.
void GfxDeviceClient::SkipResolveOnActiveSurfaces()
{
    MarkActiveSurfaces(kSurfaceContentNone);
}

void GfxDeviceClient::SkipResolveOnSurface(RenderSurface* surface)
{
    SetSurfaceContentState(surface, kSurfaceContentNone);
}

// Answers from the first colour surface and gives 0 if none is bound, even when a depth surface
// is.
int32_t GfxDeviceClient::GetActiveRenderTargetWidth() const
{
    const RenderSurface* surface = m_ActiveColor[0];
    if (surface == nullptr)
        return 0;
    // A width of 0 in the client's record means it does not know the size, so the back end's
    // surface is asked. The height is found in the same way.
    if (surface->width != 0)
        return surface->width;
    const RenderSurface* backend = BackendSurfaceOf(surface);
    return backend != nullptr ? backend->width : 0;
}

int32_t GfxDeviceClient::GetActiveRenderTargetHeight() const
{
    const RenderSurface* surface = m_ActiveColor[0];
    if (surface == nullptr)
        return 0;
    if (surface->height != 0)
        return surface->height;
    const RenderSurface* backend = BackendSurfaceOf(surface);
    return backend != nullptr ? backend->height : 0;
}
