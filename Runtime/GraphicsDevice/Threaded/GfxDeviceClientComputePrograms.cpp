// The device client's compute programs and their constant buffers: cells answered at once,
// filled in by the render thread.
#include <atomic>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"

namespace
{
// Unchecked downcast: it holds only for programs this client handed out, since those are
// ClientComputeProgram cells. Null stays null, which is why callers test the result instead of the
// argument.
ClientComputeProgram* ClientProgramOf(ComputeProgram* program) { return static_cast<ClientComputeProgram*>(program); }

// A constant buffer handle is the address of its cell stored as a plain handle value, so handle 0
// turns into a null cell. It must never be given a back-end handle, which is what the cell's own
// backend field holds.
ClientComputeConstantBuffer* ClientConstantBufferOf(ComputeConstantBufferHandle handle)
{
    return reinterpret_cast<ClientComputeConstantBuffer*>(handle);
}

// Counts come from engine callers and scripts; a group larger than the worker's local arrays
// is refused before anything is written.
bool IsComputeGroupCountValid(int32_t count, const char* operation)
{
    // Zero entries are valid and give an empty group. Negative counts fail here as well, so later
    // conversions to uint32_t cannot turn -1 into a huge count.
    if (count >= 0 && count <= kMaxComputeGroupEntries)
        return true;
    ErrorString(FormatString("%s: %d entries, at most %d are allowed", operation, count, kMaxComputeGroupEntries));
    return false;
}
// Counts are tested before arrays. A null array is accepted as long as its count is 0; a null
// array with entries is refused without a message, whereas a bad count is logged by the helper.
bool AreComputeResourceGroupsValid(const ComputeResources& resources)
{
    return IsComputeGroupCountValid(resources.textureCount, "UpdateComputeResources textures") &&
           IsComputeGroupCountValid(resources.bufferCount, "UpdateComputeResources buffers") &&
           IsComputeGroupCountValid(resources.randomWriteCount, "UpdateComputeResources random-write targets") &&
           (resources.textureCount == 0 || resources.textures != nullptr) &&
           (resources.bufferCount == 0 || resources.buffers != nullptr) &&
           (resources.randomWriteCount == 0 || resources.randomWrites != nullptr);
}

// The 8-byte counter values of a resource update sit at 4-byte alignment between 4-byte units.
void WritePackedCounter(StreamRingBuffer& stream, int64_t value) { stream.WriteBytes(&value, sizeof(value), 4); }
}  // namespace

// Returns a cell that stands for the program. When serializing, the cell comes back before the
// render thread has seen the code, so a non-null result does not tell whether the back end
// accepted it. In direct mode the back end has already answered, and its failure gives null.
ComputeProgram* GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t codeSize)
{
    if (codeSize > 0x7FFFFFFFu)
        return nullptr;
    // Null code is treated as zero bytes whatever size was passed, so the size written below
    // always matches the block behind it.
    const uint32_t size = code != nullptr ? uint32_t(codeSize) : 0;
    if (!m_Serializing)
    {
        ComputeProgram* backend = m_Backend != nullptr ? m_Backend->CreateComputeProgram(code, size) : nullptr;
        if (backend == nullptr)
            return nullptr;
        // The back-end program exists already at this point. If no cell can be allocated, it has
        // to be destroyed again, because nothing else would keep a pointer to it.
        ClientComputeProgram* cell = NewLabeled<ClientComputeProgram>(kMemGfxThread);
        if (cell == nullptr)
        {
            m_Backend->DestroyComputeProgram(backend);
            return nullptr;
        }
        cell->backend = backend;
        return cell;
    }
    ClientComputeProgram* cell = NewLabeled<ClientComputeProgram>(kMemGfxThread);
    if (cell == nullptr)
        return nullptr;
    BeginCommand(kGfxCmd_CreateComputeProgram);
    // The command names the cell first, so the render thread knows where to put its result, then
    // gives the size, then the code. The reader has to take them in this order.
    WriteGfxPointer(*m_Stream, cell);
    WriteGfxUnit(*m_Stream, uint64_t(size));
    WriteGfxLargeBlock(*m_Stream, code, size);
    Submit();
    return cell;
}

// Takes the caller's variable by reference and clears it, so the same variable cannot be used to
// destroy the program twice. A null program is ignored.
void GfxDeviceClient::DestroyComputeProgram(ComputeProgram*& program)
{
    ClientComputeProgram* cell = ClientProgramOf(program);
    if (cell == nullptr)
        return;
    program = nullptr;
    // Dispatches queued before still name the cell: the render thread frees it after them.
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DestroyComputeProgram);
        WriteGfxPointer(*m_Stream, cell);
        Submit();
        return;
    }
    // In direct mode nothing is queued, so both go now: first the back-end program, whose pointer
    // is read from the cell, then the cell.
    if (m_Backend != nullptr)
        m_Backend->DestroyComputeProgram(cell->backend);
    DeleteLabeled(cell, kMemGfxThread);
}

