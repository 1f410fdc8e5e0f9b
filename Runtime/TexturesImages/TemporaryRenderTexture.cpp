/*
 * Lends render textures out and takes them back by moving instance IDs between a set of taken
 * textures and a linked list of free ones. A request is first reduced to concrete format, sRGB and
 * size values, then compared with the free list, and a texture is created when nothing matches.
 * Release stamps the entry with the current frame count and appends it, which keeps the list in
 * release order. GarbageCollect advances that count, so entry ages are measured in collections,
 * not in time.
 */
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

#include <cmath>
#include <cstdio>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"

namespace
{
// Hidden and never saved, like the engine's other objects made for its own use.
constexpr uint32_t kHideAndDontSaveFlags = 61;

RenderBufferManager* gRenderBufferManager = nullptr;

bool IsPowerOfTwo(int32_t value)
{
    // Subtracting one flips the lowest set bit and those below it: 8 & 7 is 0, while 6 & 5 is 4.
    // Zero would pass the mask, hence the sign test.
    return value > 0 && (value & (value - 1)) == 0;
}

RenderTexture* Resolve(int32_t instanceID)
{
    // Gives null both for an ID without an object and for one that now names another type.
    return dynamic_cast<RenderTexture*>(Object::IDToPointer(instanceID));
}

// The current camera's pixel size; false without a camera.
bool CurrentCameraPixelSize(int32_t& width, int32_t& height)
{
    const RenderTextureCameraHooks& hooks = GetRenderTextureCameraHooks();
    if (hooks.getCurrentCamera == nullptr || hooks.getScreenViewportRect == nullptr)
        return false;
    Camera* camera = hooks.getCurrentCamera();
    if (camera == nullptr)
        return false;
    const Rectf rect = hooks.getScreenViewportRect(camera);
    // Rounds the two edges and subtracts, instead of rounding the width. With x 10.4 and width
    // 20.2 the edges are 10 and 31, giving 21 pixels where the width alone would round to 20.
    width = int32_t(std::lround(rect.x + rect.width)) - int32_t(std::lround(rect.x));
    height = int32_t(std::lround(rect.y + rect.height)) - int32_t(std::lround(rect.y));
    return true;
}
}  // namespace

RenderBufferManager::RenderBufferManager()
{
    m_EntryPool = NewLabeled<MemoryPool>(kMemPoolAlloc, true, "mempoolalloc", int(sizeof(FreeEntry)), 4096,
                                         kMemPoolAlloc);
}

RenderBufferManager::~RenderBufferManager()
{
    // Must run before the entry pool goes, because removing a free entry hands its block back to
    // that pool.
    Cleanup();
    DeleteLabeled(m_EntryPool, kMemPoolAlloc);
}

