#pragma once

#include <cstdint>
#include <string>

#include "Runtime/GraphicsDevice/GLES/GLEntryPoints.h"
#include "Runtime/ShaderProperties/GLESCaps.h"

struct DebugOutputGLES;
struct EnumTablesGLES;
struct GraphicsCaps;
struct DeviceStencilStateGLES;
class ContextRegistryGLES;

enum ObjectLabelKind : int32_t
{
    kObjectLabelBuffer = 0,
    kObjectLabelShader,
    kObjectLabelProgram,
    kObjectLabelVertexArray,
    kObjectLabelQuery,
    kObjectLabelProgramPipeline,
    kObjectLabelTransformFeedback,
    kObjectLabelSampler,
    kObjectLabelTexture,
    kObjectLabelRenderbuffer,
    kObjectLabelFramebuffer,
    kObjectLabelKindCount
};

// Index into the enable/disable capability table of the state cache.
enum GLCapabilityIndex : int32_t
{
    kGLCapBlend = 0, kGLCapColorLogicOp, kGLCapCullFace, kGLCapDebugOutput, kGLCapDebugOutputSynchronous,
    kGLCapDepthClamp, kGLCapDepthTest, kGLCapDither, kGLCapFramebufferSRGB, kGLCapLineSmooth, kGLCapMultisample,
    kGLCapPolygonOffsetFill, kGLCapPolygonOffsetLine, kGLCapPolygonOffsetPoint, kGLCapPolygonSmooth,
    kGLCapPrimitiveRestart, kGLCapPrimitiveRestartFixedIndex, kGLCapRasterizerDiscard, kGLCapSampleAlphaToCoverage,
    kGLCapSampleAlphaToOne, kGLCapSampleCoverage, kGLCapSampleShading, kGLCapSampleMask, kGLCapScissorTest,
    kGLCapStencilTest, kGLCapTextureCubeMapSeamless, kGLCapProgramPointSize, kGLCapCount
};

using GLEntryPointLookup = void* (*)(const char* name);

// The GLES back end's whole access to GL: the entry-point table, the enum tables, debug
// output and the cache of the GL state it has set. One per GLES device; the most recently
// initialised one is the current API layer.
class ApiLayerGLES : public GLEntryPointsGLES
{
public:
    static constexpr int kMaxVertexAttributes = 11;
    static constexpr int kMaxTextureUnits = 32;
    static constexpr uint32_t kUnset = 0xFFFFFFFFu;

    ApiLayerGLES();
    ~ApiLayerGLES();
    ApiLayerGLES(const ApiLayerGLES&) = delete;
    ApiLayerGLES& operator=(const ApiLayerGLES&) = delete;

    // With the context current: loads the entry points, detects the capabilities into the
    // process-wide record (which may lower the level, written back) and builds the tables.
    void Init(GLESLevel& level);
    // As Init, into a given capability record (tests use their own).
    void Init(GLESLevel& level, GraphicsCaps& caps);

    void LoadEntryPoints(GLESLevel level, GLEntryPointLookup lookup = nullptr);
    // Without a context: entry points from the lookup and tables from the given capabilities,
    // for recording GL tables.
    void InitForRecording(GLESLevel level, GraphicsCaps& caps, GLEntryPointLookup lookup);
    bool QueryExtension(const char* name) const;
    std::string GetExtensionsString() const;
    // 0 vendor, 1 renderer, 2 version, 3 shading-language version.
    const char* GetDriverString(int which) const;

    void SetupDebugOutput();
    void InsertDebugMarker(const char* text);
    void ObjectLabel(ObjectLabelKind kind, GLuint name, GLsizei length, const char* text);
    void GetObjectLabel(ObjectLabelKind kind, GLuint name, GLsizei bufferSize, GLsizei* length, char* text);

    GLESLevel Level() const { return m_Level; }
    const GraphicsCaps& Caps() const { return *m_Caps; }
    const EnumTablesGLES& Tables() const { return *m_Tables; }
    const DebugOutputGLES& DebugOutput() const { return *m_DebugOutput; }

