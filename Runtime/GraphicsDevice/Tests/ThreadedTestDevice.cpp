/*
 * Turns back end calls into short text notes that tests compare, with bulk data reduced to a
 * checksum so that changed bytes change the note. Several overrides write their note and then
 * forward to the recording base class; others, such as the compute calls, end here with canned
 * results. Note also collects the calling thread, which shows where the back end ran. Notes and
 * thread ids go into plain containers without a lock, so a test has to drain the client before it
 * reads them.
 */
#include "ThreadedTestDevice.h"

#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

#include <cstring>

// Belongs to the class and not to one device, so it can still be read once a device is gone, and
// its value carries over between tests in one process.
std::atomic<bool> ThreadedTestDevice::destroyed{false};

// Order and length both count, as even a zero byte changes the hash: no bytes give 2166136261, one
// zero byte gives 84696351. With size 0 the pointer is not read and may be null. The product wraps
// at 32 bits, which is well defined for unsigned values.
uint32_t ThreadedTestDevice::Checksum(const void* data, size_t size)
{
    // FNV-1a: enough to tell bytes that were moved, cut or mixed up.
    uint32_t hash = 2166136261u;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

void ThreadedTestDevice::Note(std::string detail)
{
    // A set keeps each thread once, so a size of 1 means that every noted call came from the same
    // thread.
    threads.insert(std::this_thread::get_id());
    details.push_back(std::move(detail));
}

void ThreadedTestDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    // Hashes the bits of the floats, so 0.0 and -0.0 give different notes although they compare
    // equal.
    Note("World " + std::to_string(Checksum(matrix.m_Data, sizeof(matrix.m_Data))));
    RecordingGfxDevice::SetWorldMatrix(matrix);
}

void ThreadedTestDevice::SetViewport(const GfxRect& rect)
{
    // The rectangle {1, 2, 30, 40} becomes "Viewport 1,2,30,40", a text the display list tests
    // search for, so the format has to stay in step with them.
    Note("Viewport " + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) +
         "," + std::to_string(rect.height));
    RecordingGfxDevice::SetViewport(rect);
}

void ThreadedTestDevice::SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures)
{
    // Covers the raw bytes of the bindings, any padding included. The count must not be negative,
    // since the cast would make it a huge size.
    Note("Textures " + std::to_string(programType) + " " +
         std::to_string(Checksum(textures, sizeof(GfxTextureBinding) * size_t(count))));
    RecordingGfxDevice::SetTextures(programType, count, textures);
}

void ThreadedTestDevice::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size,
                                      const void* data, uint32_t flags)
{
    // An update without data is noted as 0, which differs from the 2166136261 of data that is
    // present but empty.
    Note("Buffer " + std::to_string(data != nullptr ? Checksum(data, size) : 0));
    RecordingGfxDevice::UpdateBuffer(buffer, usage, strideOrFormat, size, data, flags);
}

void ThreadedTestDevice::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                         uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    // The size comes first so that tests can search for a prefix such as "Upload 64". Texture id,
    // width and height are not part of the note, so a change in those does not show here.
    Note("Upload " + std::to_string(dataSize) + " " + std::to_string(Checksum(data, dataSize)) + " " +
         std::to_string(format) + " " + std::to_string(mipCount) + " " + std::to_string(uploadFlags) + " " +
         std::to_string(usageMode) + " " + std::to_string(colorSpace) + " " + std::to_string(dimension));
    RecordingGfxDevice::UploadTexture2D(textureID, dimension, data, dataSize, width, height, format, mipCount,
                                        uploadFlags, usageMode, colorSpace);
}

void ThreadedTestDevice::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil)
{
    // Green, blue, the flags and the stencil value are left out, so clears that differ just in
    // those look alike. Floats print with six decimals: 0.5 becomes "0.500000".
    Note("Clear " + std::to_string(color.r) + " " + std::to_string(color.a) + " " + std::to_string(depth));
    RecordingGfxDevice::Clear(clearFlags, color, depth, stencil);
}

