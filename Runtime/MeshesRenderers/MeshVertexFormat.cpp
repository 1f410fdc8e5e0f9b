/*
 * Turns vertex channel layouts into device vertex declarations and keeps both for reuse. The
 * manager maps each distinct layout to one format object, and each format holds a sorted cache of
 * declarations keyed by the channels asked for and the second format. On a cache miss the format
 * merges both layouts, fills gaps with borrowed or default data and asks the device for the
 * result. A generation counter, raised with each new manager, tells lazily held formats when their
 * pointer is out of date.
 */
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"

#include <algorithm>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/MeshesRenderers/VertexChannelFormats.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Bits 3 to 6. They stay in a request even when the layout lacks them, because a missing texture
// coordinate can borrow the data of a lower one.
constexpr uint32_t kTexCoordChannels = 0x78;

MeshVertexFormatManager* gManager = nullptr;
// Counts the managers made, so that a format kept from an earlier one is never used.
uint32_t gManagerGeneration = 0;

bool IsTexCoordChannel(int channel)
{
    return channel >= kVertexChannelTexCoord0 && channel <= kVertexChannelTexCoord3;
}

// The process's manager lives from the start-up pass to the shut-down pass.
void InitializeManager(void*)
{
    CreateMeshVertexFormatManager();
}
void CleanupManager(void*)
{
    DestroyMeshVertexFormatManager();
}
InitCleanupRegistrar gManagerRegistration(InitializeManager, CleanupManager, 0, nullptr);
}  // namespace

MeshVertexFormat::MeshVertexFormat(int32_t formatID, const VertexChannelLayout& layout, bool useBackendDevice)
    : m_FormatID(formatID),
      m_ChannelMask(VertexLayoutChannelMask(layout)),
      m_Layout(layout),
      m_Declarations(kMemVertexData),
      m_UseBackendDevice(useBackendDevice)
{
}

int32_t MeshVertexFormat::GetStreamCount() const
{
    int32_t count = 0;
    // Unused streams below the highest still count: channels in streams 0 and 2 give 3. A layout
    // with no present channel gives 0.
    for (const VertexChannelDescriptor& channel : m_Layout.channels)
    {
        if (channel.dimension != 0)
            count = std::max(count, int32_t(channel.stream) + 1);
    }
    return count;
}

VertexChannelLayout MeshVertexFormat::BuildDeclarationLayout(uint32_t requested, const MeshVertexFormat* second) const
{
    const uint32_t required = GetGraphicsCaps().defaultStreamChannels;
    requested &= m_ChannelMask | required | kTexCoordChannels;
    int32_t streams = GetStreamCount();
    VertexChannelLayout secondLayout = {};
    if (second != nullptr)
    {
        secondLayout = second->m_Layout;
        // The second mesh's streams are bound after this one's, so their numbers move up: with 2
        // streams here, its stream 0 becomes stream 2. Absent channels are left alone, as their
        // dimension of 0 marks them.
        for (VertexChannelDescriptor& channel : secondLayout.channels)
        {
            if (channel.dimension != 0)
                channel.stream = uint8_t(channel.stream + streams);
        }
        streams += second->GetStreamCount();
    }

    VertexChannelLayout result = {};
    // One default stream for normal and tangent, one for every other channel.
    int32_t defaultStream[2] = {-1, -1};
    VertexChannelDescriptor lastTexCoord = {};
    bool hasLastTexCoord = false;
    // Channels are visited in rising order, so a borrowed texture coordinate is the nearest lower
    // one present. The loop stops once a channel's bit exceeds the mask, as no higher bit can be
    // set.
    for (int channel = 0; channel < kVertexChannelCount && (1u << channel) <= requested; ++channel)
    {
        VertexChannelDescriptor descriptor = m_Layout.channels[channel];
        // Where both formats have a channel, the second one's data wins.
        if (secondLayout.channels[channel].dimension != 0)
            descriptor = secondLayout.channels[channel];
        const bool present = descriptor.dimension != 0;
        // Noted before the request test below, so that a coordinate nobody asked for can still
        // lend its data. If only the first coordinate is present and the second is requested, the
        // second gets the first's stream and offset.
        if (IsTexCoordChannel(channel) && present)
        {
            lastTexCoord = descriptor;
            hasLastTexCoord = true;
        }
        if ((requested & (1u << channel)) == 0)
            continue;
        if (present)
        {
            result.channels[channel] = descriptor;
        }
        else if (IsTexCoordChannel(channel) && hasLastTexCoord)
        {
            result.channels[channel] = lastTexCoord;
        }
        else if ((required & (1u << channel)) != 0)
        {
            // Default streams are numbered on first need, after the streams of both meshes: with 3
            // streams in use, the first kind needed takes 3 and the other, if needed, 4. A texture
            // coordinate with nothing to borrow that the device does not require stays absent.
            const int kind = channel == kVertexChannelNormal || channel == kVertexChannelTangent ? 1 : 0;
            if (defaultStream[kind] < 0)
                defaultStream[kind] = streams++;
            // The default buffers hold white colour or the normal at 0 and zero or the tangent at 4.
            const uint8_t offset = channel == kVertexChannelNormal || channel == kVertexChannelColor ? 0 : 4;
            result.channels[channel] = {uint8_t(defaultStream[kind]), offset, kVertexFormatColor, 4};
        }
    }
    return result;
}

