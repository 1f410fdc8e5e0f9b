/*
 * Records rendering commands as a flat byte stream and plays them back later on the graphics
 * device. Recording methods fill a plain argument struct, and AppendRecord stores it behind an
 * eight-byte header of command ID and padded size. Execute builds a CommandReplay, which walks the
 * stream, checks each record's size and sends it to the matching handler. Objects are stored as
 * instance IDs and looked up again at replay, so the stream holds no object pointers. Temporary
 * textures live in a list on the buffer, which the replay's acquire, release and target lookups
 * share.
 */
#include "Runtime/CameraRendering/RenderingCommandBuffer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr size_t kCommandHeaderSize = 8;
// Bounds the recorded colour slots as well as the arrays that replay fills and the ones that save
// the device's targets.
constexpr int32_t kMaxCommandColorTargets = 8;
// Dispatch has no handler for this value, so in the error message it can stand for "no command ran
// before this one".
constexpr uint32_t kNoPreviousCommand = kRenderingCommandCount;

struct DrawRendererArguments
{
    int32_t rendererID;
    int32_t materialID;
    int32_t subMeshIndex;
    // An index into the material's passes, or -1 to draw them all.
    int32_t pass;
};
struct DrawMeshArguments
{
    Matrix4x4f matrix;
    int32_t meshID;
    int32_t materialID;
    int32_t subMeshIndex;
    int32_t pass;
    // Size of the flattened property sheet that follows the struct in the same record, beginning
    // at the struct's size padded to 4. Zero means that no block follows.
    uint32_t propertyBytes;
};
struct DrawProceduralArguments
{
    Matrix4x4f matrix;
    int32_t materialID;
    int32_t pass;
    int32_t topology;
    int32_t vertexCount;
    int32_t instanceCount;
    uint32_t propertyBytes;
};
struct DrawIndirectArguments
{
    Matrix4x4f matrix;
    int32_t materialID;
    int32_t pass;
    int32_t topology;
    int32_t bufferID;
    uint32_t argumentOffset;
    uint32_t propertyBytes;
};
struct SetTargetArguments
{
    RenderTargetIdentifier target;
    int32_t mipLevel;
    int32_t cubeFace;
};
// All eight colour slots are stored whatever the count, so the record has a fixed size and replay
// can read it with one copy.
struct SetTargetsArguments
{
    int32_t colorCount;
    RenderTargetIdentifier colors[kMaxCommandColorTargets];
    RenderTargetIdentifier depth;
    int32_t mipLevel;
    int32_t cubeFace;
};
struct BlitArguments
{
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    int32_t materialID;
    int32_t pass;
};
struct ClearArguments
{
    ColorRGBAf color;
    uint32_t flags;
    float depth;
    int32_t stencil;
};
struct AcquireArguments
{
    int32_t nameID;
    int32_t width;
    int32_t height;
    int32_t colorFormat;
    int32_t depthBits;
    int32_t filterMode;
    int32_t readWrite;
    int32_t antiAliasing;
};
struct NameArguments
{
    int32_t nameID;
};
struct FloatArguments
{
    int32_t nameID;
    float value;
};
struct VectorArguments
{
    int32_t nameID;
    Vector4f value;
};
struct MatrixArguments
{
    int32_t nameID;
    Matrix4x4f value;
};
struct TextureArguments
{
    int32_t nameID;
    RenderTargetIdentifier texture;
};
struct ShadowmapArguments
{
    RenderTargetIdentifier shadowMap;
    int32_t samplingMode;
};
struct PluginArguments
{
    // Kept as a 64-bit word so that the record has the same size whatever the width of a pointer.
    uint64_t callback;
    int32_t eventID;
    // Occupies the four bytes that eight-byte alignment of the callback would otherwise leave as
    // padding, so every byte copied into the stream has a defined value.
    int32_t unused;
};
static_assert(std::is_trivially_copyable_v<DrawMeshArguments>, "records are copied byte-wise");
static_assert(std::is_trivially_copyable_v<ClearArguments>, "records are copied byte-wise");

// Rounds up to a multiple of 4: 5 becomes 8 and 8 stays 8. Since headers are two 32-bit words,
// every record then starts at a multiple of 4.
size_t PadTo4(size_t size) { return (size + 3) & ~size_t(3); }

// The callback word sits at a multiple of 8 within the stream; the padding before it belongs
// to the record, so a copied stream keeps the same layout.
size_t PluginPaddingAt(size_t argumentsOffset) { return argumentsOffset % 8 == 0 ? 0 : 4; }

// Zero stands for "no object"; Resolve and TextureOf turn it back into null without a lookup.
int32_t CommandObjectID(const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }

// The recorded integer is the property name's own index, so the name is rebuilt without looking up
// a string.
FastPropertyName PropertyOfID(int32_t nameID)
{
    FastPropertyName name;
    name.index = nameID;
    return name;
}

// Zero or less means no depth, 1 to 16 bits the 16-bit format, and anything above that the 24-bit
// one; a request for 32 therefore also gets kDepthFormat24.
int32_t DepthFormatOfBits(int32_t depthBits)
{
    if (depthBits <= 0)
        return kDepthFormatNone;
    return depthBits <= 16 ? kDepthFormat16 : kDepthFormat24;
}

