// Compute programs and buffers, random-write targets, and the counters compute buffers carry.
#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ComputeBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLSLParametersGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/TextureImageServices.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Usage codes handed to the data buffer pool: uniform blocks, compute buffer contents with their
// private counters, and the shared counter buffer are requested under separate codes.
constexpr int32_t kUsageUniform = 8;
constexpr int32_t kUsageCompute = 9;
constexpr int32_t kUsageCounters = 10;
// Must equal four bytes times the device's kCounterSlots (256 * 4 = 1024). BindCounter checks
// offsets against this size and then indexes m_CounterSlots with offset / 4, so raising it alone
// would let the index run past the array.
constexpr int32_t kSharedCounterBytes = 1024;
constexpr int kComputeStage = 5;
constexpr int32_t kNoBindingPoint = 0x7FFFFFFF;
// Any negative counterInfo makes BindComputeBuffer skip the counter; this is the value
// BindRandomWriteBuffer passes for that.
constexpr int64_t kNoCounter = -1;

// Takes a buffer from the shared pool and makes sure it can hold size bytes. Returns null when the
// pool gives none, so callers check the result; whoever keeps the buffer gives it back with
// Release.
DataBufferGLES* AcquireBuffer(int32_t size, int32_t usage)
{
    DataBufferGLES* buffer = GetDataBufferPool().Acquire(size, usage, true);
    if (buffer != nullptr)
        buffer->EnsureCapacity(size);
    return buffer;
}
}  // namespace

ComputeProgram* GfxDeviceGLES::CreateComputeProgram(const uint8_t* code, size_t codeSize)
{
    // The size is passed on as int32_t, so anything above 0x7FFFFFFF is refused before the cast
    // could turn it negative.
    if (!m_Api.Caps().hasComputeShaders || code == nullptr || codeSize == 0 || codeSize > 0x7FFFFFFFu)
        return nullptr;
    GLuint shader = m_Api.CompileShader(kComputeStage, reinterpret_cast<const char*>(code),
                                        static_cast<int32_t>(codeSize));
    if (!m_Api.CheckShader(shader))
        return nullptr;
    GLuint program = m_Api.CreateComputeProgram(shader);
    // The program is already linked and keeps its own executable, so the shader object is not
    // needed beyond this point, whether or not the link succeeded.
    m_Api.DeleteShader(shader);
    if (!m_Api.CheckProgram(program))
    {
        ErrorString("ERROR: Unable to link compute shader!");
        return nullptr;
    }
    // The record owns the GL program name from here on; DestroyComputeProgram deletes both.
    ComputeProgramGLES* cell = NewLabeled<ComputeProgramGLES>(kMemGfxDevice);
    if (cell != nullptr)
        cell->program = program;
    return cell;
}

// Takes the caller's pointer by reference and nulls it, so a second call with the same variable
// returns at the null check instead of deleting the record twice.
void GfxDeviceGLES::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    ComputeProgramGLES* record = static_cast<ComputeProgramGLES*>(program);
    m_Api.DeleteProgram(record->program);
    DeleteLabeled(record, kMemGfxDevice);
    program = nullptr;
}

void GfxDeviceGLES::DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z)
{
    if (program == nullptr || m_Api.glDispatchCompute == nullptr)
        return;
    m_Api.BindProgram(static_cast<ComputeProgramGLES*>(program)->program, 0);
    // The compute program has replaced whatever the device had bound. Clearing the cached program
    // keeps later code from taking the previous graphics program as still current.
    m_State.program = nullptr;
    // Barriers deferred while resources were bound are flushed here, ahead of the dispatch, so
    // that the shader sees what earlier shaders wrote. Flushing after glDispatchCompute would be
    // too late for this dispatch.
    m_Barriers.SetFlushMask(MemoryBarriersGLES::kDispatchMask);
    m_Barriers.Flush(m_Api);
    m_Api.glDispatchCompute(x, y, z);
}

