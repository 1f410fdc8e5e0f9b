// The render thread's side of compute programs and their constant buffers.
#include <atomic>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"

namespace
{
// Reads one value of type T and returns it, so operands can be taken in the middle of an
// expression.
template <typename T>
T ReadComputeUnit(StreamRingBuffer& stream)
{
    // Zeroed first, so a read that leaves the value untouched yields zeros instead of stack
    // garbage.
    T value{};
    ReadGfxUnit(stream, value);
    return value;
}

// The client checks the count too; a stream that carries more still never overruns the
// worker's local arrays.
bool IsWorkerComputeCountValid(uint32_t count, uint32_t command)
{
    // The comparison is unsigned, so a negative count written by mistake arrives as a huge number
    // and is refused too. Zero passes.
    if (count <= uint32_t(kMaxComputeGroupEntries))
        return true;
    ErrorString(FormatString("Gfx command %d: %u entries, at most %d are allowed; skipped", int32_t(command), count,
                             kMaxComputeGroupEntries));
    return false;
}

// Reads the 64-bit counter field of a buffer or random-write entry; the value stays 0 when the
// stream reserves nothing.
int64_t ReadPackedCounter(StreamRingBuffer& stream)
{
    int64_t value = 0;
    // Copied with memcpy because nothing here promises that the place is aligned for an int64_t.
    if (const void* place = stream.ReserveRead(sizeof(value), 4))
        std::memcpy(&value, place, sizeof(value));
    return value;
}

// Reads one counted group of a resource update into `entries` (at most 16), or past it when
// the count is out of range; false then.
template <typename Entry, typename ReadEntry>
bool ReadComputeResourceGroup(StreamRingBuffer& stream, Entry (&entries)[kMaxComputeGroupEntries], int32_t& count,
                              ReadEntry readEntry)
{
    // The count goes ahead of its entries, and the loop below follows the written count even when
    // it is refused. With 17 written and 16 allowed, all 17 are read into `skipped`, `count`
    // becomes 0, and the stream stands exactly at the next group.
    const uint32_t written = ReadComputeUnit<uint32_t>(stream);
    const bool valid = IsWorkerComputeCountValid(written, kGfxCmd_UpdateComputeResources);
    Entry skipped{};
    for (uint32_t i = 0; i < written; ++i)
        readEntry(stream, valid ? entries[i] : skipped);
    count = valid ? int32_t(written) : 0;
    return valid;
}
}  // namespace

// Returns true when the command belongs to this group, even if a null record left nothing to do.
// On false no operand has been read, so the stream is still in place for another handler.
bool GfxDeviceWorker::RunComputeProgramCommand(uint32_t command, StreamRingBuffer& stream)
{
    GfxDevice& device = *m_Backend;
    switch (command)
    {
        case kGfxCmd_CreateComputeProgram: RunCreateComputeProgram(stream); return true;
        case kGfxCmd_DestroyComputeProgram:
        {
            ClientComputeProgram* cell = ReadGfxPointer<ClientComputeProgram>(stream);
            if (cell != nullptr)
            {
                // The back end's program goes first, because the record about to be freed holds
                // the only handle used to reach it here.
                device.DestroyComputeProgram(cell->backend);
                DeleteLabeled(cell, kMemGfxThread);
            }
            return true;
        }
        case kGfxCmd_CreateComputeConstantBuffers: RunCreateComputeConstantBuffers(stream); return true;
        case kGfxCmd_DestroyComputeConstantBuffers: RunDestroyComputeConstantBuffers(stream); return true;
        case kGfxCmd_UpdateComputeConstantBuffers: RunUpdateComputeConstantBuffers(stream); return true;
        case kGfxCmd_UpdateComputeResources: RunUpdateComputeResources(stream); return true;
        case kGfxCmd_PrepareComputeProgram:
        {
            ClientComputeProgram* cell = ReadGfxPointer<ClientComputeProgram>(stream);
            if (cell != nullptr)
                device.PrepareComputeProgram(cell->backend);
            return true;
        }
        case kGfxCmd_ResolveComputeProgramResources:
        {
            // The payload carries plain addresses of the caller's own objects, which the back end
            // fills in directly. They must stay alive until the signal below.
            const auto resolve = ReadComputeUnit<GfxResolveComputeProgramResourcesPayload>(stream);
            auto* cell = FromAddress<ClientComputeProgram>(resolve.program);
            auto* kernel = FromAddress<ComputeKernelResources>(resolve.kernel);
            auto* layouts = FromAddress<std::vector<ComputeConstantBufferLayout>>(resolve.constantBuffers);
            auto* uniforms = FromAddress<std::vector<ComputeNamedUniform>>(resolve.parameters);
            // Inside a display list the caller's lists are long gone: nothing is written then.
            if (CanReply() && cell != nullptr && kernel != nullptr && layouts != nullptr && uniforms != nullptr)
                device.ResolveComputeProgramResources(cell->backend, *kernel, *layouts, *uniforms, resolve.flags != 0);
            // Makes the filled lists visible before the waiting thread is released. The signal is
            // also given when the call above was skipped for a null address; otherwise the caller
            // would wait forever.
            std::atomic_thread_fence(std::memory_order_seq_cst);
            Signal();
            return true;
        }
        case kGfxCmd_DispatchComputeProgram:
        {
            ClientComputeProgram* cell = ReadGfxPointer<ClientComputeProgram>(stream);
            // The three group counts are read before the null check, so a skipped dispatch still
            // leaves the stream at the next command.
            const uint32_t x = ReadComputeUnit<uint32_t>(stream);
            const uint32_t y = ReadComputeUnit<uint32_t>(stream);
            const uint32_t z = ReadComputeUnit<uint32_t>(stream);
            if (cell != nullptr)
                device.DispatchComputeProgram(cell->backend, x, y, z);
            return true;
        }
        default: return false;
    }
}