// The property is set from the values resolved for the texture's ID, not from the texture itself.
// A null texture sets the property with null values.
void SetGlobalTextureValue(PassGlobals& passGlobals, FastPropertyName name, const Texture* texture)
{
    const TexturePropertyValues* values =
        texture != nullptr ? OrvexPropertySheet::ResolveTexture(texture->GetInstanceID()) : nullptr;
    passGlobals.properties.SetTexture(name, values);
}
}  // namespace

// A null texture gives ID 0 with no built-in type or temporary name. ResolveTarget accepts that as
// "no texture", which SetRenderTargets then maps to the back buffer.
RenderTargetIdentifier RenderTargetIdentifier::OfTexture(const Texture* texture)
{
    return RenderTargetIdentifier{CommandObjectID(texture), 0, -1};
}

RenderingCommandBuffer::RenderingCommandBuffer(MemoryLabel label)
    : m_Label(label), m_Commands(kMemUtility), m_TemporaryTextures(label)
{
}

// The caller owns the result, which is allocated under this buffer's memory label, and gets null
// when the allocation fails. The stream can be copied as it is because its records refer to
// objects by ID and contain no pointers into the stream.
RenderingCommandBuffer* RenderingCommandBuffer::Copy() const
{
    RenderingCommandBuffer* copy = NewLabeled<RenderingCommandBuffer>(m_Label, m_Label);
    if (copy == nullptr)
        return nullptr;
    copy->m_Name = m_Name;
    copy->m_Commands = m_Commands;
    copy->m_TemporaryTextures = m_TemporaryTextures;
    // The copy can still find these textures by name but must not hand them back. If both buffers
    // did, the pool would receive the same texture twice.
    for (TemporaryTexture& entry : copy->m_TemporaryTextures)
        entry.acquiredHere = false;
    return copy;
}

// Gives back what is still held, such as textures whose acquire command had no matching release.
// Execute does not call this, so leftover temporaries stay findable by name until it runs.
void RenderingCommandBuffer::ReleaseTemporaries()
{
    for (const TemporaryTexture& entry : m_TemporaryTextures)
        ReturnToPool(entry);
    m_TemporaryTextures.clear();
}

// Callers must expect null: the acquisition may have failed, leaving ID 0, or the ID may no longer
// lead to a render texture.
RenderTexture* RenderingCommandBuffer::TextureOf(const TemporaryTexture& entry)
{
    return entry.textureID != 0 ? CastToObjectClass<RenderTexture>(Object::IDToPointer(entry.textureID)) : nullptr;
}

// Entries inherited through Copy are skipped here, so only the buffer that acquired a texture
// returns it. A texture that has disappeared in the meantime is skipped as well.
void RenderingCommandBuffer::ReturnToPool(const TemporaryTexture& entry)
{
    if (!entry.acquiredHere)
        return;
    if (RenderTexture* texture = TextureOf(entry))
        GetRenderBufferManager().ReleaseTempBuffer(texture);
}

// Names are not kept unique. When two entries share one, the entry nearer the front of the list is
// found.
const RenderingCommandBuffer::TemporaryTexture* RenderingCommandBuffer::FindTemporary(int32_t nameID) const
{
    for (const TemporaryTexture& entry : m_TemporaryTextures)
    {
        if (entry.nameID == nameID)
            return &entry;
    }
    return nullptr;
}

// Reuses the const search. Casting the constness away is valid because this overload runs on a
// buffer that is itself not const.
RenderingCommandBuffer::TemporaryTexture* RenderingCommandBuffer::FindTemporary(int32_t nameID)
{
    return const_cast<TemporaryTexture*>(static_cast<const RenderingCommandBuffer*>(this)->FindTemporary(nameID));
}

// A null texture is listed too, with ID 0. A later release then finds an entry to remove, while
// ResolveTarget reports the name as not found.
void RenderingCommandBuffer::AcquireTemporary(int32_t nameID, RenderTexture* texture)
{
    m_TemporaryTextures.push_back(TemporaryTexture{nameID, CommandObjectID(texture), true});
}

void RenderingCommandBuffer::ReleaseTemporary(int32_t nameID)
{
    TemporaryTexture* entry = FindTemporary(nameID);
    if (entry == nullptr)
        return;
    // The texture goes back before its entry is overwritten. The last entry then fills the gap, so
    // order is not preserved: releasing the first of [1, 2, 3] leaves [3, 2]. If the entry is
    // itself the last, it is copied onto itself and dropped.
    ReturnToPool(*entry);
    *entry = m_TemporaryTextures.back();
    m_TemporaryTextures.pop_back();
}

// The caller passes in the texture found from the identifier's own ID. A built-in type takes
// precedence over a temporary name, and either replaces that texture. True with a null texture
// means "no texture" and is a valid result; false means that the command must be skipped.
bool RenderingCommandBuffer::ResolveTarget(int32_t builtinType, int32_t nameID, const char* label,
                                           Texture*& texture) const
{
    // Built-in types are answered by the camera that is current at replay, not at recording. Types
    // 1 and 2 may come back null, for instance when no camera is current, and still succeed. Types
    // 3 to 14 need an actual texture; without one a warning is logged and the command is skipped.
    if (builtinType >= 1 && builtinType <= 14)
    {
        const RenderManager* manager = TryGetRenderManager();
        const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
        texture = camera != nullptr ? CastToObjectClass<Texture>(camera->GetTargetTextureForCommandBuffer(builtinType))
                                    : nullptr;
        if (texture != nullptr || builtinType <= 2)
            return true;
        PostLogEntryOnce(FormatString("CommandBuffer: built-in render texture type %i not found while executing %s (%s)",
                                      builtinType, m_Name.c_str(), label),
                         kLogModeWarning, 0);
        return false;
    }
    // With neither a built-in type nor a name, the texture the caller passed in is left untouched.
    if (nameID == -1)
        return true;
    const TemporaryTexture* entry = FindTemporary(nameID);
    // An entry whose texture is gone or was never created falls through to the same warning as a
    // name that was never acquired.
    if (RenderTexture* temporary = entry != nullptr ? TextureOf(*entry) : nullptr)
    {
        texture = temporary;
        return true;
    }
    PostLogEntryOnce(FormatString("CommandBuffer: temporary render texture %s not found while executing %s (%s)",
                                  PropertyOfID(nameID).GetName(), m_Name.c_str(), label),
                     kLogModeWarning, 0);
    return false;
}