namespace
{
// Converts a reflected value into the form SetComputeUniform takes. The type code becomes 0 for
// float, 2 for unsigned and 1 for everything else, which SetProgramUniform then reads as signed
// integers.
ComputeNamedUniform NamedUniformOf(const GpuValueBinding& value)
{
    ComputeNamedUniform named;
    named.nameID = value.propertyID;
    named.uniform.type = value.baseType == kGpuValueFloat ? 0 : value.baseType == kGpuValueUInt ? 2 : 1;
    named.uniform.location = value.index;
    named.uniform.arraySize = value.arraySize;
    named.uniform.rows = value.rows;
    named.uniform.columns = value.columns;
    return named;
}

// Rebuilds the kernel's constant buffer list and extends the layouts list. Blocks are matched by
// name ID: one already in layouts is reused with the size it was first given, so kernels naming
// the same block share one layout.
void AddReflectedLayouts(const GpuProgramParameterSet& reflected, ComputeKernelResources& kernel,
                         std::vector<ComputeConstantBufferLayout>& layouts)
{
    kernel.constantBuffers.clear();
    for (const GpuConstantBlock& block : reflected.GetConstantBlocks())
    {
        auto layout = std::find_if(layouts.begin(), layouts.end(),
                                   [&](const ComputeConstantBufferLayout& known) { return known.nameID == block.propertyID; });
        if (layout == layouts.end())
        {
            layouts.push_back(ComputeConstantBufferLayout{block.propertyID, block.size, {}});
            // push_back may have reallocated the vector and invalidated the iterator, so it is
            // taken again from the end.
            layout = layouts.end() - 1;
        }
        // Members are filled in just once per layout. Without this check, a second kernel using
        // the same block would append its members again.
        if (layout->members.empty())
            for (const GpuValueBinding& member : block.members)
                layout->members.push_back(NamedUniformOf(member));
        kernel.constantBuffers.push_back({block.propertyID, -1, block.bindIndex});
    }
}

// Replaces the kernel's buffers, textures and images with what the linked program reports,
// discarding what they held. buffers and bufferExtras run in parallel, so each buffer pushed needs
// exactly one extra.
void FillReflectedResources(const GpuProgramParameterSet& reflected, ComputeKernelResources& kernel)
{
    kernel.buffers.clear();
    kernel.bufferExtras.clear();
    kernel.textures.clear();
    kernel.images.clear();
    for (const GpuBufferBinding& buffer : reflected.GetBufferParams())
    {
        kernel.buffers.push_back({buffer.propertyID, -1, buffer.binding});
        kernel.bufferExtras.push_back(4);
    }
    for (const GpuTextureBinding& texture : reflected.GetTextureParams())
        kernel.textures.push_back({texture.propertyID, -1, texture.unit, texture.sampler, texture.dimension});
    for (const GpuRandomWriteTextureBinding& image : reflected.GetRandomWriteTextureParams())
        kernel.images.push_back({image.propertyID, -1, image.unit});
}

// Keeps the kernel's existing entries and rewrites their binding points from reflection. Textures
// and images the program does not report stay as they are, and reflected resources the kernel does
// not list are not added.
void UpdateReflectedResources(const GpuProgramParameterSet& reflected, ComputeKernelResources& kernel)
{
    for (const GpuTextureBinding& texture : reflected.GetTextureParams())
    {
        // A negative sampler marks a texture without one. Its entry then gets -1 for both sampler
        // and dimension, whatever dimension was reflected.
        const bool sampled = texture.sampler >= 0;
        auto entry = std::find_if(kernel.textures.begin(), kernel.textures.end(),
                                  [&](const ComputeKernelResources::Texture& known) { return known.nameID == texture.propertyID; });
        if (entry != kernel.textures.end())
        {
            entry->unit = texture.unit;
            entry->sampler = sampled ? texture.sampler : -1;
            entry->dimension = sampled ? texture.dimension : -1;
            continue;
        }
        // A name reflected as a texture may be listed by the kernel as an image. Its unit then
        // goes to that image entry; the loop over random-write textures below can still overwrite
        // it.
        auto image = std::find_if(kernel.images.begin(), kernel.images.end(),
                                  [&](const ComputeKernelResources::Binding& known) { return known.nameID == texture.propertyID; });
        if (image != kernel.images.end())
            image->binding = texture.unit;
    }
    for (const GpuRandomWriteTextureBinding& reflectedImage : reflected.GetRandomWriteTextureParams())
        for (ComputeKernelResources::Binding& image : kernel.images)
            if (image.nameID == reflectedImage.propertyID)
                image.binding = reflectedImage.unit;
    // Buffers match by their second field; those matching no reflected buffer go with their extras.
    kernel.bufferExtras.resize(kernel.buffers.size(), 0);
    // Compacts both arrays in place. kept never exceeds i, so a write cannot reach an entry that
    // has not been read yet, and both arrays use the same index so that each buffer stays with its
    // extra.
    size_t kept = 0;
    for (size_t i = 0; i < kernel.buffers.size(); ++i)
    {
        ComputeKernelResources::Binding entry = kernel.buffers[i];
        int64_t extra = kernel.bufferExtras[i];
        const auto& buffers = reflected.GetBufferParams();
        auto match = std::find_if(buffers.begin(), buffers.end(),
                                  [&](const GpuBufferBinding& buffer) { return buffer.propertyID == entry.secondary; });
        if (match == buffers.end())
            continue;
        // Only the low 16 bits of the binding are replaced, and the same value goes into the upper
        // half of the extra. With reflected binding 5, an entry binding of 0x00030001 becomes
        // 0x00030005, and an extra whose low half is 7 becomes 0x0000000500000007.
        const uint32_t binding = uint32_t(match->binding) & 0xFFFFu;
        entry.binding = int32_t((uint32_t(entry.binding) & 0xFFFF0000u) | binding);
        extra = int64_t((uint64_t(binding) << 32) | (uint64_t(extra) & 0xFFFFFFFFu));
        kernel.buffers[kept] = entry;
        kernel.bufferExtras[kept] = extra;
        ++kept;
    }
    kernel.buffers.resize(kept);
    kernel.bufferExtras.resize(kept);
}
}  // namespace