    // Shaders and programs. A handle of kUnset is deleted or invalid, 0 none. The checks
    // report a failure, delete the object and invalidate the handle.
    // stage: 0 vertex, 1 tessellation control, 2 tessellation evaluation, 3 geometry,
    // 4 fragment, 5 compute.
    GLuint CompileShader(int stage, const char* source);
    // Compiles exactly `length` bytes of source, which need not end in a zero.
    GLuint CompileShader(int stage, const char* source, int32_t length);
    bool CheckShader(GLuint& shader);
    void DeleteShader(GLuint& shader);
    GLuint CreateProgram();
    GLuint CreateGraphicsProgram(GLuint vertex, GLuint tessControl, GLuint tessEvaluation, GLuint geometry, GLuint fragment);
    GLuint CreateComputeProgram(GLuint compute);
    void LinkProgram(GLuint program);
    bool CheckProgram(GLuint& program);
    void DeleteProgram(GLuint& program);

    // Buffers. target is a buffer-target index (0 element array, 1 array, 2 copy write, ...).
    // BindBuffer binds for an update and returns the GL target the data call must use.
    GLenum BindBuffer(GLuint buffer, int target);
    void UnbindBuffer(int target);
    void BindElementArrayBuffer(GLuint buffer);
    void BindDrawIndirectBuffer(GLuint buffer);
    void BindUniformBuffer(int point, GLuint buffer);
    void BindTransformFeedbackBuffer(int point, GLuint buffer);
    void BindStorageBuffer(int point, GLuint buffer);
    void BindAtomicCounterBuffer(int point, GLuint buffer);
    GLuint CreateBuffer(int target, GLsizeiptr size, const void* data, GLenum usage);
    // Unbinds the buffer wherever it is bound, deletes it and sets the name to kUnset.
    void DeleteBuffer(GLuint& buffer);
    // Buffers made by CreateBuffer and not yet deleted: steady for a scene that draws the
    // same way frame after frame.
    int64_t GetLiveBufferCount() const { return m_LiveBuffers; }
    void BufferData(GLuint buffer, int target, GLsizeiptr size, const void* data, GLenum usage);
    void BufferSubData(GLuint buffer, int target, GLintptr offset, GLsizeiptr size, const void* data);
    void* MapBuffer(GLuint buffer, int target, GLintptr offset, GLsizeiptr length, GLbitfield access);
    void UnmapBuffer(GLuint buffer, int target);
    void FlushMappedBuffer(GLuint buffer, int target, GLintptr offset, GLsizeiptr length);
    void CopyBuffer(GLuint source, GLuint destination, GLintptr sourceOffset, GLintptr destinationOffset, GLsizeiptr size);
    void ClearBuffer(GLuint buffer, int target);
    void ClearBufferRange(GLuint buffer, int target, GLintptr offset, GLsizeiptr size);

    // Vertex arrays and attributes. kind: 0 float, 1 normalized, 2 integer; format is the
    // vertex format code (0 float, 1 half, 2 unsigned byte, 3 byte, 4 unsigned int).
    GLuint GenVertexArray();
    void DeleteVertexArray(GLuint& vertexArray);
    bool IsVertexArray(GLuint vertexArray);
    void SetVertexAttribute(int index, GLuint buffer, int kind, int componentCount, int format, GLsizei stride,
                            uintptr_t pointer);
    void DisableVertexAttribute(int index);

    // Draws; topology codes: 0 triangles, 1 strip, 3 lines, 4 line strip, 5 points.
    void DrawArrays(int topology, GLint first, GLsizei count, GLsizei instances);
    void DrawElements(int topology, uintptr_t indexOffset, GLsizei count, GLint baseVertex, GLsizei instances);
    void DrawArraysIndirect(int topology, uintptr_t bufferOffset);
    void DrawTransformFeedback(int topology, GLsizei count);

    // State cache. With caching on, a set to the value already set issues no GL call.
    void SetCachingEnabled(bool enabled) { m_CachingEnabled = enabled; }
    bool IsCachingEnabled() const { return m_CachingEnabled; }
    void Enable(GLCapabilityIndex capability);
    void Disable(GLCapabilityIndex capability);
    bool IsEnabled(GLCapabilityIndex capability) const { return (m_EnabledCapabilities >> capability) & 1u; }
    // 0 off, 1 front, 2 back.
    void SetCullMode(int32_t mode);
    void SetWireframe(bool on);
    void SetPatchVertices(int32_t count);
    void SetStencilState(const DeviceStencilStateGLES* stencil, int32_t reference);
    // 0 flush, 1 finish.
    void Submit(int32_t mode);
    void BindProgram(GLuint program, int32_t usesPatches);
    GLuint CurrentProgram() const { return m_CurrentProgram; }
    int32_t CurrentProgramUsesPatches() const { return m_ProgramUsesPatches; }
    void BindVertexArray(GLuint vertexArray);
    // Sets GL and this cache to the known default state and turns caching on; the context's
    // default framebuffer becomes the draw framebuffer and its vertex array the bound one.
    void ResetState(GLuint defaultFramebuffer, GLuint defaultVertexArray);
    // The same for the registry's active context.
    void ResetState(ContextRegistryGLES& registry);