// Adds one record: header, arguments and padding. A release command has 4 bytes of arguments, so
// its header is {id, 4} and the stream grows by 12 bytes.
void RenderingCommandBuffer::AppendRecord(uint32_t id, const void* arguments, size_t size)
{
    const size_t start = m_Commands.size();
    const size_t padded = PadTo4(size);
    // The padded size is stored, not the original one, so replay can step from one record to the
    // next without rounding.
    const uint32_t header[2] = {id, uint32_t(padded)};
    m_Commands.resize(start + kCommandHeaderSize + padded);
    // If the stream did not grow to the requested size, the copies below would write past its end,
    // so the command is dropped.
    if (m_Commands.size() != start + kCommandHeaderSize + padded)
        return;
    std::memcpy(m_Commands.data() + start, header, sizeof(header));
    if (size > 0)
        std::memcpy(m_Commands.data() + start + kCommandHeaderSize, arguments, size);
}

// Joins the fixed struct and the flattened sheet in scratch memory, because AppendRecord takes a
// single contiguous block. The sheet starts at the padded struct size, and ReadProperties must
// compute the same offset.
void RenderingCommandBuffer::AppendWithProperties(uint32_t id, const void* fixed, size_t fixedSize,
                                                  const ShaderPropertySheet* properties)
{
    const size_t flatSize = properties != nullptr ? properties->FlatSize() : 0;
    dynamic_array<uint8_t> arguments(kMemTempAlloc);
    arguments.resize(PadTo4(fixedSize) + flatSize);
    if (arguments.size() != PadTo4(fixedSize) + flatSize)
        return;
    std::memcpy(arguments.data(), fixed, fixedSize);
    if (flatSize > 0)
        properties->WriteFlat(arguments.data() + PadTo4(fixedSize));
    AppendRecord(id, arguments.data(), arguments.size());
}