// Reflects the linked program into the kernel's tables. Loose uniforms are appended to uniforms
// without clearing it, constant blocks are merged into layouts, and update chooses between
// patching the kernel's existing resource entries and replacing them.
void GfxDeviceGLES::ResolveComputeProgramResources(ComputeProgram*& program, ComputeKernelResources& kernel,
                                                   std::vector<ComputeConstantBufferLayout>& layouts,
                                                   std::vector<ComputeNamedUniform>& uniforms, bool update)
{
    if (program == nullptr)
        return;
    const GLuint name = static_cast<ComputeProgramGLES*>(program)->program;
    m_Api.BindProgram(name, 0);
    // The bind above went past the device's program cache, so the cached program no longer
    // describes what is current.
    m_State.program = nullptr;
    GpuProgramParameterSet reflected;
    EnumerateGLSLUniforms(m_Api, name, reflected, nullptr);
    for (const GpuValueBinding& value : reflected.GetValueParams())
        uniforms.push_back(NamedUniformOf(value));
    AddReflectedLayouts(reflected, kernel, layouts);
    if (update)
        UpdateReflectedResources(reflected, kernel);
    else
        FillReflectedResources(reflected, kernel);
}

// Checks the amount of data against the uniform's declared shape before handing it to GL. Too much
// data is accepted with a warning, since the GL call reads just the declared count; too little is
// refused, because GL would read past the end of data.
void GfxDeviceGLES::SetComputeUniform(ComputeProgram* program, const ComputeUniform& uniform, size_t size,
                                      const void* data)
{
    if (program == nullptr || data == nullptr)
        return;
    // Counts four-byte elements. A 4x4 matrix array of length 2 expects 4 * 4 * 2 = 32 elements,
    // so 128 bytes match; 130 bytes also give 32, because the division drops the remainder.
    const int32_t given = static_cast<int32_t>(size / 4);
    const int32_t expected = uniform.columns * uniform.rows * uniform.arraySize;
    if (given > expected)
        PostLogEntry(FormatString("ComputeShader: Trying to set uniform with %i elements whereas only %i were expected. "
                                  "The excess data is being discarded.",
                                  given, expected)
                         .c_str(),
                     0, "", __LINE__, kLogModeWarning);
    else if (given < expected)
    {
        PostLogEntry(FormatString("ComputeShader: Trying to set uniform with %i elements whereas %i were expected. Could "
                                  "not set uniform.",
                                  given, expected)
                         .c_str(),
                     0, "", __LINE__, kLogModeError);
        return;
    }
    SetProgramUniform(static_cast<ComputeProgramGLES*>(program)->program, uniform, data);
}

// Picks the glProgramUniform call from type, rows and columns. These calls name the program
// explicitly, so the value is set without binding it and the device's current program stays
// untouched. Shapes without a matching call set nothing.
void GfxDeviceGLES::SetProgramUniform(GLuint program, const ComputeUniform& u, const void* data)
{
    ApiLayerGLES& api = m_Api;
    const GLint location = u.location;
    const GLsizei count = u.arraySize;
    const int32_t rows = u.rows;
    // Every type other than 0 takes the integer path, where 1 selects the signed calls and the
    // rest the unsigned ones. The component count comes from rows.
    if (u.type == 1 || u.type != 0)
    {
        const bool signedInt = u.type == 1;
        const GLint* ints = static_cast<const GLint*>(data);
        const GLuint* uints = static_cast<const GLuint*>(data);
        switch (rows)
        {
        case 1: signedInt ? api.glProgramUniform1iv(program, location, count, ints) : api.glProgramUniform1uiv(program, location, count, uints); break;
        case 2: signedInt ? api.glProgramUniform2iv(program, location, count, ints) : api.glProgramUniform2uiv(program, location, count, uints); break;
        case 3: signedInt ? api.glProgramUniform3iv(program, location, count, ints) : api.glProgramUniform3uiv(program, location, count, uints); break;
        case 4: signedInt ? api.glProgramUniform4iv(program, location, count, ints) : api.glProgramUniform4uiv(program, location, count, uints); break;
        default: break;
        }
        return;
    }
    const GLfloat* floats = static_cast<const GLfloat*>(data);
    // A single column is a scalar or vector, with rows as its component count; GL has no matrix
    // call of one column.
    if (u.columns == 1)
    {
        switch (rows)
        {
        case 1: api.glProgramUniform1fv(program, location, count, floats); break;
        case 2: api.glProgramUniform2fv(program, location, count, floats); break;
        case 3: api.glProgramUniform3fv(program, location, count, floats); break;
        case 4: api.glProgramUniform4fv(program, location, count, floats); break;
        default: break;
        }
        return;
    }
    using MatrixSetter = void (*)(GLuint, GLint, GLsizei, GLboolean, const GLfloat*);
    // [columns - 2][rows - 2]
    const MatrixSetter setters[3][3] = {
        {api.glProgramUniformMatrix2fv, api.glProgramUniformMatrix2x3fv, api.glProgramUniformMatrix2x4fv},
        {api.glProgramUniformMatrix3x2fv, api.glProgramUniformMatrix3fv, api.glProgramUniformMatrix3x4fv},
        {api.glProgramUniformMatrix4x2fv, api.glProgramUniformMatrix4x3fv, api.glProgramUniformMatrix4fv},
    };
    // Guards the table index, which starts at two columns and two rows. GL names matrices columns
    // first, so columns 4 and rows 3 give setters[2][1], glProgramUniformMatrix4x3fv.
    if (u.columns < 2 || u.columns > 4 || rows < 2 || rows > 4)
        return;
    // The table holds the API layer's function pointers; one that is null is skipped instead of
    // called.
    if (MatrixSetter set = setters[u.columns - 2][rows - 2])
        set(program, location, count, GL_FALSE, floats);
}