void ThreadedTestDevice::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    // Has to match the string that SheetNote builds in the hand-over tests. Those tests call
    // UpdateHash before handing a sheet over, so that the hash belongs to its values.
    Note("Sheet " + std::to_string(properties.GetPropertyCount()) + " " + std::to_string(properties.GetHash()));
    RecordingGfxDevice::SetShaderPropertiesCopied(properties);
}

bool ThreadedTestDevice::WaitForAsyncUpload(int32_t textureID, TextureUploadRequest* request, int32_t counter,
                                            int32_t bufferSizeMegabytes)
{
    // Noted before forwarding, because the wait itself can upload: the tests expect this note
    // first and the "Upload" note after it.
    Note("WaitForAsyncUpload " + std::to_string(textureID) + " " + std::to_string(counter));
    return RecordingGfxDevice::WaitForAsyncUpload(textureID, request, counter, bufferSizeMegabytes);
}

void ThreadedTestDevice::PresentFrame()
{
    Note("Present");
    RecordingGfxDevice::PresentFrame();
    // Raised after the base class has finished, so whoever sees the new count knows that the
    // frame's present call is complete.
    presents.fetch_add(1);
}

GpuProgram* ThreadedTestDevice::CreateGpuProgram(int32_t programType, const uint8_t* source, size_t size,
                                                 GpuProgramOutputs& outputs)
{
    (void)outputs;
    // The source is taken by its size and needs no terminating zero.
    Note("Program " + std::to_string(programType) + " " + std::string(reinterpret_cast<const char*>(source), size));
    // The test chooses the result beforehand, and repeated calls return the same pointer until it
    // is changed. The outputs stay untouched.
    return programToMake;
}

void ThreadedTestDevice::AcquireThreadOwnership()
{
    // Stored before the count goes up, so a test that waits for the count finds the matching
    // thread.
    lastAcquiringThread = std::this_thread::get_id();
    ownershipAcquired.fetch_add(1);
}

void ThreadedTestDevice::ReleaseThreadOwnership()
{
    ownershipReleased.fetch_add(1);
}

void* ThreadedTestDevice::BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size)
{
    (void)size;
    // Buffer and offset are remembered for one write at a time, so each begin needs its end before
    // the next begin.
    m_WrittenBuffer = buffer;
    m_WriteOffset = offset;
    // The bytes go straight into the contents the base class keeps for this buffer, hence the
    // cast: later reads through BufferContents see them without a copy.
    std::vector<uint8_t>& contents = const_cast<std::vector<uint8_t>&>(BufferContents(buffer));
    // Sized to the whole buffer so that the offset lies inside it; bytes already there are kept
    // and new ones are zero. The requested size is not checked, so offset plus size must fit the
    // buffer, and the returned pointer lasts until the contents are resized again.
    contents.resize(buffer->GetSize());
    return contents.data() + offset;
}

void ThreadedTestDevice::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    const std::vector<uint8_t>& contents = BufferContents(buffer);
    // Hashes the part reported as written, counted from the offset of the begin call: 8 bytes at
    // offset 16 give "EndWrite 16 8" and their checksum.
    Note("EndWrite " + std::to_string(m_WriteOffset) + " " + std::to_string(bytesWritten) + " " +
         std::to_string(Checksum(contents.data() + m_WriteOffset, bytesWritten)));
}

GfxRect ThreadedTestDevice::CreateSparseTexture(int32_t textureID, int32_t width, int32_t height, int32_t format,
                                                int32_t mipCount, int32_t colorSpace)
{
    (void)textureID, (void)width, (void)height, (void)format, (void)mipCount, (void)colorSpace;
    // The same answer whatever was asked for, so a caller can check that the result comes back
    // unchanged.
    return GfxRect{0, 0, 128, 64};
}

void ThreadedTestDevice::GetComputeBufferData(int32_t bufferID, void* destination, size_t size)
{
    // memset uses the low byte of the id: buffer 7 fills the destination with 7, and so does
    // buffer 263.
    std::memset(destination, bufferID, size);
}