void RenderingCommandBuffer::DrawRenderer(const Object* renderer, const Material* material, int32_t subMeshIndex,
                                          int16_t pass)
{
    // The 16-bit pass is widened with its sign, so -1 still means every pass at replay.
    const DrawRendererArguments arguments{CommandObjectID(renderer), CommandObjectID(material), subMeshIndex, pass};
    AppendRecord(kCommandDrawRenderer, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::DrawMesh(const Matrix4x4f& matrix, const ShaderPropertySheet* properties, const Mesh* mesh,
                                      const Material* material, int32_t subMeshIndex, int32_t pass)
{
    // Must match the size of the block that AppendWithProperties writes. Both come from FlatSize
    // on the same sheet, which does not change in between. A null sheet records 0, and replay then
    // sets no properties for the draw.
    const uint32_t propertyBytes = properties != nullptr ? uint32_t(properties->FlatSize()) : 0;
    const DrawMeshArguments arguments{matrix, CommandObjectID(mesh), CommandObjectID(material), subMeshIndex, pass,
                                      propertyBytes};
    AppendWithProperties(kCommandDrawMesh, &arguments, sizeof(arguments), properties);
}

void RenderingCommandBuffer::DrawProcedural(const Matrix4x4f& matrix, const ShaderPropertySheet* properties,
                                            const Material* material, int32_t pass, int32_t topology,
                                            int32_t vertexCount, int32_t instanceCount)
{
    const uint32_t propertyBytes = properties != nullptr ? uint32_t(properties->FlatSize()) : 0;
    const DrawProceduralArguments arguments{matrix, CommandObjectID(material), pass, topology, vertexCount,
                                            instanceCount, propertyBytes};
    AppendWithProperties(kCommandDrawProcedural, &arguments, sizeof(arguments), properties);
}

void RenderingCommandBuffer::DrawProceduralIndirect(const Matrix4x4f& matrix, const ShaderPropertySheet* properties,
                                                    const Material* material, int32_t pass, int32_t topology,
                                                    int32_t bufferID, uint32_t argumentOffset)
{
    const uint32_t propertyBytes = properties != nullptr ? uint32_t(properties->FlatSize()) : 0;
    const DrawIndirectArguments arguments{matrix, CommandObjectID(material), pass, topology, bufferID, argumentOffset,
                                          propertyBytes};
    AppendWithProperties(kCommandDrawProceduralIndirect, &arguments, sizeof(arguments), properties);
}

void RenderingCommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target, int32_t mipLevel, int32_t cubeFace)
{
    const SetTargetArguments arguments{target, mipLevel, cubeFace};
    AppendRecord(kCommandSetRenderTarget, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::SetRenderTarget(int32_t colorCount, const RenderTargetIdentifier* colors,
                                             const RenderTargetIdentifier& depth, int32_t mipLevel, int32_t cubeFace)
{
    // Zeroed first so that colour slots beyond the count hold defined values when the whole struct
    // is copied.
    SetTargetsArguments arguments{};
    // Twelve colours are cut to 8 and a negative count becomes 0, which replay ignores. The
    // caller's array must hold at least as many entries as this clamped count.
    arguments.colorCount = std::clamp(colorCount, 0, kMaxCommandColorTargets);
    for (int32_t i = 0; i < arguments.colorCount; ++i)
        arguments.colors[i] = colors[i];
    arguments.depth = depth;
    arguments.mipLevel = mipLevel;
    arguments.cubeFace = cubeFace;
    AppendRecord(kCommandSetRenderTargets, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                                  const Material* material, int16_t pass)
{
    const BlitArguments arguments{source, destination, CommandObjectID(material), pass};
    AppendRecord(kCommandBlit, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::ClearTarget(const ColorRGBAf& color, uint32_t clearFlags, float depth, int32_t stencil)
{
    const ClearArguments arguments{color, clearFlags, depth, stencil};
    AppendRecord(kCommandClearTarget, &arguments, sizeof(arguments));
}

// Only the request is stored. The texture is taken from the pool when this record is replayed, so
// commands that use the name must be recorded after this one.
void RenderingCommandBuffer::AcquireTemporaryTexture(int32_t nameID, int32_t width, int32_t height,
                                                     int32_t colorFormat, int32_t depthBits, int32_t filterMode,
                                                     int32_t readWrite, int32_t antiAliasing)
{
    const AcquireArguments arguments{nameID, width, height, colorFormat, depthBits, filterMode, readWrite, antiAliasing};
    AppendRecord(kCommandAcquireTemporaryTexture, &arguments, sizeof(arguments));
}

// The texture returns to the pool at replay, so commands recorded after this one can no longer
// find it through this acquisition.
void RenderingCommandBuffer::ReleaseTemporaryTexture(int32_t nameID)
{
    const NameArguments arguments{nameID};
    AppendRecord(kCommandReleaseTemporaryTexture, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::SetGlobalFloat(int32_t nameID, float value)
{
    const FloatArguments arguments{nameID, value};
    AppendRecord(kCommandSetGlobalFloat, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::SetGlobalVector(int32_t nameID, const Vector4f& value)
{
    const VectorArguments arguments{nameID, value};
    AppendRecord(kCommandSetGlobalVector, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::SetGlobalMatrix(int32_t nameID, const Matrix4x4f& value)
{
    const MatrixArguments arguments{nameID, value};
    AppendRecord(kCommandSetGlobalMatrix, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::SetGlobalTexture(int32_t nameID, const RenderTargetIdentifier& texture)
{
    const TextureArguments arguments{nameID, texture};
    AppendRecord(kCommandSetGlobalTexture, &arguments, sizeof(arguments));
}

void RenderingCommandBuffer::SetShadowSamplingMode(const RenderTargetIdentifier& shadowMap, int32_t samplingMode)
{
    const ShadowmapArguments arguments{shadowMap, samplingMode};
    AppendRecord(kCommandShadowmap, &arguments, sizeof(arguments));
}

// The callback is stored as a plain address, so the function must stay loaded for as long as this
// buffer or a copy of it may be executed.
void RenderingCommandBuffer::PluginEvent(RenderingPluginCallback callback, int32_t eventID)
{
    // After a single 12-byte release record, the arguments would begin at 12 + 8 = 20. That is not
    // a multiple of 8, so 4 bytes of padding move the callback word to 24. In an empty stream they
    // begin at 8 and need none.
    const size_t padding = PluginPaddingAt(m_Commands.size() + kCommandHeaderSize);
    // Large enough for the padded case, and zeroed so that the padding bytes are defined.
    uint8_t arguments[4 + sizeof(PluginArguments)] = {};
    const PluginArguments plugin{reinterpret_cast<uint64_t>(callback), eventID, 0};
    std::memcpy(arguments + padding, &plugin, sizeof(plugin));
    AppendRecord(kCommandPluginEvent, arguments, padding + sizeof(plugin));
}

// One replay of a buffer: the device state it must leave as it found it, and the walk over the
// records. Every record is read by copying its bytes after checking they lie in the stream.
class CommandReplay
{
public:
    // Captures the targets and the stencil flag before the first command can change them. The flag
    // is then forced to true for the whole replay.
    CommandReplay(RenderingCommandBuffer& buffer, PassGlobals& passGlobals, GfxDevice& device)
        : m_Buffer(buffer), m_PassGlobals(passGlobals), m_Device(device), m_Matrices(device)
    {
        // A device reporting no colour targets is treated as having one, so slot 0 is saved and
        // restored in every case.
        m_SavedColorCount = std::clamp(device.GetActiveRenderTargetCount(), 1, kMaxCommandColorTargets);
        for (int32_t i = 0; i < m_SavedColorCount; ++i)
        {
            m_SavedColors[i] = device.GetActiveRenderColorSurface(i);
            m_SavedTextures[i] = RenderTexture::GetActive(i);
        }
        m_SavedDepth = device.GetActiveRenderDepthSurface();
        m_SavedStencilFlag = passGlobals.stencilFlag;
        passGlobals.stencilFlag = true;
    }
    // Also runs when Run stops early at a bad record, so the state is put back either way. Targets
    // are rebound only if a command changed them.
    ~CommandReplay()
    {
        RestoreShadowMap();
        // The bound face is not reported by the device; the surfaces come back unfaced.
        if (m_TargetsChanged)
            RenderTexture::SetRenderTargets(m_SavedColorCount, m_SavedColors, m_SavedDepth, m_SavedTextures, 0, -1, 0);
        m_PassGlobals.stencilFlag = m_SavedStencilFlag;
    }
    CommandReplay(const CommandReplay&) = delete;
    CommandReplay& operator=(const CommandReplay&) = delete;

    // Walks the stream record by record. For a 12-byte stream with header {id, 4}, the arguments
    // start at 8, the 4 bytes fit, and the next offset is 12, which ends the loop. Nothing may be
    // recorded into the buffer meanwhile, since growing the stream could move the bytes that
    // m_Arguments points to.
    void Run()
    {
        const dynamic_array<uint8_t>& stream = m_Buffer.m_Commands;
        uint32_t previous = kNoPreviousCommand;
        size_t offset = 0;
        while (offset < stream.size())
        {
            // Preset to an ID without a handler and size 0, because a stream that ends inside a
            // header fills only part of these words. The check below then rejects the record.
            uint32_t header[2] = {kRenderingCommandCount, 0};
            std::memcpy(header, stream.data() + offset, std::min(sizeof(header), stream.size() - offset));
            const size_t argumentsOffset = offset + kCommandHeaderSize;
            // The first comparison must come first: with the arguments beyond the end, the
            // unsigned subtraction in the second would wrap round to a huge number.
            const bool fits = argumentsOffset <= stream.size() && header[1] <= stream.size() - argumentsOffset;
            m_Arguments = fits ? stream.data() + argumentsOffset : nullptr;
            m_ArgumentsOffset = argumentsOffset;
            m_ArgumentsSize = fits ? header[1] : 0;
            // An unusable record ends the replay, and the commands after it do not run. A missing
            // object or texture is different: the handler just returns, and the walk goes on with
            // the next record.
            if (!fits || !Dispatch(header[0]))
            {
                PostLogEntryOnce(FormatString("Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s",
                                              int(header[0]), int(previous), m_Buffer.m_Name.c_str()),
                                 kLogModeError, 0);
                return;
            }
            previous = header[0];
            offset = argumentsOffset + header[1];
        }
    }

private:
    // False for an unknown ID or arguments that do not fill the command's record.
    bool Dispatch(uint32_t id)
    {
        switch (id)
        {
        case kCommandDrawRenderer: return Handle(&CommandReplay::DrawRenderer);
        case kCommandDrawMesh: return Handle(&CommandReplay::DrawMesh);
        case kCommandDrawProcedural: return Handle(&CommandReplay::DrawProcedural);
        case kCommandDrawProceduralIndirect: return Handle(&CommandReplay::DrawProceduralIndirect);
        case kCommandSetRenderTarget: return Handle(&CommandReplay::SetRenderTarget);
        case kCommandSetRenderTargets: return Handle(&CommandReplay::SetRenderTargets);
        case kCommandBlit: return Handle(&CommandReplay::Blit);
        case kCommandClearTarget: return Handle(&CommandReplay::ClearTarget);
        case kCommandAcquireTemporaryTexture: return Handle(&CommandReplay::AcquireTemporary);
        case kCommandReleaseTemporaryTexture: return Handle(&CommandReplay::ReleaseTemporary);
        case kCommandSetGlobalFloat: return Handle(&CommandReplay::SetGlobalFloat);
        case kCommandSetGlobalVector: return Handle(&CommandReplay::SetGlobalVector);
        case kCommandSetGlobalMatrix: return Handle(&CommandReplay::SetGlobalMatrix);
        case kCommandSetGlobalTexture: return Handle(&CommandReplay::SetGlobalTexture);
        case kCommandShadowmap: return Handle(&CommandReplay::Shadowmap);
        case kCommandPluginEvent: return PluginEvent();
        default: return false;
        }
    }

    // Copies the arguments into a properly aligned local before calling the handler, because the
    // stream keeps records only at multiples of 4. A record longer than the struct is accepted,
    // which leaves room for padding and a property block.
    template <class Arguments>
    bool Handle(void (CommandReplay::*handler)(const Arguments&))
    {
        Arguments arguments;
        if (m_ArgumentsSize < sizeof(Arguments))
            return false;
        std::memcpy(&arguments, m_Arguments, sizeof(Arguments));
        if (!PropertiesFit(arguments))
            return false;
        (this->*handler)(arguments);
        return true;
    }

    template <class Arguments>
    bool PropertiesFit(const Arguments& arguments) const
    {
        // Applies only to structs that have a propertyBytes member. Comparing with the remaining
        // size, instead of adding the two sizes, keeps a huge propertyBytes from overflowing the
        // sum and passing.
        if constexpr (requires { arguments.propertyBytes; })
            return PadTo4(sizeof(Arguments)) <= m_ArgumentsSize &&
                   arguments.propertyBytes <= m_ArgumentsSize - PadTo4(sizeof(Arguments));
        else
            return true;
    }

    // The draw's property block, handed to the device after each pass is applied.
    template <class Arguments>
    bool ReadProperties(const Arguments& arguments, ShaderPropertySheet& sheet, dynamic_array<uint8_t>& storage) const
    {
        // False means that the draw goes ahead without properties of its own, whether none were
        // recorded, the copy could not be allocated or the block could not be read.
        if (arguments.propertyBytes == 0)
            return false;
        const uint8_t* block = m_Arguments + PadTo4(sizeof(Arguments));
        // The bytes go into storage owned by the caller, so they stay in place while the draw uses
        // the sheet.
        storage.append(block, block + arguments.propertyBytes);
        if (storage.size() != arguments.propertyBytes)
            return false;
        return sheet.ReadFlat(storage.data(), storage.size());
    }

    // Calls draw with one pass index, or with each index in turn when pass is -1. For a material
    // with 3 passes, -1 draws 0, 1 and 2, while 3 logs an error and draws nothing. The command
    // name is used only in that message.
    template <class Draw>
    void ForEachPass(Material& material, int32_t pass, const char* command, Draw draw)
    {
        const int32_t count = material.GetPassCount();
        if (pass == -1)
        {
            for (int32_t i = 0; i < count; ++i)
                draw(i);
            return;
        }
        if (pass < 0 || pass >= count)
        {
            PostLogEntryOnce(FormatString("RenderingCommandBuffer: invalid pass index %i in %s", pass, command),
                             kLogModeError, 0);
            return;
        }
        draw(pass);
    }

    // Null when the ID is 0, when nothing is found for it, or when the object is not of the
    // requested class.
    template <class T>
    static T* Resolve(int32_t instanceID)
    {
        return instanceID != 0 ? CastToObjectClass<T>(PPtrDereference(instanceID)) : nullptr;
    }

    // A material without a shader counts as missing, so the draw handlers skip the command before
    // asking it for passes.
    static Material* ResolveMaterial(int32_t instanceID)
    {
        Material* material = Resolve<Material>(instanceID);
        return material != nullptr && material->GetShader() != nullptr ? material : nullptr;
    }

    void DrawRenderer(const DrawRendererArguments& arguments)
    {
        Renderer* renderer = Resolve<Renderer>(arguments.rendererID);
        Material* material = ResolveMaterial(arguments.materialID);
        if (renderer == nullptr || material == nullptr)
            return;
        // The world matrix is the renderer's at replay time; the record has none, unlike the mesh
        // and procedural draws.
        const TransformInfo& transform = renderer->GetTransformInfo();
        m_Device.SetWorldMatrixAndType(transform.worldMatrix, transform.transformType);
        ForEachPass(*material, arguments.pass, "DrawRenderer", [&](int32_t pass) {
            // SetPass has to come before the draw because it supplies the vertex bindings. When it
            // returns none, only this pass is skipped.
            if (const VertexInputBindings* bindings = material->SetPass(pass, m_PassGlobals))
                renderer->Render(arguments.subMeshIndex, *bindings);
        });
    }

    void DrawMesh(const DrawMeshArguments& arguments)
    {
        Mesh* mesh = Resolve<Mesh>(arguments.meshID);
        Material* material = ResolveMaterial(arguments.materialID);
        // A mesh without submeshes is skipped here, before a submesh index has to be selected from
        // it.
        if (mesh == nullptr || material == nullptr || mesh->GetSubMeshCount() == 0)
            return;
        // Vertex or index changes not yet uploaded must reach the device first, or the draw would
        // use the old data.
        if ((mesh->GetStateBits() & (Mesh::kVertexDataChanged | Mesh::kIndexDataChanged)) != 0)
            mesh->UploadMeshData();
        ShaderPropertySheet properties(kMemTempAlloc);
        dynamic_array<uint8_t> storage(kMemTempAlloc);
        // Read once, before the passes, and then set again for each pass that is applied.
        const bool hasProperties = ReadProperties(arguments, properties, storage);
        const int32_t subMesh = SelectSubMeshIndex(mesh->GetDrawableMesh(), arguments.subMeshIndex);
        m_Device.SetWorldMatrixAndType(arguments.matrix, 1);
        ForEachPass(*material, arguments.pass, "DrawMesh", [&](int32_t pass) {
            const VertexInputBindings* bindings = material->SetPass(pass, m_PassGlobals);
            if (bindings == nullptr)
                return;
            if (hasProperties)
                m_Device.SetShaderPropertiesCopied(properties);
            DrawMeshSubsetImmediate(*bindings, mesh->GetDrawableMesh(), subMesh, nullptr);
        });
    }

    // Shared by the direct and indirect procedural draws, which differ only in the final device
    // call passed in as draw. There is no mesh, so the bindings from SetPass are checked for null
    // but not otherwise used.
    template <class Arguments, class Draw>
    void DrawProceduralWith(const Arguments& arguments, const char* command, Draw draw)
    {
        Material* material = ResolveMaterial(arguments.materialID);
        if (material == nullptr)
            return;
        ShaderPropertySheet properties(kMemTempAlloc);
        dynamic_array<uint8_t> storage(kMemTempAlloc);
        const bool hasProperties = ReadProperties(arguments, properties, storage);
        m_Device.SetWorldMatrixAndType(arguments.matrix, 1);
        ForEachPass(*material, arguments.pass, command, [&](int32_t pass) {
            if (material->SetPass(pass, m_PassGlobals) == nullptr)
                return;
            if (hasProperties)
                m_Device.SetShaderPropertiesCopied(properties);
            draw();
        });
    }

    void DrawProcedural(const DrawProceduralArguments& arguments)
    {
        // The leading :: in the lambda selects the free function. Without it the name would refer
        // to this member.
        DrawProceduralWith(arguments, "DrawProcedural", [&arguments] {
            ::DrawProcedural(arguments.topology, arguments.vertexCount, arguments.instanceCount);
        });
    }

    void DrawProceduralIndirect(const DrawIndirectArguments& arguments)
    {
        DrawProceduralWith(arguments, "DrawProceduralIndirect", [&arguments] {
            ::DrawProceduralIndirect(arguments.topology, arguments.bufferID, arguments.argumentOffset);
        });
    }

    // The identifier's texture after resolution; false when the command must be skipped.
    bool ResolveIdentifier(const RenderTargetIdentifier& identifier, const char* label, Texture*& texture) const
    {
        // The ID is looked up first because ResolveTarget leaves this value in place when the
        // identifier has neither a built-in type nor a name.
        texture = Resolve<Texture>(identifier.textureID);
        return m_Buffer.ResolveTarget(identifier.builtinType, identifier.nameID, label, texture);
    }

    // Targets must be render textures; any other texture skips the command.
    bool ResolveTargetTexture(const RenderTargetIdentifier& identifier, const char* label, RenderTexture*& target) const
    {
        Texture* texture = nullptr;
        if (!ResolveIdentifier(identifier, label, texture))
            return false;
        target = CastToObjectClass<RenderTexture>(texture);
        // No texture at all is a valid target and gives a null result. A texture that is not a
        // render texture fails the cast, and the command is skipped.
        return texture == nullptr || target != nullptr;
    }

    void SetRenderTarget(const SetTargetArguments& arguments)
    {
        RenderTexture* target = nullptr;
        if (!ResolveTargetTexture(arguments.target, "SetRenderTarget", target))
            return;
        RenderTexture::SetActive(target, arguments.mipLevel, arguments.cubeFace, 0);
        // Set only after the targets were really bound; a skipped command gives the destructor
        // nothing to undo.
        m_TargetsChanged = true;
    }

    void SetRenderTargets(const SetTargetsArguments& arguments)
    {
        // Clamped again at replay, so the count read from the stream cannot index past the eight
        // slots.
        const int32_t count = std::clamp(arguments.colorCount, 0, kMaxCommandColorTargets);
        if (count == 0)
            return;
        RenderSurface* colors[kMaxCommandColorTargets] = {};
        RenderTexture* textures[kMaxCommandColorTargets] = {};
        // Every identifier is resolved before anything is bound, so one failure leaves the current
        // targets as they were. Textures resolved earlier in the loop may already have been
        // created by then.
        for (int32_t i = 0; i < count; ++i)
        {
            if (!ResolveTargetTexture(arguments.colors[i], "SetRenderTarget color buffer", textures[i]))
                return;
            colors[i] = SurfaceOf(textures[i], true);
        }
        RenderTexture* depthTexture = nullptr;
        if (!ResolveTargetTexture(arguments.depth, "SetRenderTarget depth buffer", depthTexture))
            return;
        RenderSurface* depth = SurfaceOf(depthTexture, false);
        RenderTexture::SetRenderTargets(count, colors, depth, textures, arguments.mipLevel, arguments.cubeFace, 0);
        m_TargetsChanged = true;
    }

    // A null texture means the back buffer. A real one is created first, because its surfaces are
    // requested straight afterwards.
    RenderSurface* SurfaceOf(RenderTexture* texture, bool color) const
    {
        if (texture != nullptr)
        {
            texture->Create();
            return color ? texture->GetColorSurface() : texture->GetDepthSurface();
        }
        return color ? m_Device.GetBackBufferColorSurface() : m_Device.GetBackBufferDepthSurface();
    }

    void Blit(const BlitArguments& arguments)
    {
        Texture* source = nullptr;
        if (!ResolveIdentifier(arguments.source, "Blit source", source))
            return;
        // Matters for built-in types 1 and 2, which may resolve to null and in doing so replace
        // the texture found from the identifier's ID. That ID gets a second chance here.
        if (source == nullptr)
            source = Resolve<Texture>(arguments.source.textureID);
        RenderTexture* destination = nullptr;
        if (!ResolveTargetTexture(arguments.destination, "Blit destination", destination))
            return;
        // Without a material, or with one that can no longer be found, the blit becomes a plain
        // copy.
        if (Material* material = Resolve<Material>(arguments.materialID))
            Graphics::Blit(source, destination, material, arguments.pass, 0, -1, Vector2f(1.0f, 1.0f),
                           Vector2f(0.0f, 0.0f));
        else
            BlitCopy(source, destination);
        // Both kinds of blit count as changing the targets, so the destructor rebinds the saved
        // ones.
        m_TargetsChanged = true;
    }

    void ClearTarget(const ClearArguments& arguments)
    {
        // Clears whatever is bound at this point in the stream, so its place relative to the
        // target commands matters.
        m_Device.Clear(arguments.flags, arguments.color, arguments.depth, arguments.stencil);
    }

    void AcquireTemporary(const AcquireArguments& arguments)
    {
        RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(
            arguments.width, arguments.height, DepthFormatOfBits(arguments.depthBits), arguments.colorFormat, 0,
            arguments.readWrite, arguments.antiAliasing);
        // The texture also becomes a global shader property under its own name, so later draws can
        // sample it without a separate command.
        if (texture != nullptr)
        {
            texture->SetFilterMode(arguments.filterMode);
            SetGlobalTextureValue(m_PassGlobals, PropertyOfID(arguments.nameID), texture);
        }
        // Listed even when the pool gave no texture, so that a matching release command still
        // finds its entry.
        m_Buffer.AcquireTemporary(arguments.nameID, texture);
    }

    void ReleaseTemporary(const NameArguments& arguments) { m_Buffer.ReleaseTemporary(arguments.nameID); }

    void SetGlobalFloat(const FloatArguments& arguments)
    {
        m_PassGlobals.properties.SetFloat(PropertyOfID(arguments.nameID), arguments.value, false);
    }
    void SetGlobalVector(const VectorArguments& arguments)
    {
        m_PassGlobals.properties.SetVector(PropertyOfID(arguments.nameID), arguments.value, false);
    }
    void SetGlobalMatrix(const MatrixArguments& arguments)
    {
        m_PassGlobals.properties.SetMatrix(PropertyOfID(arguments.nameID), arguments.value);
    }

    void SetGlobalTexture(const TextureArguments& arguments)
    {
        Texture* texture = nullptr;
        if (ResolveIdentifier(arguments.texture, "SetGlobalTexture", texture))
            SetGlobalTextureValue(m_PassGlobals, PropertyOfID(arguments.nameID), texture);
    }

    // Changes how a shadow map is sampled for the rest of the replay. Anything that is not a
    // render texture in the shadow map format is ignored.
    void Shadowmap(const ShadowmapArguments& arguments)
    {
        Texture* texture = nullptr;
        if (!ResolveIdentifier(arguments.shadowMap, "Shadowmap", texture))
            return;
        RenderTexture* shadowMap = CastToObjectClass<RenderTexture>(texture);
        if (shadowMap == nullptr || shadowMap->GetColorFormat() != kRTFormatShadowMap)
            return;
        // The filter mode is saved only when the map changes. A second command on the same map
        // would otherwise save the point filter set below as if it were the original. Only one map
        // is tracked, so the previous one is restored first.
        if (m_ShadowMap != shadowMap)
        {
            RestoreShadowMap();
            m_ShadowMap = shadowMap;
            m_ShadowMapFilterMode = shadowMap->GetSettings().m_FilterMode;
        }
        shadowMap->SetShadowSamplingMode(arguments.samplingMode);
        // Raw depth is read with point filtering. The filter is changed after the original was
        // saved above, so RestoreShadowMap can bring it back.
        if (arguments.samplingMode == Texture::kShadowSamplingRawDepth)
            shadowMap->SetFilterMode(GLTextureSettings::kFilterPoint);
    }

    // The filter mode returns to its saved value, while the sampling mode is set to depth
    // comparison without having been saved. Clearing the pointer makes a second call do nothing.
    void RestoreShadowMap()
    {
        if (m_ShadowMap == nullptr)
            return;
        m_ShadowMap->SetShadowSamplingMode(Texture::kShadowSamplingCompareDepths);
        m_ShadowMap->SetFilterMode(m_ShadowMapFilterMode);
        m_ShadowMap = nullptr;
    }

    // Does not go through Handle because padding may precede the arguments. The padding is worked
    // out again from the record's position in the stream, by the same rule that was used when
    // recording.
    bool PluginEvent()
    {
        const size_t padding = PluginPaddingAt(m_ArgumentsOffset);
        PluginArguments arguments;
        if (m_ArgumentsSize < padding + sizeof(arguments))
            return false;
        std::memcpy(&arguments, m_Arguments + padding, sizeof(arguments));
        m_Device.IssuePluginEventCallback(reinterpret_cast<RenderingPluginCallback>(arguments.callback),
                                          arguments.eventID);
        return true;
    }

    // Not const, because acquire and release commands change the buffer's list of temporaries
    // during the replay.
    RenderingCommandBuffer& m_Buffer;
    PassGlobals& m_PassGlobals;
    GfxDevice& m_Device;
    // Lives as long as the replay, so it spans every world matrix the draws set. As a member it is
    // destroyed after the destructor's body has run.
    DeviceMatrixScope m_Matrices;
    RenderSurface* m_SavedColors[kMaxCommandColorTargets] = {};
    RenderTexture* m_SavedTextures[kMaxCommandColorTargets] = {};
    RenderSurface* m_SavedDepth = nullptr;
    int32_t m_SavedColorCount = 1;
    bool m_SavedStencilFlag = true;
    bool m_TargetsChanged = false;
    // The shadow map whose sampling is currently changed, or null when there is nothing to
    // restore.
    RenderTexture* m_ShadowMap = nullptr;
    int32_t m_ShadowMapFilterMode = GLTextureSettings::kFilterBilinear;
    // These three describe the record being dispatched and are set anew by Run for each one. The
    // pointer leads into the buffer's stream and is null when the record does not fit.
    const uint8_t* m_Arguments = nullptr;
    size_t m_ArgumentsOffset = 0;
    size_t m_ArgumentsSize = 0;
};

// Replays the whole stream and keeps it, so the buffer can be executed again. Without commands or
// a device it returns before any state is saved or changed.
void RenderingCommandBuffer::Execute(PassGlobals& passGlobals)
{
    if (m_Commands.empty())
        return;
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    // The saved state is put back when this object goes out of scope, after Run has returned.
    CommandReplay replay(*this, passGlobals, *device);
    replay.Run();
}