// Allocates the contents and, when the flags ask for a counter, a separate four-byte buffer that
// keeps the count while the compute buffer holds no slot in the shared counters. ID 0 and IDs
// already in use are ignored, so an existing buffer is not replaced.
void GfxDeviceGLES::CreateComputeBuffer(int32_t bufferID, uint32_t count, uint32_t stride, uint32_t flags)
{
    if (!m_Api.Caps().hasComputeShaders || bufferID == 0 || m_ComputeBuffers.count(bufferID) != 0)
        return;
    // Multiplied in 64 bits: 65536 elements of 65536 bytes would wrap to 0 in 32 bits, and other
    // pairs would wrap to a small size that looks valid.
    const uint64_t bytes = static_cast<uint64_t>(count) * stride;
    if (bytes == 0 || bytes > 0x7FFFFFFFu)
    {
        PostLogEntry(FormatString("Compute buffer of %u elements of %u bytes refused", count, stride).c_str(), 0, "",
                     __LINE__, kLogModeError);
        return;
    }
    ComputeBufferGLES* buffer = NewLabeled<ComputeBufferGLES>(kMemGfxDevice);
    if (buffer == nullptr)
        return;
    buffer->flags = flags;
    buffer->data = AcquireBuffer(static_cast<int32_t>(bytes), kUsageCompute);
    if ((flags & ComputeBufferGLES::kFlagsWithCounter) != 0)
        buffer->counter = AcquireBuffer(4, kUsageCompute);
    // The record is registered even if its contents could not be acquired, which is why users of
    // buffer->data test it for null.
    m_ComputeBuffers[bufferID] = buffer;
}

void GfxDeviceGLES::DestroyComputeBuffer(int32_t bufferID)
{
    const auto found = m_ComputeBuffers.find(bufferID);
    if (found == m_ComputeBuffers.end())
        return;
    ComputeBufferGLES* buffer = found->second;
    if (buffer->data != nullptr)
        buffer->data->Release();
    if (buffer->counter != nullptr)
        buffer->counter->Release();
    // The slot table holds plain pointers, so it must let go of the record before deletion. The
    // comparison matters because counterSlot is not reset when another buffer takes the slot;
    // without it, the new holder would lose its entry.
    if (buffer->counterSlot >= 0 && m_CounterSlots[buffer->counterSlot] == buffer)
        m_CounterSlots[buffer->counterSlot] = nullptr;
    m_ComputeBuffers.erase(found);
    DeleteLabeled(buffer, kMemGfxDevice);
}

ComputeBufferGLES* GfxDeviceGLES::FindComputeBuffer(int32_t bufferID) const
{
    const auto found = m_ComputeBuffers.find(bufferID);
    return found != m_ComputeBuffers.end() ? found->second : nullptr;
}

void GfxDeviceGLES::SetComputeBufferData(int32_t bufferID, const void* data, size_t size)
{
    ComputeBufferGLES* buffer = FindComputeBuffer(bufferID);
    if (buffer == nullptr || data == nullptr || size > 0x7FFFFFFFu)
        return;
    const int32_t bytes = static_cast<int32_t>(size);
    // Contents the GPU may still be using, or that are too small, are exchanged for another pool
    // buffer instead of being overwritten, which avoids waiting for the GPU. Only when the same
    // buffer is reused does the barrier for earlier shader writes have to come before the update.
    if (buffer->data == nullptr || buffer->data->IsInFlight() || buffer->data->Capacity() < bytes)
    {
        if (buffer->data != nullptr)
            buffer->data->Release();
        buffer->data = AcquireBuffer(bytes, kUsageCompute);
        if (buffer->data == nullptr)
            return;
    }
    else
        m_Barriers.IssueNow(m_Api, buffer->shaderWriteStamp, MemoryBarriersGLES::kBufferUpdate);
    buffer->data->Update(0, bytes, data);
    // Stamps the new contents at the current barrier count, so later uses are ordered against this
    // upload rather than against the last shader write.
    buffer->shaderWriteStamp = m_Barriers.Counter();
    m_Barriers.Defer(m_Barriers.Counter(), MemoryBarriersGLES::kBufferUpdate);
}