    // Textures and samplers (ApiLayerGLESTextures.cpp). dimension: 2 (2D), 3 (3D), 4 (cube);
    // row: a row of the texture-format table; targetIndex: a dimension code. Operations that
    // bind a texture for their work rebind the active unit's texture afterwards.
    void ActiveTexture(int32_t unit);
    void BindTexture(GLuint texture, int32_t targetIndex);
    void ActiveTextureAndBind(int32_t unit, GLuint texture, int32_t targetIndex);
    GLuint UnitTexture(int32_t unit) const { return m_UnitTextures[unit]; }
    int32_t ActiveUnit() const { return m_ActiveUnit; }
    GLuint GenTexture();
    GLuint CreateTexture(int32_t dimension, int32_t row, int32_t mipCount, int32_t width, int32_t height, int32_t depth);
    // Returns the mip count given storage: levels smaller than the format's smallest useful
    // size are left out.
    int32_t AllocateTextureStorage(GLuint texture, int32_t dimension, int32_t row, int32_t mipCount, int32_t width,
                                   int32_t height, int32_t depth);
    // On the texture bound to the active unit.
    bool CreateSparseTexture(int32_t dimension, int32_t row, int32_t mipCount, int32_t width, int32_t height,
                             int32_t& tileWidth, int32_t& tileHeight, int32_t& firstTailLevel);
    void CommitTexturePages(int32_t dimension, int32_t level, int32_t x, int32_t y, int32_t z, int32_t width,
                            int32_t height, int32_t depth, bool commit);
    // Unbinds it from every unit first; the name becomes kUnset.
    void DeleteTexture(GLuint& texture);
    // filterMode: 0 point, 1 bilinear, 2 trilinear; wrapMode: 0 repeat, 1 clamp; compareMode:
    // 0 compare, 1 none; sRGBDecode: 0 decode, 1 skip; other values leave those untouched.
    void SetTextureSamplerState(int32_t dimension, int32_t filterMode, int32_t wrapMode, int32_t anisotropy,
                                bool hasMipMaps, int32_t compareMode, int32_t sRGBDecode, float mipBias);
    void SetTextureSwizzle(int32_t dimension, int32_t swizzleMode);
    // cubeFace: 0 to 5, or -1 for a texture that is not a cube.
    void UploadTextureLevel(GLuint texture, int32_t dimension, int32_t cubeFace, int32_t row, int32_t level, int32_t width,
                            int32_t height, int32_t depth, GLsizei imageSize, const void* data);
    void UploadTextureSubLevel(GLuint texture, int32_t dimension, int32_t row, int32_t level, int32_t x, int32_t y,
                               int32_t z, int32_t width, int32_t height, int32_t depth, GLsizei imageSize,
                               const void* data);
    void GenerateMipmaps(GLuint texture, int32_t dimension);
    GLuint CreateSampler(int32_t filterMode, int32_t wrapMode, int32_t anisotropy);
    void DeleteSampler(GLuint& sampler);
    void BindSampler(int32_t unit, GLuint sampler);