namespace
{
// Names a program by its slot, since addresses change from run to run. A pointer to a slot not
// handed out yet counts as "foreign".
std::string ComputeSlotName(const ThreadedTestDevice& device, const ComputeProgram* program)
{
    for (int32_t i = 0; i < device.computeProgramCount; ++i)
        if (program == &device.computePrograms[i])
            return "program " + std::to_string(i);
    return program == nullptr ? "null" : "foreign";
}
}  // namespace

ComputeProgram* ThreadedTestDevice::CreateComputeProgram(const uint8_t* code, size_t codeSize)
{
    Note("CreateComputeProgram " + (code != nullptr ? std::string(reinterpret_cast<const char*>(code), codeSize) : ""));
    // The fifth creation fails with null, though its note is already written. Destroying a program
    // does not free its slot.
    if (computeProgramCount == 4)
        return nullptr;
    return &computePrograms[computeProgramCount++];
}

void ThreadedTestDevice::DestroyComputeProgram(ComputeProgram*& program)
{
    // The name has to be taken before the caller's pointer is cleared, or every note would say
    // "null".
    Note("DestroyComputeProgram " + ComputeSlotName(*this, program));
    program = nullptr;
}

void ThreadedTestDevice::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                                      ComputeConstantBufferHandle* handles)
{
    std::string note = "CreateComputeConstantBuffers";
    for (int32_t i = 0; i < count; ++i)
    {
        // Handles start at 100 in every call, so two calls give out the same numbers. They are
        // never 0, the value that destroying writes back.
        handles[i] = 100 + ComputeConstantBufferHandle(i);
        note += " " + std::to_string(sizes[i]);
    }
    Note(note);
}

void ThreadedTestDevice::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles)
{
    std::string note = "DestroyComputeConstantBuffers";
    for (int32_t i = 0; i < count; ++i)
    {
        // Noted before it is zeroed, so the text shows the handle that the caller passed in.
        note += " " + std::to_string(handles[i]);
        handles[i] = 0;
    }
    Note(note);
}

void ThreadedTestDevice::UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles,
                                                      uint32_t dirtyMask, size_t dataSize, const uint8_t* data,
                                                      const uint32_t* sizes, const uint32_t* offsets,
                                                      const int32_t* bindingPoints)
{
    // Without data the checksum runs over 0 bytes and does not touch the null pointer, while the
    // note still gives the size as passed.
    std::string note = "UpdateComputeConstantBuffers mask " + std::to_string(dirtyMask) + " data " +
                       std::to_string(dataSize) + " " + std::to_string(Checksum(data, data != nullptr ? dataSize : 0));
    for (int32_t i = 0; i < count; ++i)
        note += " {" + std::to_string(handles[i]) + " " + std::to_string(sizes[i]) + " " + std::to_string(offsets[i]) +
                " " + std::to_string(bindingPoints[i]) + "}";
    Note(note);
}

// Needs no device, so an expected text can be built from any resource set. Textures, buffers and
// random writes follow in that order, marked t, b and r: texture 5 with dimension 2, unit 0 and
// sampler slot 1 adds " t5,2,0,1". An empty set leaves just the heading.
std::string DescribeComputeResources(const ComputeResources& resources)
{
    std::string text = "UpdateComputeResources";
    for (int32_t i = 0; i < resources.textureCount; ++i)
    {
        const ComputeResources::Texture& t = resources.textures[i];
        text += " t" + std::to_string(t.textureID) + "," + std::to_string(t.dimension) + "," + std::to_string(t.unit) +
                "," + std::to_string(t.samplerSlot);
    }
    for (int32_t i = 0; i < resources.bufferCount; ++i)
    {
        const ComputeResources::Buffer& b = resources.buffers[i];
        text += " b" + std::to_string(b.bufferID) + "," + std::to_string(b.bindingPoint) + "," +
                std::to_string(b.counterInfo);
    }
    for (int32_t i = 0; i < resources.randomWriteCount; ++i)
    {
        const ComputeResources::RandomWrite& r = resources.randomWrites[i];
        text += " r" + std::to_string(r.bufferID) + "," + std::to_string(r.textureID) + "," +
                std::to_string(r.bindingPoint) + "," + std::to_string(r.counterInfo);
    }
    return text;
}