VertexDeclaration* MeshVertexFormat::GetVertexDeclaration(uint32_t requested, const MeshVertexFormat* second)
{
    // Cut before the key is built, so requests that differ only in dropped channels share one
    // declaration.
    requested &= m_ChannelMask | GetGraphicsCaps().defaultStreamChannels | kTexCoordChannels;
    // The second format's ID fills the upper half and the channels the lower: channels 0x0B with
    // second format 2 give 0x000000020000000B. The manager's IDs start at 1, which leaves 0 to
    // mean no second format.
    const uint64_t key = uint64_t(requested) | (uint64_t(uint32_t(second != nullptr ? second->m_FormatID : 0)) << 32);
    CachedDeclaration* position =
        std::lower_bound(m_Declarations.begin(), m_Declarations.end(), key,
                         [](const CachedDeclaration& entry, uint64_t wanted) { return entry.key < wanted; });
    if (position != m_Declarations.end() && position->key == key)
        return position->declaration;

    GfxDevice* device = m_UseBackendDevice ? GetBackendGfxDevice() : GetGfxDevice();
    // Nothing is cached without a device, so a later call tries again.
    if (device == nullptr)
        return nullptr;
    VertexDeclaration* declaration = device->GetVertexDeclaration(BuildDeclarationLayout(requested, second));
    const size_t index = size_t(position - m_Declarations.begin());
    const CachedDeclaration entry = {key, declaration};
    // Inserting at the lower bound keeps the array sorted by key, which the binary search above
    // depends on.
    m_Declarations.insert(m_Declarations.begin() + index, &entry, &entry + 1);
    return declaration;
}

// The manager owns its formats, so each raw pointer it handed out becomes invalid here.
MeshVertexFormatManager::~MeshVertexFormatManager()
{
    for (Entry& entry : m_Formats)
        DeleteLabeled(entry.second, kMemVertexData);
    m_Formats.clear();
}

MeshVertexFormat* MeshVertexFormatManager::GetVertexFormat(const VertexChannelLayout& layout)
{
    auto found = m_Formats.find(layout);
    if (found != m_Formats.end())
        return found->second;
    // The counter moves on only after the allocation succeeds, so a failure leaves both it and the
    // map unchanged and the same layout can be asked for again.
    MeshVertexFormat* format = NewLabeled<MeshVertexFormat>(kMemVertexData, m_FormatIDCounter + 1, layout, false);
    if (format == nullptr)
        return nullptr;
    ++m_FormatIDCounter;
    m_Formats.emplace(layout, format);
    return format;
}

MeshVertexFormat* MeshVertexFormatManager::GetVertexFormatForMask(uint32_t channelMask)
{
    VertexChannelLayout layout = {};
    BuildPackedChannelLayout(channelMask & kAllVertexChannelsMask, kDefaultChannelFormats, layout.channels);
    return GetVertexFormat(layout);
}

MeshVertexFormatManager* GetMeshVertexFormatManager()
{
    return gManager;
}

void CreateMeshVertexFormatManager()
{
    if (gManager == nullptr)
    {
        gManager = NewLabeled<MeshVertexFormatManager>(kMemDefault);
        // The first manager gets generation 1, while a fresh LazyMeshVertexFormat holds 0.
        ++gManagerGeneration;
    }
}

void DestroyMeshVertexFormatManager()
{
    DeleteLabeled(gManager, kMemDefault);
    gManager = nullptr;
}

MeshVertexFormat* LazyMeshVertexFormat::Get()
{
    if (gManager == nullptr)
        return nullptr;
    // Generations are compared because the kept pointer may belong to a destroyed manager, and the
    // pointer itself cannot show that. A null format is looked up again on each call, so a failed
    // allocation is not remembered.
    if (format == nullptr || managerGeneration != gManagerGeneration)
    {
        format = gManager->GetVertexFormatForMask(channelMask);
        managerGeneration = gManagerGeneration;
    }
    return format;
}
