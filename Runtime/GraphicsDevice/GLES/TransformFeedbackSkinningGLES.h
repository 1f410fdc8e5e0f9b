#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GPUSkinning.h"
#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"

class ApiLayerGLES;
class DataBufferGLES;
class VertexBuffer;

// How bone matrices reach the skinning shader: plain uniforms, a uniform block or a float
// texture. Each bone is 12 floats, the first three rows of its matrix.
class TFMethod
{
public:
    enum Kind : int32_t
    {
        kUniforms = 0,
        kUniformBuffer = 1,
        kTexture = 2,
    };
    explicit TFMethod(Kind kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    // The CPU floats to fill with `count` floats of bone rows.
    virtual float* Prepare(uint32_t count) = 0;
    virtual void Commit() = 0;
    // location: the uniform location or block index of the program's bones.
    virtual void Bind(GLint location) = 0;
    virtual void AfterDraw() {}
    virtual bool CanHandle(uint32_t capacity) const = 0;
    Kind GetKind() const { return m_Kind; }

protected:
    ApiLayerGLES& Api() const;

private:
    Kind m_Kind;
};

class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kUniforms) {}
    float* Prepare(uint32_t count) override;
    void Commit() override {}
    void Bind(GLint location) override;
    bool CanHandle(uint32_t capacity) const override;

private:
    dynamic_array<float> m_Values{kMemGfxDevice};
};

class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kUniformBuffer) {}
    ~UniformBufferTFMethod() override;
    float* Prepare(uint32_t count) override;
    void Commit() override;
    void Bind(GLint location) override;
    void AfterDraw() override;
    bool CanHandle(uint32_t capacity) const override;

private:
    DataBufferGLES* m_Buffer = nullptr;
    bool m_Mapped = false;
};

// Three textures in turn, so an update never rewrites one an earlier draw may still read.
class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod();
    ~TextureTFMethod() override;
    float* Prepare(uint32_t count) override;
    void Commit() override;
    void Bind(GLint location) override;
    void AfterDraw() override;
    bool CanHandle(uint32_t capacity) const override;
    GLuint BoundTexture() const { return m_Bound; }

private:
    dynamic_array<float> m_Values{kMemGfxDevice};
    GLuint m_Textures[3] = {};
    uint32_t m_Heights[3] = {};
    int32_t m_Current = 0;
    uint32_t m_Rows = 0;
    GLuint m_Bound = 0;
};

// The bones of one skinned mesh: its capacity (the bone count rounded up to 8) and the method
// that carries them.
class TransformFeedbackSkinPoseBuffer final : public GPUSkinPoseBuffer
{
public:
    TransformFeedbackSkinPoseBuffer() = default;
    ~TransformFeedbackSkinPoseBuffer() override;

    uint32_t GetBoneCapacity() const { return m_Capacity; }
    TFMethod* GetMethod() const { return m_Method; }
    // False (logged) when no method holds that many bones; nothing is then skinned with it.
    bool Update(const Matrix4x4f* bones, uint32_t count);

private:
    uint32_t m_Capacity = 0;
    TFMethod* m_Method = nullptr;
};

// The GLSL of a skinning vertex shader. channelMask: bit 0 position, 1 normal, 7 tangent.
std::string BuildSkinningVertexShaderSource(bool esLevel, uint32_t capacity, int32_t bonesPerVertex,
                                            uint32_t channelMask, TFMethod::Kind kind);
std::string BuildSkinningFragmentShaderSource(bool esLevel);

// Skins queued vertex streams into vertex buffers by transform feedback, drawing points with
// rasterisation off; one program per bone layout, channels, capacity and method.
class TransformFeedbackSkinningGLES
{
public:
    static constexpr uint32_t kChannelPosition = 0x1;
    static constexpr uint32_t kChannelNormal = 0x2;
    static constexpr uint32_t kChannelTangent = 0x80;

    explicit TransformFeedbackSkinningGLES(ApiLayerGLES& api) : m_Api(api) {}
    ~TransformFeedbackSkinningGLES();
    TransformFeedbackSkinningGLES(const TransformFeedbackSkinningGLES&) = delete;
    TransformFeedbackSkinningGLES& operator=(const TransformFeedbackSkinningGLES&) = delete;

    void SkinOnGPU(const VertexStreamSource& source, VertexBuffer* boneData, TransformFeedbackSkinPoseBuffer* pose,
                   VertexBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                   bool flush);
    void ReleasePrograms();
    size_t CachedProgramCount() const { return m_Programs.size(); }

private:
    struct Program
    {
        GLuint program = 0;
        GLuint vertexShader = 0;
        GLint bones = -1;
    };
    struct Job
    {
        VertexStreamSource source;
        const Program* program;
        VertexBuffer* destination;
        TransformFeedbackSkinPoseBuffer* pose;
        VertexBuffer* boneData;
        int32_t vertexCount;
        int32_t bonesPerVertex;
        uint32_t channelMask;
    };
    const Program* FindOrBuildProgram(uint32_t capacity, int32_t bonesPerVertex, uint32_t channelMask, TFMethod::Kind kind);
    void RunQueue();
    void RunJob(const Job& job);

    ApiLayerGLES& m_Api;
    GLuint m_FragmentShader = 0;
    std::map<uint64_t, Program, std::less<uint64_t>, FixedLabelStlAllocator<std::pair<const uint64_t, Program>, kMemTransform>>
        m_Programs;
    std::multimap<GLuint, Job, std::less<GLuint>, FixedLabelStlAllocator<std::pair<const GLuint, Job>, kMemGfxDevice>> m_Queue;
};