void ThreadedTestDevice::UpdateComputeResources(const ComputeResources& resources)
{
    Note(DescribeComputeResources(resources));
}

void ThreadedTestDevice::PrepareComputeProgram(ComputeProgram*& program)
{
    // The program comes by reference, but here it is left as it is, unlike in
    // DestroyComputeProgram.
    Note("PrepareComputeProgram " + ComputeSlotName(*this, program));
}

void ThreadedTestDevice::DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z)
{
    Note("DispatchComputeProgram " + ComputeSlotName(*this, program) + " " + std::to_string(x) + " " +
         std::to_string(y) + " " + std::to_string(z));
}

void ThreadedTestDevice::DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount)
{
    Note("DrawNull " + std::to_string(topology) + " " + std::to_string(vertexCount) + " " +
         std::to_string(instanceCount));
}

void ThreadedTestDevice::SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                                              const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                              const uint8_t* const parameterStreams[kGpuProgramStageCount])
{
    Note("SetShaders");
    for (int type = 0; type < kGpuProgramStageCount; ++type)
    {
        shaderPrograms[type] = programs[type];
        // Emptied first, so a stage without a stream does not keep the bytes of an earlier call.
        shaderStreams[type].clear();
        // Copies the bytes, as the test looks at them long after this call. Each stream that is
        // not null must hold at least shaderStreamBytes bytes, which the test sets beforehand.
        if (parameterStreams[type] != nullptr)
            shaderStreams[type].assign(parameterStreams[type], parameterStreams[type] + shaderStreamBytes);
    }
    // Adds one entry per call, so the position tells the call. Just stage 1 is kept, and its entry
    // is empty if that stage had no stream.
    shaderStreamHistory.push_back(shaderStreams[1]);
    RecordingGfxDevice::SetShadersThreadable(programs, parameters, parameterStreams);
}

VertexDeclaration* ThreadedTestDevice::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    // Noted on every request, including repeated ones for the same layout.
    Note("Declaration " + std::to_string(Checksum(&layout, sizeof(layout))));
    return declarations.GetVertexDeclaration(layout);
}

void ThreadedTestDevice::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                     const DrawBuffersRange* ranges, int32_t rangeCount,
                                     VertexDeclaration* declaration, const VertexInputBindings& bindings)
{
    // A buffer is told by its contents, which only the back end's own buffers have.
    auto contents = [this](const GfxBuffer* buffer) {
        if (buffer == nullptr)
            return std::string("null");
        // Hashes the contents as they are at the draw, so an update that arrives too late or is
        // lost changes the note.
        const std::vector<uint8_t>& bytes = BufferContents(buffer);
        return std::to_string(Checksum(bytes.data(), bytes.size()));
    };
    std::string detail = "DrawBuffers " + contents(indexBuffer);
    // Each stream reads checksum:stride:offset, so a stride of 12 at offset 0 ends in ":12:0".
    for (int32_t i = 0; i < streamCount; ++i)
        detail += " " + contents(streams[i].buffer) + ":" + std::to_string(streams[i].stride) +
                  ":" + std::to_string(streams[i].offset);
    detail += " " + std::to_string(Checksum(ranges, sizeof(DrawBuffersRange) * size_t(rangeCount)));
    // The cast is unchecked, so a declaration has to be null or a RecordingVertexDeclaration.
    const auto* recorded = static_cast<const RecordingVertexDeclaration*>(declaration);
    // Describes the declaration by its layout and not its address, so equal layouts give equal
    // notes; 0 stands for no declaration.
    detail += " " + std::to_string(recorded != nullptr ? Checksum(&recorded->layout, sizeof(recorded->layout)) : 0);
    detail += " " + std::to_string(Checksum(&bindings, sizeof(bindings)));
    Note(detail);
}
