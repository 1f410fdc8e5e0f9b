#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GeometryRecordingDevice.h"
#include "RecordingGfxDevice.h"

// A recording back end for the threaded device's tests: it also notes the values that the
// recording device leaves out (matrices, data checksums) and every thread that called it.
class ThreadedTestDevice : public RecordingGfxDevice
{
public:
    ThreadedTestDevice() : RecordingGfxDevice(8) {}
    ~ThreadedTestDevice() override { destroyed.store(true); }

    static uint32_t Checksum(const void* data, size_t size);

    // Values in call order, for what Calls() records without arguments.
    std::vector<std::string> details;
    std::set<std::thread::id> threads;
    std::atomic<int> presents{0};
    std::atomic<int> ownershipAcquired{0};
    std::atomic<int> ownershipReleased{0};
    std::thread::id lastAcquiringThread;
    GpuProgram* programToMake = nullptr;
    static std::atomic<bool> destroyed;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewport(const GfxRect& rect) override;
    void SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures) override;
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size, const void* data,
                      uint32_t flags) override;
    void UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t usageMode,
                         int32_t colorSpace) override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    void PresentFrame() override;
    GpuProgram* CreateGpuProgram(int32_t programType, const uint8_t* source, size_t size,
                                 GpuProgramOutputs& outputs) override;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    GfxRect CreateSparseTexture(int32_t textureID, int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                int32_t colorSpace) override;
    void GetComputeBufferData(int32_t bufferID, void* destination, size_t size) override;
    void DrawNullGeometry(int32_t topology, int32_t vertexCount, int32_t instanceCount) override;
    // Noted as "<name>(<value>)"; HandleInvalidState answers handleInvalidStateAnswer.
    void IssuePluginEvent(int32_t eventID) override { Record("IssuePluginEvent(" + std::to_string(eventID) + ")"); }
    void VRForwardFirst(int32_t value) override { Record("VRForwardFirst(" + std::to_string(value) + ")"); }
    void VRForwardSecond(int32_t value) override { Record("VRForwardSecond(" + std::to_string(value) + ")"); }
    void VRForwardThird(int32_t value) override { Record("VRForwardThird(" + std::to_string(value) + ")"); }
    bool HandleInvalidState() override
    {
        Record("HandleInvalidState");
        return handleInvalidStateAnswer;
    }
    bool handleInvalidStateAnswer = true;
    // Compute programs are slots of computePrograms; constant buffers are handles 100 + i.
    // Each call notes its arguments (program code as text, data as a checksum).
    ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t codeSize) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                      ComputeConstantBufferHandle* handles) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles) override;
    void UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles, uint32_t dirtyMask,
                                      size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                      const uint32_t* offsets, const int32_t* bindingPoints) override;
    void UpdateComputeResources(const ComputeResources& resources) override;
    void PrepareComputeProgram(ComputeProgram*& program) override;
    void DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z) override;
    ComputeProgram computePrograms[4];
    int32_t computeProgramCount = 0;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    // Notes each buffer's contents, the streams' strides and offsets, the ranges and the
    // declaration's layout.
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     const VertexInputBindings& bindings) override;
    RecordingVertexDeclarationCache declarations;
    void SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                              const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                              const uint8_t* const parameterStreams[kGpuProgramStageCount]) override;
    // The first shaderStreamBytes bytes of each stage's parameter value stream of the last
    // shader binding.
    size_t shaderStreamBytes = 0;
    std::vector<uint8_t> shaderStreams[kGpuProgramStageCount];
    // The vertex stage's bytes of every shader binding, in order.
    std::vector<std::vector<uint8_t>> shaderStreamHistory;
    const GpuProgram* shaderPrograms[kGpuProgramStageCount] = {};
    // Notes the sheet's property count and hash.
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    // Notes the texture and the counter, then waits as the device base does.
    bool WaitForAsyncUpload(int32_t textureID, TextureUploadRequest* request, int32_t counter,
                            int32_t bufferSizeMegabytes) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

private:
    GfxBuffer* m_WrittenBuffer = nullptr;
    size_t m_WriteOffset = 0;
    void Note(std::string detail);
};

// The text UpdateComputeResources notes for these resources.
std::string DescribeComputeResources(const ComputeResources& resources);