// Reads back at most the buffer's capacity; if size is larger, the rest of destination is left
// untouched. The barrier has to precede the mapping, otherwise writes from earlier dispatches
// might not show in the mapped bytes.
void GfxDeviceGLES::GetComputeBufferData(int32_t bufferID, void* destination, size_t size)
{
    ComputeBufferGLES* buffer = FindComputeBuffer(bufferID);
    if (buffer == nullptr || buffer->data == nullptr || destination == nullptr)
        return;
    const int32_t bytes = static_cast<int32_t>(std::min<size_t>(size, static_cast<size_t>(buffer->data->Capacity())));
    m_Barriers.IssueNow(m_Api, buffer->shaderWriteStamp, MemoryBarriersGLES::kBufferUpdate);
    const void* mapped = buffer->data->Map(0, bytes, GL_MAP_READ_BIT);
    if (mapped == nullptr)
        return;
    std::memcpy(destination, mapped, static_cast<size_t>(bytes));
    buffer->data->Unmap();
}

// Copies the source's four-byte count into the destination on the GPU, with no read-back. Nothing
// is copied until the shared counter buffer exists.
void GfxDeviceGLES::CopyComputeBufferCount(int32_t sourceID, int32_t destinationID, uint32_t byteOffset)
{
    ComputeBufferGLES* source = FindComputeBuffer(sourceID);
    ComputeBufferGLES* destination = FindComputeBuffer(destinationID);
    // The offset is widened before 4 is added, so one close to the 32-bit limit cannot wrap around
    // and pass the capacity test.
    if (source == nullptr || destination == nullptr || source->counterBinding < 0 || m_SharedCounters == nullptr ||
        destination->data == nullptr || static_cast<int64_t>(byteOffset) + 4 > destination->data->Capacity())
        return;
    m_Barriers.IssueNow(m_Api, source->shaderWriteStamp, MemoryBarriersGLES::kBufferUpdate);
    m_Barriers.IssueNow(m_Api, source->shaderWriteStamp, MemoryBarriersGLES::kAtomicCounter);
    m_Barriers.IssueNow(m_Api, destination->shaderWriteStamp, MemoryBarriersGLES::kBufferUpdate);
    // While the source holds its slot, shaders count in the shared buffer and the private counter
    // may be behind. Once another buffer has taken the slot, BindCounter has saved the count to
    // the private counter, so that one is read instead.
    if (source->counterSlot >= 0 && m_CounterSlots[source->counterSlot] == source)
        destination->data->CopyFrom(*m_SharedCounters, static_cast<int32_t>(source->counterOffset),
                                    static_cast<int32_t>(byteOffset), 4);
    else if (source->counter != nullptr)
        destination->data->CopyFrom(*source->counter, 0, static_cast<int32_t>(byteOffset), 4);
}

// Writes the value to the private counter and, if the buffer holds a slot, to the shared copy as
// well. Updating just one would let the old count come back when the buffer next gains or loses
// its slot.
void GfxDeviceGLES::SetComputeBufferCounterValue(int32_t bufferID, uint32_t value)
{
    ComputeBufferGLES* buffer = FindComputeBuffer(bufferID);
    if (buffer == nullptr)
        return;
    if (buffer->counter != nullptr)
        buffer->counter->Update(0, 4, &value);
    if (buffer->counterSlot >= 0 && m_CounterSlots[buffer->counterSlot] == buffer && m_SharedCounters != nullptr)
        m_SharedCounters->Update(static_cast<int32_t>(buffer->counterOffset), 4, &value);
}

// counterInfo: low half the counter binding point, high half the byte offset in the shared
// counter buffer; negative for no counter.
void GfxDeviceGLES::BindComputeBuffer(int32_t bufferID, int32_t bindingPoint, int64_t counterInfo, bool resetCounter,
                                      bool markUsed, bool written)
{
    ComputeBufferGLES* buffer = FindComputeBuffer(bufferID);
    if (buffer == nullptr || buffer->data == nullptr)
        return;
    // The counter part below still runs without a storage binding, so a buffer can be bound for
    // its counter alone.
    if (bindingPoint != kNoBindingPoint)
        m_Api.BindStorageBuffer(bindingPoint, buffer->data->Name());
    if (markUsed)
        buffer->data->MarkUsed();
    // Deferred against the stamp of the previous write, so this must come before the stamp is
    // renewed below. Buffers holding indirect arguments also need the command barrier, because
    // draws read them outside any shader.
    m_Barriers.Defer(buffer->shaderWriteStamp, MemoryBarriersGLES::kShaderStorage);
    if ((buffer->flags & ComputeBufferGLES::kFlagIndirectArguments) != 0)
        m_Barriers.Defer(buffer->shaderWriteStamp, MemoryBarriersGLES::kCommand);
    if (written)
    {
        buffer->shaderWriteStamp = m_Barriers.WriteStamp();
        buffer->data->MarkModified();
    }
    if (counterInfo >= 0)
        BindCounter(*buffer, counterInfo, resetCounter);
}

