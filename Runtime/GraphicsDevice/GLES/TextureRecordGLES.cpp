/*
 * Keeps one heap record per texture ID by storing its pointer as the integer value in the
 * texture-ID map. Lookups cast that value back, creation registers it, and forgetting unregisters
 * before freeing, so the map is not left with a dangling pointer.
 */
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"

TextureRecordGLES* FindTextureRecordGLES(int32_t textureID)
{
    return reinterpret_cast<TextureRecordGLES*>(FindNativeTexture(textureID));
}

TextureRecordGLES* FindOrCreateTextureRecordGLES(int32_t textureID)
{
    if (TextureRecordGLES* record = FindTextureRecordGLES(textureID))
        return record;
    if (!HasTextureIDMap())
        return nullptr;
    TextureRecordGLES* record = NewLabeled<TextureRecordGLES>(kMemGfxDevice);
    RegisterTextureInIDMap(textureID, reinterpret_cast<intptr_t>(record));
    // The two IDs the map reserves cannot hold a record.
    if (FindTextureRecordGLES(textureID) != record)
    {
        DeleteLabeled(record, kMemGfxDevice);
        return nullptr;
    }
    return record;
}

GLuint GLTextureOfID(int32_t textureID)
{
    // ID 0 is answered as no texture, without a lookup.
    const TextureRecordGLES* record = textureID != 0 ? FindTextureRecordGLES(textureID) : nullptr;
    return record != nullptr ? record->texture : 0;
}

void RegisterGLTextureGLES(int32_t textureID, GLuint texture, uint32_t targetIndex)
{
    // An existing record keeps its shaderWriteStamp; if no record can be had, the call does
    // nothing.
    if (TextureRecordGLES* record = FindOrCreateTextureRecordGLES(textureID))
    {
        record->texture = texture;
        record->targetIndex = targetIndex;
    }
}

void ForgetTextureRecordGLES(int32_t textureID)
{
    TextureRecordGLES* record = FindTextureRecordGLES(textureID);
    if (record == nullptr)
        return;
    UnregisterTextureFromIDMap(textureID);
    DeleteLabeled(record, kMemGfxDevice);
}

void ForgetAllTextureRecordsGLES()
{
    // The IDs are gathered first because forgetting a record removes its map entry, which must not
    // happen while the map is being walked.
    dynamic_array<int32_t> ids(kMemTempAlloc);
    ForEachTextureInIDMap([](int32_t textureID, intptr_t, void* context) {
        static_cast<dynamic_array<int32_t>*>(context)->push_back(textureID);
    }, &ids);
    for (int32_t textureID : ids)
        ForgetTextureRecordGLES(textureID);
}