// Makes one cell per requested buffer and writes the cell addresses out as handles. In direct mode
// the back end creates the whole group first and the cells take its handles; when serializing, the
// cells are handed out at once and their addresses are queued.
void GfxDeviceClient::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                                   ComputeConstantBufferHandle* handles)
{
    if (!IsComputeGroupCountValid(count, "CreateComputeConstantBuffers") || sizes == nullptr || handles == nullptr)
        return;
    // Zero-filled, so cells made while serializing or without a back end start with backend handle
    // 0.
    ComputeConstantBufferHandle backend[kMaxComputeGroupEntries] = {};
    if (!m_Serializing && m_Backend != nullptr)
        m_Backend->CreateComputeConstantBuffers(count, sizes, backend);
    for (int32_t i = 0; i < count; ++i)
    {
        ClientComputeConstantBuffer* cell = NewLabeled<ClientComputeConstantBuffer>(kMemGfxThread);
        if (cell != nullptr)
        {
            // The queued command carries cell addresses but no sizes, so the size has to be in the
            // cell before the command is written.
            cell->size = sizes[i];
            cell->backend = backend[i];
        }
        // A failed allocation leaves handle 0 in its slot and the loop goes on, so the other
        // handles keep their positions.
        handles[i] = reinterpret_cast<ComputeConstantBufferHandle>(cell);
    }
    if (!m_Serializing)
        return;
    BeginCommand(kGfxCmd_CreateComputeConstantBuffers);
    WriteGfxUnit(*m_Stream, uint32_t(count));
    // Null cells are written too. The reader expects exactly as many pointers as the count says.
    for (int32_t i = 0; i < count; ++i)
        WriteGfxPointer(*m_Stream, ClientConstantBufferOf(handles[i]));
    Submit();
}

// Destroys a group and sets each of the caller's handles to 0. When serializing, the cells are not
// deleted here, because commands queued earlier may still name them.
void GfxDeviceClient::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles)
{
    if (!IsComputeGroupCountValid(count, "DestroyComputeConstantBuffers") || handles == nullptr)
        return;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_DestroyComputeConstantBuffers);
        WriteGfxUnit(*m_Stream, uint32_t(count));
        for (int32_t i = 0; i < count; ++i)
            WriteGfxPointer(*m_Stream, ClientConstantBufferOf(handles[i]));
        Submit();
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
        {
            ClientComputeConstantBuffer* cell = ClientConstantBufferOf(handles[i]);
            if (cell == nullptr)
                continue;
            // One back-end handle at a time, since each sits in its own cell. It must be destroyed
            // before the cell that holds it is deleted.
            if (m_Backend != nullptr)
                m_Backend->DestroyComputeConstantBuffers(1, &cell->backend);
            DeleteLabeled(cell, kMemGfxThread);
        }
    }
    // Cleared last, because both branches above still read the handles.
    for (int32_t i = 0; i < count; ++i)
        handles[i] = 0;
}

// The arrays run in parallel: entry i of handles, sizes, offsets and bindingPoints describes the
// same buffer, and all entries share one data block.
void GfxDeviceClient::UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles,
                                                   uint32_t dirtyMask, size_t dataSize, const uint8_t* data,
                                                   const uint32_t* sizes, const uint32_t* offsets,
                                                   const int32_t* bindingPoints)
{
    if (!IsComputeGroupCountValid(count, "UpdateComputeConstantBuffers") || handles == nullptr || sizes == nullptr ||
        offsets == nullptr || bindingPoints == nullptr || dataSize > 0x7FFFFFFFu)
        return;
    if (!m_Serializing)
    {
        if (m_Backend == nullptr)
            return;
        ComputeConstantBufferHandle backend[kMaxComputeGroupEntries] = {};
        // Handle 0 stays 0 instead of being dropped, so the remaining entries keep the index they
        // have in the other arrays.
        for (int32_t i = 0; i < count; ++i)
            backend[i] = handles[i] != 0 ? ClientConstantBufferOf(handles[i])->backend : 0;
        m_Backend->UpdateComputeConstantBuffers(count, backend, dirtyMask, dataSize, data, sizes, offsets,
                                                bindingPoints);
        return;
    }
    const uint32_t size = data != nullptr ? uint32_t(dataSize) : 0;
    BeginCommand(kGfxCmd_UpdateComputeConstantBuffers);
    WriteGfxUnit(*m_Stream, uint32_t(count));
    WriteGfxUnit(*m_Stream, dirtyMask);
    // The parallel arrays are interleaved in the stream: cell, size, offset and binding point of
    // one buffer, then those of the next. With two buffers that makes eight values before the data
    // size.
    for (int32_t i = 0; i < count; ++i)
    {
        WriteGfxPointer(*m_Stream, ClientConstantBufferOf(handles[i]));
        WriteGfxUnit(*m_Stream, sizes[i]);
        WriteGfxUnit(*m_Stream, offsets[i]);
        WriteGfxUnit(*m_Stream, bindingPoints[i]);
    }
    WriteGfxUnit(*m_Stream, uint64_t(size));
    WriteGfxLargeBlock(*m_Stream, data, size);
    Submit();
}