void GfxDeviceGLES::BindCounter(ComputeBufferGLES& buffer, int64_t counterInfo, bool resetCounter)
{
    // For example, 0x0000000800000002 is binding point 2 at byte offset 8, which is slot 2 of the
    // shared buffer.
    const int32_t binding = static_cast<int32_t>(counterInfo & 0xFFFFFFFF);
    const uint32_t offset = static_cast<uint32_t>(static_cast<uint64_t>(counterInfo) >> 32);
    // Offsets from shaders' reflection: outside the shared buffer or unaligned binds nothing.
    if (buffer.counter == nullptr)
        return;
    if (offset >= static_cast<uint32_t>(kSharedCounterBytes) || offset % 4 != 0)
    {
        PostLogEntry(FormatString("Compute buffer counter offset %u is outside the counter buffer or not a multiple of 4",
                                  offset)
                         .c_str(),
                     0, "", __LINE__, kLogModeWarning);
        return;
    }
    buffer.counterBinding = binding;
    buffer.counterOffset = offset;
    // The shared buffer is made on the first counter bind and then kept until
    // ReleaseComputeBuffers.
    if (m_SharedCounters == nullptr)
    {
        m_SharedCounters = AcquireBuffer(kSharedCounterBytes, kUsageCounters);
        if (m_SharedCounters == nullptr)
            return;
    }
    const int32_t slot = static_cast<int32_t>(offset / 4);
    // A slot belongs to one compute buffer at a time. The previous holder's count is saved to its
    // private counter before the slot is reused, after a barrier that makes its shader increments
    // visible to the copy.
    ComputeBufferGLES* holder = m_CounterSlots[slot];
    if (holder != nullptr && holder != &buffer)
    {
        m_Barriers.IssueNow(m_Api, holder->counterStamp, MemoryBarriersGLES::kAtomicCounter);
        if (holder->counter != nullptr)
            holder->counter->CopyFrom(*m_SharedCounters, slot * 4, 0, 4);
        m_CounterSlots[slot] = nullptr;
    }
    // Ownership is decided by the table, not by counterSlot, which still names the old slot after
    // an eviction. It is read before the table changes below, since it tells where the up-to-date
    // count lies.
    const bool holdsPrevious = buffer.counterSlot >= 0 && m_CounterSlots[buffer.counterSlot] == &buffer;
    // Brings the count into the new slot: from the old slot when the buffer still holds one,
    // otherwise from the private counter. A buffer moving from slot 2 to slot 5 copies bytes 8 to
    // 11 onto bytes 20 to 23. If it already holds this slot, the count is in place and a deferred
    // barrier is enough.
    if (m_CounterSlots[slot] != &buffer)
    {
        m_Barriers.IssueNow(m_Api, buffer.counterStamp, MemoryBarriersGLES::kAtomicCounter);
        if (holdsPrevious)
            m_SharedCounters->CopyFrom(*m_SharedCounters, buffer.counterSlot * 4, slot * 4, 4);
        else
            m_SharedCounters->CopyFrom(*buffer.counter, 0, slot * 4, 4);
    }
    else
        m_Barriers.Defer(buffer.counterStamp, MemoryBarriersGLES::kAtomicCounter);
    if (holdsPrevious && buffer.counterSlot != slot)
    {
        // Its count moved to the new slot; keep a copy of its own as well.
        m_CounterSlots[buffer.counterSlot] = nullptr;
    }
    buffer.counterSlot = slot;
    m_CounterSlots[slot] = &buffer;
    // Comes after the count was moved, so the zero wins over the copied value. Both copies are
    // cleared to keep them in agreement.
    if (resetCounter)
    {
        const uint32_t zero = 0;
        buffer.counter->Update(0, 4, &zero);
        m_SharedCounters->Update(slot * 4, 4, &zero);
    }
    buffer.counterStamp = m_Barriers.Counter();
    m_Api.BindAtomicCounterBuffer(binding, m_SharedCounters->Name());
}

// A texture bound as an image for reading and writing; its render texture's format must be
// one GL images take.
void GfxDeviceGLES::BindRandomWriteTexture(int32_t textureID, int32_t unit)
{
    if (textureID == 0)
        return;
    TextureRecordGLES* record = FindTextureRecordGLES(textureID);
    // A negative format, or one beyond the table, means there is no usable render-texture format,
    // and nothing is bound. The range check also protects the capability lookup below, which is
    // indexed by format.
    const int32_t format = GetTextureImageServices().renderTextureColorFormat(textureID);
    if (record == nullptr || record->texture == 0 || format < 0 ||
        format >= TextureFormatTableGLES::kRenderTextureFormatCount)
        return;
    const GraphicsCaps& caps = m_Api.Caps();
    if (!caps.supportsRandomWriteOnRenderTextureFormat[format])
    {
        WarningString("Bad render texture format for random writes: Not supported as GL image unit format.");
        return;
    }
    const int32_t row = m_Api.Tables().textureFormats.RowForRenderTextureFormat(format, false);
    // The barrier refers to the previous write, so it is deferred before the stamp is renewed for
    // the writes this binding allows.
    m_Barriers.Defer(record->shaderWriteStamp, MemoryBarriersGLES::kShaderImageAccess);
    record->shaderWriteStamp = m_Barriers.WriteStamp();
    // Binds mip level 0 with all its layers (GL_TRUE), so array, cube and 3D textures can be
    // written in every layer.
    if (m_Api.glBindImageTexture != nullptr && row > 0)
        m_Api.glBindImageTexture(static_cast<GLuint>(unit), record->texture, 0, GL_TRUE, 0, GL_READ_WRITE,
                                 m_Api.Tables().textureFormats[row].internalFormat);
}

