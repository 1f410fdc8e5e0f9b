#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Material;
class Mesh;
class Object;
class RenderTexture;
class ShaderPropertySheet;
class Texture;
struct PassGlobals;

// What a command draws into or reads from: a texture (instance ID 0 is the back buffer), one of
// the current camera's built-in targets (1 to 14), or a temporary texture by shader property ID.
struct RenderTargetIdentifier
{
    int32_t textureID = 0;
    int32_t builtinType = 0;
    int32_t nameID = -1;

    static RenderTargetIdentifier BackBuffer() { return RenderTargetIdentifier{}; }
    static RenderTargetIdentifier OfTexture(const Texture* texture);
    static RenderTargetIdentifier OfBuiltin(int32_t builtinType) { return RenderTargetIdentifier{0, builtinType, -1}; }
    static RenderTargetIdentifier OfTemporary(int32_t nameID) { return RenderTargetIdentifier{0, 0, nameID}; }
};

// Command IDs of the stream; each record starts at a multiple of 4 with its ID.
enum RenderingCommandID : uint32_t
{
    kCommandDrawRenderer = 0,
    kCommandDrawMesh = 1,
    kCommandDrawProcedural = 2,
    kCommandDrawProceduralIndirect = 3,
    kCommandSetRenderTarget = 4,
    kCommandSetRenderTargets = 5,
    kCommandBlit = 6,
    kCommandClearTarget = 7,
    kCommandAcquireTemporaryTexture = 8,
    kCommandReleaseTemporaryTexture = 9,
    kCommandSetGlobalFloat = 10,
    kCommandSetGlobalVector = 11,
    kCommandSetGlobalMatrix = 12,
    kCommandSetGlobalTexture = 13,
    kCommandShadowmap = 14,
    kCommandPluginEvent = 15,
    kRenderingCommandCount = 16,
};

using RenderingPluginCallback = void (*)(int32_t eventID);

// A recorded list of drawing and state commands that the render loops replay at one event of a
// camera or a light. Commands come only from the appenders below, never from stored data; the
// replay still checks every record against the stream's end.
//
// Record layout: uint32 ID, uint32 byte size of the arguments, the arguments, padding to 4.
// The draw commands' property block follows their fixed arguments in the sheet's flat form.
class RenderingCommandBuffer : public ThreadSharedObject
{
public:
    // Held by instance ID, since the pool may destroy a texture once it is back on its free list.
    // Only the buffer that acquired a texture gives it back: a copy's entries name the same
    // textures but never return them, so one texture cannot reach the pool twice.
    struct TemporaryTexture
    {
        int32_t nameID;
        int32_t textureID;
        bool acquiredHere;
    };

    explicit RenderingCommandBuffer(MemoryLabel label);

    RenderingCommandBuffer* Copy() const;
    void Execute(PassGlobals& passGlobals);
    // Resolves an identifier's built-in type or temporary name; `texture` comes in as the
    // identifier's own texture and leaves as the one to use (null: the back buffer).
    bool ResolveTarget(int32_t builtinType, int32_t nameID, const char* label, Texture*& texture) const;
    // Gives every temporary texture back to the pool.
    void ReleaseTemporaries();
    // The last release frees the buffer under its label.
    void ReleaseReference() { Release(m_Label); }

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    size_t GetTemporaryTextureCount() const { return m_TemporaryTextures.size(); }
    const TemporaryTexture& GetTemporaryTexture(size_t index) const { return m_TemporaryTextures[index]; }
    // The entry's texture, or null when it is gone.
    static RenderTexture* TextureOf(const TemporaryTexture& entry);
    size_t GetStreamSize() const { return m_Commands.size(); }

    // One appender per command. A pass of -1 means every pass of the material.
    void DrawRenderer(const Object* renderer, const Material* material, int32_t subMeshIndex, int16_t pass);
    void DrawMesh(const Matrix4x4f& matrix, const ShaderPropertySheet* properties, const Mesh* mesh,
                  const Material* material, int32_t subMeshIndex, int32_t pass);
    void DrawProcedural(const Matrix4x4f& matrix, const ShaderPropertySheet* properties, const Material* material,
                        int32_t pass, int32_t topology, int32_t vertexCount, int32_t instanceCount);
    void DrawProceduralIndirect(const Matrix4x4f& matrix, const ShaderPropertySheet* properties,
                                const Material* material, int32_t pass, int32_t topology, int32_t bufferID,
                                uint32_t argumentOffset);
    void SetRenderTarget(const RenderTargetIdentifier& target, int32_t mipLevel, int32_t cubeFace);
    // At most 8 colour targets; more are cut to 8.
    void SetRenderTarget(int32_t colorCount, const RenderTargetIdentifier* colors, const RenderTargetIdentifier& depth,
                         int32_t mipLevel, int32_t cubeFace);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              const Material* material, int16_t pass);
    void ClearTarget(const ColorRGBAf& color, uint32_t clearFlags, float depth, int32_t stencil);
    void AcquireTemporaryTexture(int32_t nameID, int32_t width, int32_t height, int32_t colorFormat,
                                 int32_t depthBits, int32_t filterMode, int32_t readWrite, int32_t antiAliasing);
    void ReleaseTemporaryTexture(int32_t nameID);
    void SetGlobalFloat(int32_t nameID, float value);
    void SetGlobalVector(int32_t nameID, const Vector4f& value);
    void SetGlobalMatrix(int32_t nameID, const Matrix4x4f& value);
    void SetGlobalTexture(int32_t nameID, const RenderTargetIdentifier& texture);
    // Mode 1 samples the shadow map's raw depth (point filtered), 0 compares.
    void SetShadowSamplingMode(const RenderTargetIdentifier& shadowMap, int32_t samplingMode);
    void PluginEvent(RenderingPluginCallback callback, int32_t eventID);

    // The record writer beneath the appenders: `id` and `size` bytes of arguments.
    void AppendRecord(uint32_t id, const void* arguments, size_t size);

private:
    void AppendWithProperties(uint32_t id, const void* fixed, size_t fixedSize, const ShaderPropertySheet* properties);
    TemporaryTexture* FindTemporary(int32_t nameID);
    const TemporaryTexture* FindTemporary(int32_t nameID) const;
    void AcquireTemporary(int32_t nameID, RenderTexture* texture);
    void ReleaseTemporary(int32_t nameID);
    static void ReturnToPool(const TemporaryTexture& entry);

    friend class CommandReplay;

    MemoryLabel m_Label;
    dynamic_array<uint8_t> m_Commands;
    dynamic_array<TemporaryTexture> m_TemporaryTextures;
    std::string m_Name;
};
