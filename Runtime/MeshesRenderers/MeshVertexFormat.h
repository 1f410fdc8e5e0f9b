#pragma once

#include <cstdint>
#include <map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DefaultVertexStreams.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

class VertexDeclaration;

// One distinct vertex channel layout, shared by every mesh (and fixed-layout producer) that
// has it, with the device declarations made for it: one per requested channel set and optional
// second format (an additional-streams mesh whose streams follow this one's). Channels a
// request names and the layout lacks take another texture coordinate's data or the device's
// default streams (see GetVertexDeclaration).
class MeshVertexFormat
{
public:
    MeshVertexFormat(int32_t formatID, const VertexChannelLayout& layout, bool useBackendDevice);

    int32_t GetFormatID() const { return m_FormatID; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    const VertexChannelLayout& GetLayout() const { return m_Layout; }
    // The number of streams the layout uses: the highest stream of a present channel + 1.
    int32_t GetStreamCount() const;

    // The requested channels are cut to the layout's, the device's required ones and the
    // texture coordinates; created once per (channels, second format), owned by the device.
    VertexDeclaration* GetVertexDeclaration(uint32_t requestedChannels, const MeshVertexFormat* second);
    size_t GetCachedDeclarationCount() const { return m_Declarations.size(); }

    // The eight descriptors a declaration is made of (exposed so draw set-up can be checked).
    VertexChannelLayout BuildDeclarationLayout(uint32_t requestedChannels, const MeshVertexFormat* second) const;

private:
    struct CachedDeclaration
    {
        uint64_t key;
        VertexDeclaration* declaration;
    };

    int32_t m_FormatID;
    uint32_t m_ChannelMask;
    VertexChannelLayout m_Layout;
    dynamic_array<CachedDeclaration> m_Declarations;
    bool m_UseBackendDevice;
};

// Every layout in use, each with one MeshVertexFormat that lives until shutdown, so callers
// keep raw pointers. Main thread only.
class MeshVertexFormatManager
{
public:
    MeshVertexFormatManager() = default;
    ~MeshVertexFormatManager();
    MeshVertexFormatManager(const MeshVertexFormatManager&) = delete;
    MeshVertexFormatManager& operator=(const MeshVertexFormatManager&) = delete;

    // Null only when no memory could be had for a new entry.
    MeshVertexFormat* GetVertexFormat(const VertexChannelLayout& layout);
    // The layout of the mask packed into stream 0 with the default channel formats.
    MeshVertexFormat* GetVertexFormatForMask(uint32_t channelMask);
    size_t GetFormatCount() const { return m_Formats.size(); }

private:
    using Entry = std::pair<const VertexChannelLayout, MeshVertexFormat*>;
    std::map<VertexChannelLayout, MeshVertexFormat*, VertexChannelLayoutLess, FixedLabelStlAllocator<Entry, kMemVertexData>>
        m_Formats;
    int32_t m_FormatIDCounter = 0;
};

// The process's manager, made in the start-up pass; null before it and after shutdown.
MeshVertexFormatManager* GetMeshVertexFormatManager();
// Start-up and shutdown of the manager (exposed so a test binary can bring it up by itself).
void CreateMeshVertexFormatManager();
void DestroyMeshVertexFormatManager();

// A fixed channel set whose format is looked up on first use and then kept while the manager
// that made it lives; a new manager's formats are looked up again, and without one it is null.
struct LazyMeshVertexFormat
{
    uint32_t channelMask = 0;
    MeshVertexFormat* format = nullptr;
    uint32_t managerGeneration = 0;

    MeshVertexFormat* Get();
};