void GfxDeviceGLES::SetRandomWriteTargetTexture(int32_t index, int32_t textureID) { SetRandomWriteSlot(index, textureID, 0); }

void GfxDeviceGLES::SetRandomWriteTargetBuffer(int32_t index, int32_t bufferID) { SetRandomWriteSlot(index, 0, bufferID); }

// A slot holds a texture or a buffer, never both.
void GfxDeviceGLES::SetRandomWriteSlot(int32_t index, int32_t textureID, int32_t bufferID)
{
    if (index < 0 || index >= kMaxRandomWriteTargets)
    {
        WarningString("Random write target index out of bounds");
        return;
    }
    // The highest index only grows here. Setting a slot to 0 empties it but does not lower the
    // mark; ClearRandomWriteTargets does that, and HasActiveRandomWriteTarget reports true until
    // then.
    m_HighestRandomWrite = std::max(m_HighestRandomWrite, index);
    m_RandomWriteTextures[index] = textureID;
    m_RandomWriteBuffers[index] = bufferID;
}

void GfxDeviceGLES::ClearRandomWriteTargets()
{
    // Slots above the highest index have not been set since the last clear, so they are already
    // zero.
    for (int32_t slot = 0; slot <= m_HighestRandomWrite; ++slot)
        m_RandomWriteTextures[slot] = m_RandomWriteBuffers[slot] = 0;
    m_HighestRandomWrite = -1;
}

void GfxDeviceGLES::BindRandomWriteTargets()
{
    // The slot index serves directly as the image unit or storage binding point. Empty slots are
    // passed over, leaving whatever GL has bound there.
    for (int32_t slot = 0; slot <= m_HighestRandomWrite; ++slot)
    {
        if (m_RandomWriteTextures[slot] != 0)
            BindRandomWriteTexture(m_RandomWriteTextures[slot], slot);
        else if (m_RandomWriteBuffers[slot] != 0)
            BindRandomWriteBuffer(slot);
    }
}

// A buffer slot takes the counter of the current program's buffer entry of the same index; a
// slot the program has no buffer entry for is not bound.
void GfxDeviceGLES::BindRandomWriteBuffer(int32_t slot)
{
    if (m_State.parameters == nullptr)
        return;
    const dynamic_array<GpuBufferBinding>& entries = m_State.parameters->GetBufferParams();
    if (size_t(slot) >= entries.size())
        return;
    const GpuBufferBinding& entry = entries[size_t(slot)];
    // Packs the pair the way BindCounter unpacks it: offset 16 and binding 1 become
    // 0x0000001000000001. Going through uint32_t keeps sign bits out of the other half.
    const int64_t counter = entry.counterBinding >= 0
                                ? int64_t((uint64_t(uint32_t(entry.counterOffset)) << 32) | uint32_t(entry.counterBinding))
                                : kNoCounter;
    // Bound as written and with its counter reset, so each bind starts the count from zero.
    BindComputeBuffer(m_RandomWriteBuffers[slot], slot, counter, true, false, true);
}

// Binds what one dispatch uses. Textures and plain buffers are bound for reading, random-write
// targets as written, which gives them a new write stamp for later barriers. Counters keep their
// values here, unlike in BindRandomWriteBuffer.
void GfxDeviceGLES::UpdateComputeResources(const ComputeResources& resources)
{
    for (int32_t i = 0; i < resources.textureCount; ++i)
    {
        const ComputeResources::Texture& texture = resources.textures[i];
        const TextureRecordGLES* record = texture.textureID != 0 ? FindTextureRecordGLES(texture.textureID) : nullptr;
        if (record == nullptr)
            continue;
        m_Barriers.Defer(record->shaderWriteStamp, MemoryBarriersGLES::kTextureFetch);
        BindTextureToUnit(record->texture, texture.dimension, texture.unit, texture.samplerSlot);
    }
    // Marked as used, but not as written, so the write stamp stays that of the last actual write.
    for (int32_t i = 0; i < resources.bufferCount; ++i)
        BindComputeBuffer(resources.buffers[i].bufferID, resources.buffers[i].bindingPoint,
                          resources.buffers[i].counterInfo, false, true, false);
    for (int32_t i = 0; i < resources.randomWriteCount; ++i)
    {
        const ComputeResources::RandomWrite& target = resources.randomWrites[i];
        constexpr uint32_t kTextureBit = 0x80000000u;
        const uint32_t binding = static_cast<uint32_t>(target.bindingPoint);
        // The top bit tells textures from buffers: 0x80000003 is a texture on image unit 3, while
        // 3 is a buffer on binding point 3. The no-binding value 0x7FFFFFFF has that bit clear, so
        // it reaches BindComputeBuffer and binds just the counter.
        if ((binding & kTextureBit) != 0)
            BindRandomWriteTexture(target.textureID, static_cast<int32_t>(binding & ~kTextureBit));
        else
            BindComputeBuffer(target.bufferID, target.bindingPoint, target.counterInfo, false, true, true);
    }
}

void GfxDeviceGLES::DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount)
{
    BeforeDrawCall();
    m_Api.DrawArrays(topology, 0, vertexCount, instanceCount);
}