RenderTexture* RenderBufferManager::GetTempBuffer(int32_t width, int32_t height, int32_t depthFormat,
                                                  int32_t colorFormat, uint32_t flags, int32_t readWrite,
                                                  int32_t antiAliasing)
{
    const GfxDevice* device = PeekGfxDevice();
    // The default formats are replaced before the search, since free textures are matched by exact
    // colour format. Without a device they stay as requested.
    if (device != nullptr && colorFormat == kRTFormatDefaultHDR)
        colorFormat = device->GetDefaultHDRRenderTextureFormat();
    else if (device != nullptr && colorFormat == kRTFormatDefault)
        colorFormat = device->GetDefaultRenderTextureFormat();
    const bool linear = GetEffectiveColorSpace() == 1;
    // Tested after the replacement, so naming the device's HDR format outright also turns sRGB
    // off.
    const bool hdrDefault = device != nullptr && colorFormat == device->GetDefaultHDRRenderTextureFormat();
    // What the texture's sRGB setter keeps of the wish, so that the match compares like with like.
    const bool sRGB = (readWrite == kReadWriteSRGB || (readWrite == kReadWriteDefault && linear)) && !hdrDefault &&
                      linear;
    const bool cube = (flags & kCubeMap) != 0;

    if (width < 1 || height < 1)
    {
        int32_t cameraWidth = 0;
        int32_t cameraHeight = 0;
        // A cube with an edge below 1 is refused even when there is a camera to size by.
        if (cube || !CurrentCameraPixelSize(cameraWidth, cameraHeight))
            return nullptr;
        // With a 1920-pixel-wide camera, a width of -2 becomes 1920 / 2 = 960.
        width = width < 0 ? cameraWidth / -width : cameraWidth;
        height = height < 0 ? cameraHeight / -height : cameraHeight;
    }
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    if (cube && (width != height || !IsPowerOfTwo(width)))
        return nullptr;

    const int32_t dimension = cube ? RenderTexture::kDimensionCube : RenderTexture::kDimension2D;
    const bool poolDepth = (flags & kPoolDepthSurface) != 0;
    for (FreeEntry* entry = m_FreeHead; entry != nullptr; entry = entry->next)
    {
        // An entry whose texture no longer exists is passed over here and stays listed until a
        // collection or Cleanup removes it.
        RenderTexture* texture = Resolve(entry->instanceID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != colorFormat ||
            texture->GetDimension() != dimension || texture->GetSRGB() != sRGB ||
            texture->GetAntiAliasing() != antiAliasing || texture->GetDepthSurfaceFlag() != poolDepth ||
            texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        // The ID is read before RemoveFreeEntry gives the entry's block back; swapping these two
        // lines would read a freed entry.
        m_Taken.insert(entry->instanceID);
        RemoveFreeEntry(entry);
        texture->ResetSettingsForReuse();
        // Set for both outcomes, so that the mark from an earlier loan does not carry over.
        texture->SetMarkSurfaces((flags & kNoSurfacesNow) != 0);
        if ((flags & kNoSurfacesNow) != 0)
            texture->DiscardContents();
        return texture;
    }

    // Counts attempts, including one whose allocation fails, and numbers the texture's name.
    ++m_CreationCount;
    RenderTexture* texture = NewLabeled<RenderTexture>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    if (texture == nullptr)
        return nullptr;
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSaveFlags);
    char name[64];
    // The longest possible text is 46 characters, three 11-character numbers included, so the
    // buffer cannot cut it short.
    std::snprintf(name, sizeof(name), "TempBuffer %d %ix%i", m_CreationCount, width, height);
    texture->SetName(name);
    // The setters from here to SetDepthSurfaceFlag cover the same eight settings that the search
    // compares. A new setting belongs in both places, or a reused texture could differ from the
    // request.
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGB(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSurfaceFlag(poolDepth);
    texture->AfterLoad(kAfterLoadCreatedOrCloned);
    if ((flags & kNoSurfacesNow) == 0)
        texture->Create();
    m_Taken.insert(texture->GetInstanceID());
    return texture;
}

void RenderBufferManager::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const int32_t instanceID = texture->GetInstanceID();
    auto taken = m_Taken.find(instanceID);
    // A second release of the same texture also ends here, since the first one erased its ID. This
    // keeps a texture from being listed twice and lent to two callers.
    if (taken == m_Taken.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", instanceID);
        return;
    }
    // Allocated before the ID leaves the taken set: if no block is available, the texture stays
    // taken and Cleanup can still find it.
    FreeEntry* entry = static_cast<FreeEntry*>(m_EntryPool->AllocateBlock());
    if (entry == nullptr)
        return;
    m_Taken.erase(taken);
    *entry = FreeEntry{instanceID, m_FrameCount, m_FreeTail, nullptr};
    if (m_FreeTail != nullptr)
        m_FreeTail->next = entry;
    else
        m_FreeHead = entry;
    m_FreeTail = entry;
    ++m_FreeCount;
}

// Unlinks the entry and frees its block, so callers copy what they need from it first.
void RenderBufferManager::RemoveFreeEntry(FreeEntry* entry)
{
    if (entry->previous != nullptr)
        entry->previous->next = entry->next;
    else
        m_FreeHead = entry->next;
    if (entry->next != nullptr)
        entry->next->previous = entry->previous;
    else
        m_FreeTail = entry->previous;
    m_EntryPool->Deallocate(entry);
    --m_FreeCount;
}

// With a maximum age of 15, a texture released at count 10 survives the collection that reaches 25
// and goes at 26. Because the count rises first, an age of 0 clears everything released before the
// call.
void RenderBufferManager::GarbageCollect(int32_t maximumAge)
{
    ++m_FrameCount;
    for (FreeEntry* entry = m_FreeHead; entry != nullptr;)
    {
        // Read now, because the entry may be gone by the end of the pass.
        FreeEntry* next = entry->next;
        const int32_t age = m_FrameCount - entry->releaseFrame;
        // A negative age means the release stamp lies ahead of the count; such an entry is
        // dropped, not kept indefinitely.
        if (age > maximumAge || age < 0)
        {
            const int32_t instanceID = entry->instanceID;
            RemoveFreeEntry(entry);
            if (RenderTexture* texture = Resolve(instanceID))
                DeleteObject(texture);
        }
        entry = next;
    }
}

void RenderBufferManager::Cleanup()
{
    while (m_FreeHead != nullptr)
    {
        const int32_t instanceID = m_FreeHead->instanceID;
        RemoveFreeEntry(m_FreeHead);
        if (RenderTexture* texture = Resolve(instanceID))
            DeleteObject(texture);
    }
    // Textures still on loan are destroyed too, so pointers that callers hold are dead after this.
    while (!m_Taken.empty())
    {
        const int32_t instanceID = *m_Taken.begin();
        m_Taken.erase(m_Taken.begin());
        if (RenderTexture* texture = Resolve(instanceID))
            DeleteObject(texture);
    }
}

RenderBufferManager& GetRenderBufferManager()
{
    if (gRenderBufferManager == nullptr)
        gRenderBufferManager = NewLabeled<RenderBufferManager>(kMemTexture);
    return *gRenderBufferManager;
}

void DestroyRenderBufferManager()
{
    DeleteLabeled(gRenderBufferManager, kMemTexture);
    // Cleared so that a later GetRenderBufferManager call makes a new pool instead of returning
    // the deleted one.
    gRenderBufferManager = nullptr;
}