void GfxDeviceWorker::RunCreateComputeProgram(StreamRingBuffer& stream)
{
    ClientComputeProgram* cell = ReadGfxPointer<ClientComputeProgram>(stream);
    const uint32_t size = uint32_t(ReadComputeUnit<uint64_t>(stream));
    // The scratch block is shared with other commands, so the program bytes hold only until the
    // next command that refills it.
    m_Scratch.resize(size);
    stream.ReadLargeBlock(m_Scratch.data(), size, 4, kGfxLargeBlockChunkSize);
    ComputeProgram* program = m_Backend->CreateComputeProgram(m_Scratch.data(), size);
    // The record gets its back-end program only now. Later commands carry the record's address and
    // look up `backend` when they are performed, which works because the stream is read in order.
    // Without a record nobody could ever destroy the program, so it is released at once.
    if (cell != nullptr)
        cell->backend = program;
    else
        m_Backend->DestroyComputeProgram(program);
}

void GfxDeviceWorker::RunCreateComputeConstantBuffers(StreamRingBuffer& stream)
{
    const uint32_t count = ReadComputeUnit<uint32_t>(stream);
    const bool valid = IsWorkerComputeCountValid(count, kGfxCmd_CreateComputeConstantBuffers);
    ClientComputeConstantBuffer* cells[kMaxComputeGroupEntries] = {};
    // Every record address is consumed even when the count was refused; only the store into the
    // fixed array is guarded.
    for (uint32_t i = 0; i < count; ++i)
    {
        ClientComputeConstantBuffer* cell = ReadGfxPointer<ClientComputeConstantBuffer>(stream);
        if (valid)
            cells[i] = cell;
    }
    if (!valid)
        return;
    uint32_t sizes[kMaxComputeGroupEntries] = {};
    ComputeConstantBufferHandle handles[kMaxComputeGroupEntries] = {};
    // A null record asks for size 0 but keeps its index, so sizes, handles and records stay
    // parallel. For records {A, null, C} the sizes are {A's, 0, C's}, and handles[1] is destroyed
    // again below.
    for (uint32_t i = 0; i < count; ++i)
        sizes[i] = cells[i] != nullptr ? cells[i]->size : 0;
    m_Backend->CreateComputeConstantBuffers(int32_t(count), sizes, handles);
    for (uint32_t i = 0; i < count; ++i)
        if (cells[i] != nullptr)
            cells[i]->backend = handles[i];
        else
            m_Backend->DestroyComputeConstantBuffers(1, &handles[i]);
}

void GfxDeviceWorker::RunDestroyComputeConstantBuffers(StreamRingBuffer& stream)
{
    const uint32_t count = ReadComputeUnit<uint32_t>(stream);
    const bool valid = IsWorkerComputeCountValid(count, kGfxCmd_DestroyComputeConstantBuffers);
    // Buffers are destroyed one by one as their records are read, so no local array is needed.
    for (uint32_t i = 0; i < count; ++i)
    {
        ClientComputeConstantBuffer* cell = ReadGfxPointer<ClientComputeConstantBuffer>(stream);
        if (!valid || cell == nullptr)
            continue;
        // Takes the address of the handle inside the record, so it has to run before the record is
        // freed.
        m_Backend->DestroyComputeConstantBuffers(1, &cell->backend);
        DeleteLabeled(cell, kMemGfxThread);
    }
}