// Draws without vertex buffers, taking the counts from a compute buffer at a byte offset. An
// unknown ID returns before any draw state is touched.
void GfxDeviceGLES::DrawNullGeometryIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset)
{
    ComputeBufferGLES* buffer = FindComputeBuffer(bufferID);
    if (buffer == nullptr || buffer->data == nullptr)
        return;
    m_Barriers.SetFlushMask(MemoryBarriersGLES::kDrawMask);
    BeforeDrawCall();
    // GL reads the draw arguments from whichever buffer is bound as the indirect buffer, so this
    // bind must precede the draw.
    m_Api.BindDrawIndirectBuffer(buffer->data->Name());
    m_Api.DrawArraysIndirect(topology, argumentOffset);
}

void GfxDeviceGLES::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeConstantBufferHandle* handles)
{
    if (sizes == nullptr || handles == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        // Cleared first, so every path that skips the entry leaves handle 0, which the update and
        // destroy methods treat as no buffer.
        handles[i] = 0;
        if (!m_Api.Caps().hasComputeShaders || sizes[i] == 0 || sizes[i] > 0x7FFFFFFFu)
            continue;
        DataBufferGLES* buffer = AcquireBuffer(static_cast<int32_t>(sizes[i]), kUsageUniform);
        if (buffer == nullptr)
            continue;
        handles[i] = static_cast<ComputeConstantBufferHandle>(CreateComputeBufferID());
        m_ComputeConstantBuffers[handles[i]] = buffer;
    }
}

void GfxDeviceGLES::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles)
{
    if (handles == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const auto found = m_ComputeConstantBuffers.find(handles[i]);
        if (handles[i] != 0 && found != m_ComputeConstantBuffers.end())
        {
            found->second->Release();
            m_ComputeConstantBuffers.erase(found);
        }
        // Cleared even when nothing was found, so destroying the same array again does nothing.
        handles[i] = 0;
    }
}

// A buffer a draw in flight still reads is replaced rather than rewritten.
void GfxDeviceGLES::UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles, uint32_t dirtyMask,
                                                 size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                                 const uint32_t* offsets, const int32_t* bindingPoints)
{
    if (handles == nullptr || sizes == nullptr || offsets == nullptr || bindingPoints == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const auto found = m_ComputeConstantBuffers.find(handles[i]);
        if (bindingPoints[i] < 0 || found == m_ComputeConstantBuffers.end())
            continue;
        // A reference into the map, so replacing the buffer below also updates what the handle
        // leads to.
        DataBufferGLES*& buffer = found->second;
        // The mask has 32 bits, and shifting by 32 or more is undefined in C++, so the index is
        // tested first. With null data no entry is dirty, and existing buffers are just bound.
        const bool dirty = i < 32 && (dirtyMask & (1u << i)) != 0 && data != nullptr;
        // The sum is formed in 64 bits: offset 0xFFFFFFF0 with size 0x20 gives 0x100000010 and is
        // refused, where 32 bits would wrap to 0x10 and pass. A refused entry is not bound either.
        if (dirty && (sizes[i] > 0x7FFFFFFFu || uint64_t{offsets[i]} + sizes[i] > dataSize))
        {
            ErrorString(FormatString("Compute constant buffer %d: %u bytes at offset %u lie beyond the %zu bytes given",
                                     i, sizes[i], offsets[i], dataSize));
            continue;
        }
        if (dirty)
        {
            const int32_t size = static_cast<int32_t>(sizes[i]);
            if (buffer->IsInFlight() || buffer->Capacity() < size)
            {
                buffer->Release();
                buffer = AcquireBuffer(size, kUsageUniform);
                if (buffer == nullptr)
                {
                    // The old buffer is already released and no other was obtained. Erasing the
                    // entry keeps null out of the map, whose other users call Release, IsInFlight
                    // or Name without testing.
                    m_ComputeConstantBuffers.erase(found);
                    continue;
                }
            }
            buffer->Update(0, size, data + offsets[i]);
        }
        // Reached by unchanged entries too, since binding points are shared and another program
        // may have bound its own block there. MarkUsed then records this use for the in-flight
        // test of a later update.
        m_Api.BindUniformBuffer(bindingPoints[i], buffer->Name());
        buffer->MarkUsed();
    }
}

// Buffers still alive when the device goes return to the pool with it.
void GfxDeviceGLES::ReleaseComputeBuffers()
{
    for (auto& entry : m_ComputeConstantBuffers)
        entry.second->Release();
    m_ComputeConstantBuffers.clear();
    // DestroyComputeBuffer erases the entry it is given, so the loop takes the first one each time
    // instead of holding an iterator. It also empties the counter slots, which is done before the
    // shared counter buffer goes.
    while (!m_ComputeBuffers.empty())
        DestroyComputeBuffer(m_ComputeBuffers.begin()->first);
    if (m_SharedCounters != nullptr)
        m_SharedCounters->Release();
    // Nulled so that the counter code sees no shared buffer, and a later counter bind would
    // acquire a new one.
    m_SharedCounters = nullptr;
}
