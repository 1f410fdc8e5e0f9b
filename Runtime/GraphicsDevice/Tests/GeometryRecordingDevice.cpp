/*
 * Backs a test device that logs its calls as text and keeps copies of the data they carry.
 * BeginBufferWrite hands out a pointer into a vector held per buffer, and EndBufferWrite copies
 * the written bytes from there into writtenBatches. The two share the mapping maps, so Begin must
 * come before End for the same buffer.
 */
#include "GeometryRecordingDevice.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

VertexDeclaration* RecordingVertexDeclarationCache::CreateVertexDeclaration(const VertexChannelLayout& layout)
{
    // Counted ahead of the failure check, so refused creations are included.
    ++creates;
    if (failCreation)
        return nullptr;
    return NewLabeled<RecordingVertexDeclaration>(kMemGfxDevice, layout);
}

void RecordingVertexDeclarationCache::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    // The address is kept for comparison only; the object is gone after the next statement.
    destroyed.push_back(declaration);
    DeleteLabeled(static_cast<RecordingVertexDeclaration*>(declaration), kMemGfxDevice);
}

GeometryRecordingDevice::~GeometryRecordingDevice()
{
    // Done here while m_Mapped and the other members still exist; a base destructor runs after
    // they are gone.
    EndAllGeometryJobs();
    declarations.Clear();
}

void* GeometryRecordingDevice::BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size)
{
    // Recorded before the failure check, so a refused mapping still shows in the call list.
    Record("BeginBufferWrite(" + std::to_string(offset) + "," + std::to_string(size) + ")");
    if (failMapping || buffer == nullptr)
        return nullptr;
    std::vector<uint8_t>& storage = m_Mapped[buffer];
    m_MappedOffsets[buffer] = offset;
    const size_t whole = buffer->GetSize() > 0 ? buffer->GetSize() : offset + size;
    // The larger extent wins: a 64-byte buffer mapped at 16 for 8 bytes gets 64, mapped at 60 for
    // 8 it gets 68. The 0xCD fill replaces earlier contents and makes bytes the caller left
    // unwritten recognisable.
    storage.assign(whole > offset + size ? whole : offset + size, 0xCD);
    return storage.data() + offset;
}

void GeometryRecordingDevice::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    Record("EndBufferWrite(" + std::to_string(bytesWritten) + ")");
    const std::vector<uint8_t>& storage = m_Mapped[buffer];
    const size_t offset = m_MappedOffsets[buffer] < storage.size() ? m_MappedOffsets[buffer] : storage.size();
    // The offset is clamped first so that this subtraction cannot wrap. With 64 bytes stored,
    // offset 16 and 100 claimed, 48 are kept; a buffer that was never mapped gives an empty batch.
    const size_t count = bytesWritten < storage.size() - offset ? bytesWritten : storage.size() - offset;
    const auto begin = storage.begin() + static_cast<std::ptrdiff_t>(offset);
    writtenBatches.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(count));
}

VertexDeclaration* GeometryRecordingDevice::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return declarations.GetVertexDeclaration(layout);
}

void GeometryRecordingDevice::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams,
                                          int32_t streamCount, const DrawBuffersRange* ranges, int32_t rangeCount,
                                          VertexDeclaration* declaration, const VertexInputBindings& bindings)
{
    // The arrays are copied because the caller's may not outlive the call; the index buffer and
    // declaration stay plain pointers.
    draws.push_back({indexBuffer, std::vector<VertexStreamSource>(streams, streams + streamCount),
                     std::vector<DrawBuffersRange>(ranges, ranges + rangeCount), declaration, bindings.usedChannels});
    Record("DrawBuffers(" + std::to_string(rangeCount) + ")");
}

bool GeometryRecordingDevice::IsShaderActive(int32_t programType) const
{
    // Program types other than 4 and 5 are inactive whatever the flag says.
    return tessellationActive && (programType == 4 || programType == 5);
}

void GeometryRecordingDevice::DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount)
{
    Record("DrawNullGeometry(" + std::to_string(topology) + "," + std::to_string(vertexCount) + "," +
           std::to_string(instanceCount) + ")");
}

void GeometryRecordingDevice::DrawNullGeometryIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset)
{
    Record("DrawNullGeometryIndirect(" + std::to_string(topology) + "," + std::to_string(bufferID) + "," +
           std::to_string(argumentOffset) + ")");
}

void GeometryRecordingDevice::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data,
                                              size_t dataSize, int32_t width, int32_t height, int32_t format,
                                              int32_t mipCount, uint32_t uploadFlags, int32_t usageMode,
                                              int32_t colorSpace)
{
    RecordingGfxDevice::UploadTexture2D(textureID, dimension, data, dataSize, width, height, format, mipCount,
                                        uploadFlags, usageMode, colorSpace);
    uploads.push_back({textureID, std::vector<uint8_t>(data, data + dataSize), width, height, format, mipCount,
                       uploadFlags});
}

void GeometryRecordingDevice::SetTextureName(int32_t textureID, const char* name)
{
    Record("SetTextureName(" + std::to_string(textureID) + "," + name + ")");
}