void GfxDeviceWorker::RunUpdateComputeConstantBuffers(StreamRingBuffer& stream)
{
    // Stream order: count, dirty mask, then record, size, offset and binding point for each
    // buffer, then the data size and one block of data for all of them. The reads must match this
    // order exactly.
    const uint32_t count = ReadComputeUnit<uint32_t>(stream);
    const uint32_t dirtyMask = ReadComputeUnit<uint32_t>(stream);
    const bool valid = IsWorkerComputeCountValid(count, kGfxCmd_UpdateComputeConstantBuffers);
    ComputeConstantBufferHandle handles[kMaxComputeGroupEntries] = {};
    uint32_t sizes[kMaxComputeGroupEntries] = {};
    uint32_t offsets[kMaxComputeGroupEntries] = {};
    int32_t points[kMaxComputeGroupEntries] = {};
    for (uint32_t i = 0; i < count; ++i)
    {
        ClientComputeConstantBuffer* cell = ReadGfxPointer<ClientComputeConstantBuffer>(stream);
        const uint32_t size = ReadComputeUnit<uint32_t>(stream);
        const uint32_t offset = ReadComputeUnit<uint32_t>(stream);
        const int32_t point = ReadComputeUnit<int32_t>(stream);
        // Skips only after all four operands were read, to keep the stream in step.
        if (!valid)
            continue;
        // A null record becomes handle 0 and keeps its slot, so the arrays still line up by index.
        handles[i] = cell != nullptr ? cell->backend : 0;
        sizes[i] = size;
        offsets[i] = offset;
        points[i] = point;
    }
    // The data block is read even after a refused count, since its bytes would otherwise be taken
    // for the next command.
    const uint32_t dataSize = uint32_t(ReadComputeUnit<uint64_t>(stream));
    m_Scratch.resize(dataSize);
    stream.ReadLargeBlock(m_Scratch.data(), dataSize, 4, kGfxLargeBlockChunkSize);
    // With no data the back end gets a null pointer, not the address of an empty scratch block.
    if (valid)
        m_Backend->UpdateComputeConstantBuffers(int32_t(count), handles, dirtyMask, dataSize,
                                                dataSize != 0 ? m_Scratch.data() : nullptr, sizes, offsets, points);
}

void GfxDeviceWorker::RunUpdateComputeResources(StreamRingBuffer& stream)
{
    // These arrays live on the stack and `resources` only points to them, so the pointers are good
    // just for the duration of the back-end call.
    ComputeResources::Texture textures[kMaxComputeGroupEntries] = {};
    ComputeResources::Buffer buffers[kMaxComputeGroupEntries] = {};
    ComputeResources::RandomWrite randomWrites[kMaxComputeGroupEntries] = {};
    ComputeResources resources;
    // The fields of an entry are read in the order they lie in the stream, which need not be the
    // order of the struct.
    bool valid = ReadComputeResourceGroup(stream, textures, resources.textureCount,
                                          [](StreamRingBuffer& in, ComputeResources::Texture& texture) {
                                              texture.textureID = ReadComputeUnit<int32_t>(in);
                                              texture.dimension = ReadComputeUnit<int32_t>(in);
                                              texture.unit = ReadComputeUnit<int32_t>(in);
                                              texture.samplerSlot = ReadComputeUnit<int32_t>(in);
                                          });
    // `&=` always evaluates its right side, so this group is read even if the textures were
    // refused. A short-circuiting `&&` would leave its bytes in the stream.
    valid &= ReadComputeResourceGroup(stream, buffers, resources.bufferCount,
                                      [](StreamRingBuffer& in, ComputeResources::Buffer& buffer) {
                                          buffer.bufferID = ReadComputeUnit<int32_t>(in);
                                          buffer.bindingPoint = ReadComputeUnit<int32_t>(in);
                                          buffer.counterInfo = ReadPackedCounter(in);
                                      });
    valid &= ReadComputeResourceGroup(stream, randomWrites, resources.randomWriteCount,
                                      [](StreamRingBuffer& in, ComputeResources::RandomWrite& target) {
                                          target.bufferID = ReadComputeUnit<int32_t>(in);
                                          target.textureID = ReadComputeUnit<int32_t>(in);
                                          target.bindingPoint = ReadComputeUnit<int32_t>(in);
                                          target.counterInfo = ReadPackedCounter(in);
                                      });
    // One refused group drops the whole update, so the back end never sees a partial set of
    // bindings.
    if (!valid)
        return;
    resources.textures = textures;
    resources.buffers = buffers;
    resources.randomWrites = randomWrites;
    m_Backend->UpdateComputeResources(resources);
}