    // Framebuffers (ApiLayerGLESFramebuffers.cpp). which: 0 draw, 1 read.
    GLuint GenFramebuffer();
    GLuint GetFramebufferBinding(int which) const { return which == 0 ? m_DrawFramebuffer : m_ReadFramebuffer; }
    void BindFramebuffer(int which, GLuint framebuffer);
    // flags bit 0: post the reason when it is incomplete.
    bool CheckFramebuffer(GLuint framebuffer, uint32_t flags);
    // A bound framebuffer is replaced by defaultFramebuffer (by 0 when it is the default).
    void DeleteFramebuffer(GLuint& framebuffer, GLuint defaultFramebuffer);
    void SetDrawBuffers(GLsizei count, const GLenum* buffers);
    // readIndex: an entry of the read/draw-buffer table (0 none, 2 back, 3 + i colour i); 1
    // leaves the read buffer alone. blitType: 0 colour, 1 depth, 2 stencil, 3 colour and depth.
    void Blit(GLuint source, int readIndex, GLuint destination, GLuint intermediate, GLint sourceX, GLint sourceY,
              GLint sourceWidth, GLint sourceHeight, GLint destinationX, GLint destinationY, GLint destinationWidth,
              GLint destinationHeight, int blitType);
    void BlitSameSize(GLuint source, int readIndex, GLuint destination, GLint width, GLint height, int blitType);
    // Red, green, blue, alpha, depth, stencil, samples, sample buffers, coverage samples and
    // coverage buffers of the bound draw framebuffer; zero where not queried.
    void GetFramebufferBits(GLint bits[10]);
    GLint GetInteger(GLenum name);
    GLuint CreateRenderbuffer(int32_t samples, int32_t row, int32_t width, int32_t height);
    void DeleteRenderbuffer(GLuint& renderbuffer);
    void Clear(GLbitfield bits, const float color[4], GLint stencil, float depth);

private:
    void SetCapability(GLCapabilityIndex capability, bool on);
    // Extensions listed one per index (every level but ES 2.0).
    int IndexedExtensionCount() const;
    const char* IndexedExtension(int index) const;
    void ReportShaderCompileFailure(GLuint shader, GLint logLength);
    void UnbindIfCurrent(GLuint program);
    bool IsES3Level() const { return m_Level >= kGLESLevelES3 && m_Level <= kGLESLevelES31AEP; }
    void ResetBufferBindings();
    void BindBufferCached(GLenum glTarget, int slot, GLuint buffer);
    void BindBufferPoint(GLenum glTarget, GLuint* cache, int point, GLuint buffer);
    void UnbindPointsHolding(GLenum glTarget, GLuint* cache, int count, GLuint buffer);
    GLenum DrawMode(int topology) const;
    void AfterBufferUpdate(int target);
    void ResetTextureUnits();
    // Binds a texture for an operation's work; the returned unit state is given back to
    // RestoreUnitTexture at its end.
    struct UnitBinding
    {
        GLuint texture;
        int32_t targetIndex;
    };
    UnitBinding BindTextureForWork(GLuint texture, int32_t dimension);
    void RestoreUnitTexture(const UnitBinding& previous);
    uint32_t MinFilter(int32_t filterMode, bool hasMipMaps) const;

    EnumTablesGLES* m_Tables;
    DebugOutputGLES* m_DebugOutput;
    GraphicsCaps* m_Caps = nullptr;
    GLESLevel m_Level = kGLESLevelNone;

    GLuint m_CurrentProgram = 0;
    int32_t m_ProgramUsesPatches = 0;
    GLuint m_DrawFramebuffer = 0;
    GLuint m_ReadFramebuffer = 0;
    GLuint m_BufferBindings[10] = {};
    GLuint m_UniformBindings[64] = {};
    GLuint m_FeedbackBindings[4] = {};
    GLuint m_StorageBindings[24] = {};
    GLuint m_AtomicBindings[8] = {};
    int64_t m_LiveBuffers = 0;
    GLuint m_BoundVertexArray = 0;
    struct VertexAttributeRecord
    {
        uintptr_t pointer;
        GLsizei stride;
        GLuint buffer;
        uint8_t key;
    };
    VertexAttributeRecord m_Attributes[kMaxVertexAttributes] = {};
    GLuint m_DefaultVertexArray = 0;
    uint32_t m_EnabledAttributes = 0;
    int32_t m_CullMode = 0;
    int32_t m_PatchVertices = 0;
    const DeviceStencilStateGLES* m_Stencil = nullptr;
    int32_t m_StencilReference = 0;
    uint64_t m_EnabledCapabilities = 0;
    bool m_Wireframe = false;
    int32_t m_ActiveUnit = 0;
    GLuint m_UnitTextures[kMaxTextureUnits] = {};
    int32_t m_UnitTargets[kMaxTextureUnits] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                               2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    GLuint m_UnitSamplers[kMaxTextureUnits] = {};
    bool m_CachingEnabled = false;
};

// The API layer initialised last, or null.
ApiLayerGLES* GetCurrentApiLayerGLES();
