/*
 * Keeps a recorded run of command bytes together with patches, the places in those bytes whose
 * shader values are filled in anew for each call. When the client is serializing, a call writes
 * the list pointer and the current values into the command stream, and the render thread copies
 * them into the bytes just before replay. Otherwise the values are written straight into the bytes
 * and the worker replays them at once. Both routes get their values from WritePatchValue. The
 * writing and applying sides share no header or count, so they must walk kinds, patches and sizes
 * in the same order.
 */
#include "Runtime/GraphicsDevice/Threaded/ThreadedDisplayList.h"

#include <cstring>

#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/Threaded/ClientRecordingContext.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShaderProperties/ShaderTextureProperty.h"

namespace
{
// The numeric order is also the order of the value blocks in the stream, and it indexes
// kPatchValueSize. A new kind needs a size there and a case in PatchList, whose default returns
// the buffers.
enum PatchKind
{
    kPatchFloat,
    kPatchVector,
    kPatchMatrix,
    kPatchTexture,
    kPatchBuffer,
    kPatchKindCount
};

// Bytes per value as they lie in the recorded commands: one float, four floats, sixteen floats,
// three 32-bit integers for a texture (unit, sampler, ID) and one 32-bit value for a buffer.
constexpr uint32_t kPatchValueSize[kPatchKindCount] = {4, 16, 64, 12, 4};

const dynamic_array<ParameterPatch>& PatchList(const ParameterPatchLists& lists, int kind)
{
    switch (kind)
    {
        case kPatchFloat: return lists.floats;
        case kPatchVector: return lists.vectors;
        case kPatchMatrix: return lists.matrices;
        case kPatchTexture: return lists.textures;
        default: return lists.buffers;
    }
}

// Rebuilds the property name from the index stored in the patch, the form that the built-in test
// and the lookups take.
FastPropertyName NameOf(const ParameterPatch& patch)
{
    FastPropertyName name;
    name.index = patch.propertyID;
    return name;
}

// The sheet's bytes at a recorded offset, when the sheet holds that many bytes there. An
// offset noted in another sheet can lie past the end of this one: then the value is looked
// up by name instead of read from outside the sheet.
const uint8_t* SheetBytesAt(const ShaderPropertySheet* sheet, int32_t offset, uint32_t size)
{
    // The sum is made in size_t after the sign test, so a negative offset cannot become a large
    // one. In a sheet of 32 bytes, a 16-byte vector at offset 16 fits, while one at 20 would end
    // at 36 and gives null.
    if (sheet == nullptr || offset < 0 || size_t(offset) + size > sheet->GetValueSize())
        return nullptr;
    return sheet->GetValueData() + offset;
}

// Unit and sampler were fixed at recording; only the texture ID changes between calls. The copy
// goes through memcpy because the destination is a plain byte position with no promised alignment
// for integers.
void WriteTextureBinding(const ParameterPatch& patch, int32_t textureID, uint8_t* destination)
{
    const int32_t binding[3] = {patch.unit, patch.sampler, textureID};
    std::memcpy(destination, binding, sizeof(binding));
}

// Finds a value by name: built-in names only in the built-in values, other names only in the
// sheet. It always fills the full size of the kind, so a value from an earlier replay does not
// linger when nothing is found.
void WriteBuiltinOrLookup(int kind, const ParameterPatch& patch, const ShaderPropertySheet* sheet,
                          const BuiltinShaderParamValues& builtins, uint8_t* destination)
{
    const FastPropertyName name = NameOf(patch);
    const bool builtin = name.IsBuiltin();
    if (kind == kPatchFloat || kind == kPatchVector)
    {
        // Floats and vectors share this path, and a name found nowhere yields zeros.
        Vector4f value(0, 0, 0, 0);
        if (const Vector4f* found = builtin ? builtins.FindVector(name) : nullptr)
            value = *found;
        else if (int offset = !builtin && sheet != nullptr ? (kind == kPatchFloat ? sheet->FindFloat(name)
                                                                                   : sheet->FindVector(name))
                                                           : -1;
                 offset >= 0)
            value = kind == kPatchFloat ? Vector4f(sheet->GetFloatAt(offset), 0, 0, 0) : sheet->GetVectorAt(offset);
        // A float patch takes just the first four bytes, the x component. A built-in of (0.5, 1,
        // 2, 3) gives 0.5 to a float patch and all 16 bytes to a vector patch.
        std::memcpy(destination, &value, kPatchValueSize[kind]);
        return;
    }
    if (kind == kPatchMatrix)
    {
        Matrix4x4f value;
        if (const Matrix4x4f* found = builtin ? builtins.FindMatrix(name) : nullptr)
            value = *found;
        else if (int offset = !builtin && sheet != nullptr ? sheet->FindMatrix(name) : -1; offset >= 0)
            value = sheet->GetMatrixAt(offset);
        std::memcpy(destination, value.m_Data, sizeof(value.m_Data));
        return;
    }
    if (kind == kPatchTexture)
    {
        int32_t textureID = 0;
        // A built-in texture slot with no texture set falls back to the default one for its
        // dimension, so the shader gets a texture of the kind it samples.
        if (const BuiltinTexEnv* entry = builtin ? builtins.FindTexEnv(name) : nullptr)
            textureID = entry->textureID != 0 ? entry->textureID : DefaultTextureIDForDimension(entry->dimension);
        WriteTextureBinding(patch, textureID, destination);
        return;
    }
    // Only buffers get this far; they have no lookup by name here and receive a zero value.
    std::memset(destination, 0, kPatchValueSize[kind]);
}

// The value of one patch for this replay, written at `destination`.
void WritePatchValue(int kind, const ParameterPatch& patch, const ShaderPropertySheet* sheet,
                     const BuiltinShaderParamValues& builtins, uint8_t* destination)
{
    // Built-in values do not live in the sheet, so the recorded offset means nothing for them.
    // Buffers are left out of this branch and are read from the sheet whatever their name.
    if (NameOf(patch).IsBuiltin() && kind != kPatchBuffer)
    {
        WriteBuiltinOrLookup(kind, patch, sheet, builtins, destination);
        return;
    }
    if (kind == kPatchTexture)
    {
        // A texture cannot be copied like the other kinds: the sheet holds a
        // ShaderTextureProperty, while the commands want unit, sampler and ID. The bounds test
        // covers the whole property because GetTextureAt reads it at that offset.
        const uint8_t* bytes = SheetBytesAt(sheet, patch.sourceOffset, sizeof(ShaderTextureProperty));
        int32_t textureID = 0;
        if (bytes != nullptr)
            textureID = sheet->GetTextureAt(patch.sourceOffset).textureID;
        WriteTextureBinding(patch, textureID, destination);
        return;
    }
    if (const uint8_t* bytes = SheetBytesAt(sheet, patch.sourceOffset, kPatchValueSize[kind]))
        std::memcpy(destination, bytes, kPatchValueSize[kind]);
    else
        WriteBuiltinOrLookup(kind, patch, sheet, builtins, destination);
}

void CopyPatches(const ParameterPatchLists& source, ParameterPatchLists& destination)
{
    destination.floats.append(source.floats.begin(), source.floats.end());
    destination.vectors.append(source.vectors.begin(), source.vectors.end());
    destination.matrices.append(source.matrices.begin(), source.matrices.end());
    destination.textures.append(source.textures.begin(), source.textures.end());
    destination.buffers.append(source.buffers.begin(), source.buffers.end());
}

// A patch whose position does not lie inside the commands is skipped rather than written
// outside them.
uint8_t* PatchPlace(DisplayListData& data, const ParameterPatch& patch, uint32_t size)
{
    // Adding in 64 bits keeps the sum from wrapping. With 112 command bytes, a 16-byte patch at 96
    // just fits and one at 100 is skipped.
    if (patch.streamPosition < 0 || uint64_t(patch.streamPosition) + size > data.commands.size())
        return nullptr;
    return data.commands.data() + patch.streamPosition;
}
}  // namespace