// Writes three groups in a fixed order, textures, buffers, random-write targets, each as a count
// followed by its entries. An empty group still writes its count of 0, which keeps the reader in
// step.
void GfxDeviceClient::UpdateComputeResources(const ComputeResources& resources)
{
    if (!AreComputeResourceGroupsValid(resources))
        return;
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->UpdateComputeResources(resources);
        return;
    }
    BeginCommand(kGfxCmd_UpdateComputeResources);
    WriteGfxUnit(*m_Stream, uint32_t(resources.textureCount));
    for (int32_t i = 0; i < resources.textureCount; ++i)
    {
        const ComputeResources::Texture& texture = resources.textures[i];
        // The order in this list is the order in the stream, so it cannot be rearranged without
        // changing the reader.
        for (int32_t unit : {texture.textureID, texture.dimension, texture.unit, texture.samplerSlot})
            WriteGfxUnit(*m_Stream, unit);
    }
    WriteGfxUnit(*m_Stream, uint32_t(resources.bufferCount));
    for (int32_t i = 0; i < resources.bufferCount; ++i)
    {
        WriteGfxUnit(*m_Stream, resources.buffers[i].bufferID);
        WriteGfxUnit(*m_Stream, resources.buffers[i].bindingPoint);
        WritePackedCounter(*m_Stream, resources.buffers[i].counterInfo);
    }
    WriteGfxUnit(*m_Stream, uint32_t(resources.randomWriteCount));
    for (int32_t i = 0; i < resources.randomWriteCount; ++i)
    {
        const ComputeResources::RandomWrite& target = resources.randomWrites[i];
        for (int32_t unit : {target.bufferID, target.textureID, target.bindingPoint})
            WriteGfxUnit(*m_Stream, unit);
        WritePackedCounter(*m_Stream, target.counterInfo);
    }
}

// The stream names the program's cell rather than the caller's variable: the caller's pointer
// may be gone by the time the render thread reads the command.
void GfxDeviceClient::PrepareComputeProgram(ComputeProgram*& program)
{
    ClientComputeProgram* cell = ClientProgramOf(program);
    if (cell == nullptr)
        return;
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_PrepareComputeProgram);
        WriteGfxPointer(*m_Stream, cell);
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->PrepareComputeProgram(cell->backend);
    }
}

// The answer is needed now: the command goes to the main ring even while a list records, and
// the caller waits until the render thread has filled its lists.
void GfxDeviceClient::ResolveComputeProgramResources(ComputeProgram*& program, ComputeKernelResources& kernel,
                                                     std::vector<ComputeConstantBufferLayout>& layouts,
                                                     std::vector<ComputeNamedUniform>& uniforms, bool update)
{
    ClientComputeProgram* cell = ClientProgramOf(program);
    if (cell == nullptr)
        return;
    // Tests for a render thread, not for serializing: without one the back end can answer
    // directly, even while a list records.
    if (!m_Threaded)
    {
        if (m_Backend != nullptr)
            m_Backend->ResolveComputeProgramResources(cell->backend, kernel, layouts, uniforms, update);
        return;
    }
    GfxResolveComputeProgramResourcesPayload payload{};
    // The payload holds addresses of the caller's own objects. That works only because this
    // function does not return until the render thread is done with them.
    payload.program = Address(cell);
    payload.kernel = Address(&kernel);
    payload.constantBuffers = Address(&layouts);
    payload.parameters = Address(&uniforms);
    payload.flags = update ? 1 : 0;
    StreamRingBuffer* current = m_Stream;
    // The stream is switched before the command begins and switched back only after the wait, so
    // the whole command lands in the main ring and recording then continues where it was.
    m_Stream = m_MainRing;
    BeginCommand(kGfxCmd_ResolveComputeProgramResources);
    WriteGfxUnit(*m_Stream, payload);
    Submit();
    WaitForWorker();
    m_Stream = current;
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// Queues the cell, not its backend pointer, since the render thread may not have filled that in
// yet when the dispatch is written.
void GfxDeviceClient::DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z)
{
    ClientComputeProgram* cell = ClientProgramOf(program);
    if (cell == nullptr)
        return;
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->DispatchComputeProgram(cell->backend, x, y, z);
        return;
    }
    BeginCommand(kGfxCmd_DispatchComputeProgram);
    WriteGfxPointer(*m_Stream, cell);
    WriteGfxUnit(*m_Stream, x);
    WriteGfxUnit(*m_Stream, y);
    WriteGfxUnit(*m_Stream, z);
}