// Copies the recorded bytes, patches and client state out of the context. Null bytes give a list
// with no commands.
ThreadedDisplayList::ThreadedDisplayList(const void* bytes, uint32_t size, const ClientRecordingContext& context)
    : m_ShadersSet(context.shadersSet), m_DisabledStencilRef(context.disabledStencilRef)
{
    const uint8_t* first = static_cast<const uint8_t*>(bytes);
    if (first != nullptr)
        m_Data.commands.append(first, first + size);
    CopyPatches(context.patches, m_Data.patches);
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
        m_ActiveStages[type] = context.activeStages[type];
    // The pointers are copied without AddRef: the list takes over the references held by the
    // recording, and the destructor gives each one back.
    m_CalledLists.append(context.calledLists.begin(), context.calledLists.end());
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* called : m_CalledLists)
        called->Release(kMemGfxDevice);
}

// Replays the list with values from the sheet and the built-ins as they stand now, then brings the
// client's own state in line with what the list leaves behind.
void ThreadedDisplayList::Call(GfxDeviceClient& client, const ShaderPropertySheet* sheet)
{
    const BuiltinShaderParamValues& builtins = client.GetBuiltinParamValues();
    if (client.IsSerializing())
    {
        // Inside a recording the reference is the outer list's, kept for its lifetime; each
        // replay of the outer list then takes one of its own.
        AddRef();
        if (client.IsRecording())
            client.HoldCalledList(*this);
        StreamRingBuffer& stream = client.GetCurrentStream();
        client.BeginCommand(kGfxCmd_CallDisplayList);
        WriteGfxPointer(stream, this);
        // The values go into the stream and not into m_Data, because the render thread may still
        // be replaying those bytes for an earlier call.
        WriteDisplayListPatchValues(m_Data.patches, stream, sheet, builtins);
    }
    else
    {
        PatchDisplayListInPlace(m_Data, sheet, builtins);
        // CallDisplayListNow releases one reference when it is done, even when it skips the list,
        // so one is taken for it here. Without a worker or backend it is given back at once.
        AddRef();
        if (GfxDeviceWorker* worker = client.GetWorker(); worker != nullptr && worker->GetBackend() != nullptr)
            worker->CallDisplayListNow(*this);
        else
            Release(kMemGfxDevice);
    }
    // The commands in the list run without passing through the client, so its record of active
    // stages would be stale. A list that set no shaders leaves that record alone.
    if (m_ShadersSet)
        client.RestoreActiveStages(m_ActiveStages);
    client.SetDisabledStencilRef(m_DisabledStencilRef);
}

void WriteDisplayListPatchValues(const ParameterPatchLists& patches, StreamRingBuffer& stream,
                                 const ShaderPropertySheet* sheet, const BuiltinShaderParamValues& builtins)
{
    for (int kind = 0; kind < kPatchKindCount; ++kind)
    {
        const dynamic_array<ParameterPatch>& list = PatchList(patches, kind);
        if (list.empty())
            continue;
        // One block per non-empty kind, values packed in list order. Three floats and one texture
        // make a 12-byte block followed by another of 12 bytes; empty kinds take no space, and the
        // reader skips them by the same test.
        auto* place = static_cast<uint8_t*>(stream.ReserveWrite(uint32_t(list.size()) * kPatchValueSize[kind], 4));
        if (place == nullptr)
            continue;
        for (size_t i = 0; i < list.size(); ++i)
            WritePatchValue(kind, list[i], sheet, builtins, place + i * kPatchValueSize[kind]);
    }
}

// Overwrites the list's own bytes on the calling thread, which suits only the case where the
// replay follows directly and no other is pending.
void PatchDisplayListInPlace(DisplayListData& data, const ShaderPropertySheet* sheet,
                             const BuiltinShaderParamValues& builtins)
{
    for (int kind = 0; kind < kPatchKindCount; ++kind)
    {
        for (const ParameterPatch& patch : PatchList(data.patches, kind))
        {
            if (uint8_t* place = PatchPlace(data, patch, kPatchValueSize[kind]))
                WritePatchValue(kind, patch, sheet, builtins, place);
        }
    }
}

// The reading half of WriteDisplayListPatchValues, run on the render thread before each replay. It
// returns false when a block is cut short; kinds already applied stay written, so the caller must
// not replay the list then.
bool ApplyDisplayListPatches(DisplayListData& data, StreamRingBuffer& stream)
{
    for (int kind = 0; kind < kPatchKindCount; ++kind)
    {
        const dynamic_array<ParameterPatch>& list = PatchList(data.patches, kind);
        if (list.empty())
            continue;
        const uint32_t size = kPatchValueSize[kind];
        const auto* values = static_cast<const uint8_t*>(stream.ReserveRead(uint32_t(list.size()) * size, 4));
        if (values == nullptr)
            return false;
        for (size_t i = 0; i < list.size(); ++i)
        {
            // Values are addressed by index, so a patch with no valid place drops its own value
            // without shifting those after it.
            if (uint8_t* place = PatchPlace(data, list[i], size))
                std::memcpy(place, values + i * size, size);
        }
    }
    return true;
}
