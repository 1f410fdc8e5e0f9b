/*
 * Turns stored GI records into lookups from renderer or system hash to system, atlas and terrain
 * chunk placement. Transfer fills the arrays, checks their indices and builds a sorted index from
 * instance ID to renderer record. AppendScene adds another mapping's records behind the present
 * ones, and RemoveSceneRange cuts one scene's run out again; both renumber the cross-references
 * between the arrays and rebuild the index. ResetSceneRanges has to record the first scene's run,
 * because the ranges are not part of the stored data. The lookups return pointers into the
 * vectors, which last only until the mapping next changes.
 */
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// Both function pointers start out null, and until they are set GetDynamicLightmapScaleOffset
// returns the stored scale-offset unchanged.
GIRendererQueries gRendererQueries;

// Returns nothing, so callers pair it with false through the comma operator. The value is 64-bit
// because some callers pass sums that may not fit in 32 bits.
void ReportBadMapping(const char* what, int64_t value, size_t count)
{
    ErrorString(FormatString("The real-time GI scene mapping refers to %s %lld of %d; the mapping is ignored.", what,
                             static_cast<long long>(value), int(count)));
}
}  // namespace

void SetGIRendererQueries(const GIRendererQueries& queries)
{
    gRendererQueries = queries;
}

template <class TransferFunction>
void EnlightenSceneMapping::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Renderers, "m_Renderers");
    transfer.Transfer(m_Systems, "m_Systems");
    transfer.Transfer(m_Probesets, "m_Probesets");
    transfer.Transfer(m_SystemAtlases, "m_SystemAtlases");
    transfer.Transfer(m_TerrainChunks, "m_TerrainChunks");
    // The sorted index is not stored, so it has to be derived after reading. Validation comes
    // first: if it empties the mapping, the rebuild simply yields an empty index, which is why its
    // result can be ignored here.
    if (transfer.IsReading())
    {
        ValidateAfterRead();
        RebuildRendererIndex();
    }
}

// The template body lives in this source file, so a transfer type used from elsewhere needs an
// explicit instantiation here or it fails to link.
template void EnlightenSceneMapping::Transfer(StreamWriteTransfer&);
template void EnlightenSceneMapping::Transfer(StreamReadTransfer&);
template void EnlightenSceneMapping::Transfer(RemapTransfer&);
template void EnlightenSceneMapping::Transfer(TypeTreeTransfer&);
template void EnlightenSceneMapping::Transfer(SwappedStreamReadTransfer&);
template void EnlightenSceneMapping::Transfer(CheckedReadTransfer&);

// Stops at the first bad index and reports it. Probe sets are plain hashes that refer to no other
// array, so they are not checked.
bool EnlightenSceneMapping::HasValidIndices() const
{
    const int64_t renderers = int64_t(m_Renderers.size());
    const int64_t systems = int64_t(m_Systems.size());
    const int64_t atlases = int64_t(m_SystemAtlases.size());
    for (const EnlightenRendererInformation& renderer : m_Renderers)
        if (renderer.systemId < 0 || renderer.systemId >= systems)
            return ReportBadMapping("system", renderer.systemId, m_Systems.size()), false;
    for (const EnlightenSystemInformation& system : m_Systems)
    {
        // The sum is taken in 64 bits because two unsigned 32-bit values can wrap: index
        // 4294967295 with size 2 would come out as 1 and pass. A sum equal to the renderer count
        // is allowed, since it is one past the last record.
        if (int64_t(system.rendererIndex) + int64_t(system.rendererSize) > renderers)
            return ReportBadMapping("renderer", int64_t(system.rendererIndex) + system.rendererSize, m_Renderers.size()),
                   false;
        if (system.atlasIndex < 0 || system.atlasIndex >= atlases)
            return ReportBadMapping("atlas", system.atlasIndex, m_SystemAtlases.size()), false;
    }
    for (const EnlightenSystemAtlasInformation& atlas : m_SystemAtlases)
        if (atlas.firstSystemId < 0 || atlas.firstSystemId >= systems)
            return ReportBadMapping("system", atlas.firstSystemId, m_Systems.size()), false;
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        // A grid covers a run of numChunksInX * numChunksInY consecutive systems. With 10 systems,
        // a 3 x 2 grid may start at system 4 (4 + 6 = 10) but not at 5. Each side is also tested
        // for its sign, because two negative sides give a positive product.
        const int64_t cells = int64_t(chunks.numChunksInX) * int64_t(chunks.numChunksInY);
        if (chunks.firstSystemId < 0 || chunks.numChunksInX < 0 || chunks.numChunksInY < 0 ||
            chunks.firstSystemId + cells > systems || (cells > 0 && chunks.firstSystemId >= systems))
            return ReportBadMapping("system", chunks.firstSystemId + cells, m_Systems.size()), false;
    }
    return true;
}

bool EnlightenSceneMapping::ValidateAfterRead()
{
    if (HasValidIndices())
        return true;
    Clear();
    return false;
}

void EnlightenSceneMapping::Clear()
{
    m_Renderers.clear();
    m_Systems.clear();
    m_Probesets.clear();
    m_SystemAtlases.clear();
    m_TerrainChunks.clear();
    m_SceneRanges.clear();
    m_RendererIndex.clear();
}

// Makes the whole mapping one scene's run, for instance {handle, 0, 5} for five systems. An empty
// mapping gets no range, as RemoveSceneRange has nothing to cut for a count of zero.
void EnlightenSceneMapping::ResetSceneRanges(int32_t sceneHandle)
{
    m_SceneRanges.clear();
    if (!m_Systems.empty())
        m_SceneRanges.push_back(SceneDataRange{sceneHandle, 0, int32_t(m_Systems.size())});
}

void EnlightenSceneMapping::AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other)
{
    // The bases are the array sizes before anything is appended, so they must be read ahead of the
    // loops. With 3 renderers, 2 systems and 1 atlas present, an incoming system with
    // rendererIndex 0 and atlasIndex 0 is stored with 3 and 1, and an incoming systemId 0 becomes
    // 2.
    const int32_t rendererBase = int32_t(m_Renderers.size());
    const int32_t systemBase = int32_t(m_Systems.size());
    const int32_t atlasBase = int32_t(m_SystemAtlases.size());
    AppendSceneRange(sceneHandle, systemBase, int32_t(other.m_Systems.size()), m_SceneRanges);

    // The loops here take each record by value, so the shift changes the copy and leaves the other
    // mapping as it was.
    for (EnlightenRendererInformation renderer : other.m_Renderers)
    {
        renderer.systemId += systemBase;
        m_Renderers.push_back(renderer);
    }
    for (EnlightenSystemInformation system : other.m_Systems)
    {
        system.rendererIndex += uint32_t(rendererBase);
        system.atlasIndex += atlasBase;
        m_Systems.push_back(system);
    }
    for (EnlightenSystemAtlasInformation atlas : other.m_SystemAtlases)
    {
        atlas.firstSystemId += systemBase;
        m_SystemAtlases.push_back(atlas);
    }
    for (EnlightenTerrainChunksInformation chunks : other.m_TerrainChunks)
    {
        chunks.firstSystemId += systemBase;
        m_TerrainChunks.push_back(chunks);
    }
    RebuildRendererIndex();
}

// Removes one scene's systems with their renderers, atlases and terrain grids, then moves the
// indices of what lay behind them. It works out the spans first, erases next and renumbers last,
// since the spans are read from records that the erasing destroys. The result tells the caller how
// atlas indices moved; a default shift is returned when the index is out of range or the last
// range was removed.
SceneDataShift EnlightenSceneMapping::RemoveSceneRange(int rangeIndex)
{
    if (rangeIndex < 0 || size_t(rangeIndex) >= m_SceneRanges.size())
        return SceneDataShift();
    // A copy, because the entry itself is erased from m_SceneRanges below while its values are
    // still needed.
    const SceneDataRange range = m_SceneRanges[size_t(rangeIndex)];
    const int32_t s = range.first;
    const int32_t n = range.count;
    const bool wasLast = size_t(rangeIndex) + 1 == m_SceneRanges.size();
    if (n <= 0 || s < 0 || int64_t(s) + n > int64_t(m_Systems.size()))
    {
        // Ranges are built from the mapping itself, so this is never met; keep the arrays whole.
        m_SceneRanges.erase(m_SceneRanges.begin() + rangeIndex);
        return SceneDataShift();
    }

    // The renderers are cut as one run, from the first system's first renderer to the last
    // system's last. This relies on a scene's systems listing their renderers in ascending order,
    // with no other scene's in between.
    const uint32_t r0 = std::min<uint32_t>(m_Systems[size_t(s)].rendererIndex, uint32_t(m_Renderers.size()));
    const EnlightenSystemInformation& lastSystem = m_Systems[size_t(s + n - 1)];
    const uint32_t r1 = std::max(r0, std::min<uint32_t>(lastSystem.rendererIndex + lastSystem.rendererSize,
                                                        uint32_t(m_Renderers.size())));
    // Finds the half-open atlas span [e, d) that the removed systems use. Starting from the two
    // extremes lets the first system set both ends: atlas indices 1, 2, 1 give e = 1 and d = 3.
    int32_t e = int32_t(m_SystemAtlases.size());
    int32_t d = 0;
    for (int32_t i = s; i < s + n; ++i)
    {
        e = std::min(e, m_Systems[size_t(i)].atlasIndex);
        d = std::max(d, m_Systems[size_t(i)].atlasIndex + 1);
    }
    // Clamping d to at least e keeps the span from being inverted, so the erase gets a valid
    // iterator pair and d - e is not negative.
    e = std::clamp(e, int32_t(0), int32_t(m_SystemAtlases.size()));
    d = std::clamp(d, e, int32_t(m_SystemAtlases.size()));

    // From here on the spans are in old numbering while the arrays are already shortened.
    // lastSystem refers into m_Systems and must not be used after the erase.
    m_Renderers.erase(m_Renderers.begin() + r0, m_Renderers.begin() + r1);
    m_Systems.erase(m_Systems.begin() + s, m_Systems.begin() + s + n);
    m_SceneRanges.erase(m_SceneRanges.begin() + rangeIndex);
    m_SystemAtlases.erase(m_SystemAtlases.begin() + e, m_SystemAtlases.begin() + d);

    // After the erase, r0 is the place of the first renderer behind the cut. With s = 2 and n = 3,
    // a renderer that pointed to system 6 now points to system 3.
    for (size_t i = r0; i < m_Renderers.size(); ++i)
        m_Renderers[i].systemId -= n;
    for (size_t i = size_t(s); i < m_Systems.size(); ++i)
    {
        m_Systems[i].rendererIndex -= (r1 - r0);
        m_Systems[i].atlasIndex -= (d - e);
    }
    // rangeIndex now names the range that followed the removed one, so the renumbering starts
    // there.
    for (size_t i = size_t(rangeIndex); i < m_SceneRanges.size(); ++i)
        m_SceneRanges[i].first -= n;
    for (size_t i = size_t(e); i < m_SystemAtlases.size(); ++i)
        m_SystemAtlases[i].firstSystemId -= n;
    // Grids are not assumed to be in system order, so the whole list is tested against the old
    // system numbers. A grid starting inside the removed run goes, one behind it moves down by n,
    // and i stays put after an erase because the next grid has slid into its place.
    for (size_t i = 0; i < m_TerrainChunks.size();)
    {
        int32_t& first = m_TerrainChunks[i].firstSystemId;
        if (first >= s && first < s + n)
        {
            m_TerrainChunks.erase(m_TerrainChunks.begin() + i);
            continue;
        }
        if (first >= s + n)
            first -= n;
        ++i;
    }
    RebuildRendererIndex();
    // Nothing lay behind the last range, so no surviving atlas index has changed.
    if (wasLast)
        return SceneDataShift();
    // The first value is the old index just past the removed atlases, the second the change for
    // indices from there on. For e = 1 and d = 3 this is {3, -2}: old atlas 3 is now atlas 1.
    return SceneDataShift{d, -(d - e)};
}

// Must run after a change to m_Renderers, because the entries hold positions in that vector and
// the lookup needs them sorted.
void EnlightenSceneMapping::RebuildRendererIndex()
{
    m_RendererIndex.clear();
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        m_RendererIndex.emplace_back(m_Renderers[i].renderer.GetInstanceID(), int32_t(i));
    // The stable sort keeps equal IDs in record order, so unique retains the lowest record.
    // Instance IDs 7, 3, 7 give the entries (3, 1) and (7, 0).
    std::stable_sort(m_RendererIndex.begin(), m_RendererIndex.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_RendererIndex.erase(std::unique(m_RendererIndex.begin(), m_RendererIndex.end(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; }),
                          m_RendererIndex.end());
    m_RendererIndex.shrink_to_fit();
}

// Gives only the first renderer of the system's run. The index can equal the renderer count when a
// system has no renderers, and that yields null.
const EnlightenRendererInformation* EnlightenSceneMapping::GetRendererOfSystem(int systemIndex) const
{
    if (systemIndex < 0 || systemIndex >= GetSystemCount())
        return nullptr;
    const uint32_t index = m_Systems[size_t(systemIndex)].rendererIndex;
    return index < m_Renderers.size() ? &m_Renderers[index] : nullptr;
}

uint32_t EnlightenSceneMapping::GetSystemRendererCount(int systemIndex) const
{
    if (systemIndex < 0 || systemIndex >= GetSystemCount())
        return 0;
    return m_Systems[size_t(systemIndex)].rendererSize;
}

const EnlightenRendererInformation* EnlightenSceneMapping::FindRendererInformation(int rendererInstanceID) const
{
    auto found = std::lower_bound(m_RendererIndex.begin(), m_RendererIndex.end(), rendererInstanceID,
                                  [](const auto& entry, int id) { return entry.first < id; });
    if (found == m_RendererIndex.end() || found->first != rendererInstanceID)
        return nullptr;
    // m_Renderers is public and may have shrunk since the index was built, so the stored position
    // is checked before use.
    return size_t(found->second) < m_Renderers.size() ? &m_Renderers[size_t(found->second)] : nullptr;
}

Hash128 EnlightenSceneMapping::GetInputSystemHashOfRenderer(int rendererInstanceID) const
{
    const EnlightenRendererInformation* renderer = FindRendererInformation(rendererInstanceID);
    if (renderer == nullptr || renderer->systemId < 0 || renderer->systemId >= GetSystemCount())
        return Hash128();
    return m_Systems[size_t(renderer->systemId)].inputSystemHash;
}

// Element i of the result belongs to system i; earlier contents are replaced.
void EnlightenSceneMapping::GetRadiositySystemHashes(std::vector<Hash128>& hashes) const
{
    hashes.resize(m_Systems.size());
    for (size_t i = 0; i < m_Systems.size(); ++i)
        hashes[i] = m_Systems[i].radiositySystemHash;
}

// A linear scan in which the lowest index wins when several systems, such as those of two scenes,
// share a hash.
int EnlightenSceneMapping::FindSystemIndexByInputHash(const Hash128& hash) const
{
    for (size_t i = 0; i < m_Systems.size(); ++i)
        if (m_Systems[i].inputSystemHash == hash)
            return int(i);
    return -1;
}

const EnlightenSystemInformation* EnlightenSceneMapping::FindSystemByInputHash(const Hash128& hash) const
{
    const int index = FindSystemIndexByInputHash(hash);
    return index < 0 ? nullptr : &m_Systems[size_t(index)];
}

// Accepts null so that FindAtlasOfInputSystem can pass on a failed system lookup directly.
const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetSystemAtlas(const EnlightenSystemInformation* system) const
{
    if (system == nullptr || system->atlasIndex < 0 || system->atlasIndex >= GetAtlasCount())
        return nullptr;
    return &m_SystemAtlases[size_t(system->atlasIndex)];
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::FindAtlasOfInputSystem(const Hash128& hash) const
{
    return GetSystemAtlas(FindSystemByInputHash(hash));
}

// A terrain grid is recognised by the first renderer of its first system. The outputs are written
// only on a match, and the two counts may be null if not wanted.
bool EnlightenSceneMapping::FindTerrainChunksOfRenderer(int rendererInstanceID, int& firstSystemId, int* numChunksInX,
                                                        int* numChunksInY) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        const EnlightenRendererInformation* first = GetRendererOfSystem(chunks.firstSystemId);
        if (first == nullptr || first->renderer.GetInstanceID() != rendererInstanceID)
            continue;
        firstSystemId = chunks.firstSystemId;
        if (numChunksInX != nullptr)
            *numChunksInX = chunks.numChunksInX;
        if (numChunksInY != nullptr)
            *numChunksInY = chunks.numChunksInY;
        return true;
    }
    return false;
}

// Compares only the hash of a grid's first system, so the hash of a later chunk does not find its
// grid.
bool EnlightenSceneMapping::FindTerrainChunksBySystemHash(const Hash128& hash, int& numChunksInX,
                                                          int& numChunksInY) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        if (chunks.firstSystemId < 0 || chunks.firstSystemId >= GetSystemCount())
            continue;
        if (!(m_Systems[size_t(chunks.firstSystemId)].inputSystemHash == hash))
            continue;
        numChunksInX = chunks.numChunksInX;
        numChunksInY = chunks.numChunksInY;
        return true;
    }
    return false;
}

// Finds the chunk with the given hash within the terrain's grid and returns its scale and offset
// as fractions of the whole terrain.
bool EnlightenSceneMapping::GetTerrainChunkScaleOffset(int rendererInstanceID, const Hash128& inputSystemHash,
                                                       Vector4f& scaleOffset) const
{
    for (const EnlightenTerrainChunksInformation& chunks : m_TerrainChunks)
    {
        const EnlightenRendererInformation* first = GetRendererOfSystem(chunks.firstSystemId);
        if (first == nullptr || first->renderer.GetInstanceID() != rendererInstanceID)
            continue;
        const int64_t cells = int64_t(chunks.numChunksInX) * int64_t(chunks.numChunksInY);
        for (int64_t j = 0; j < cells; ++j)
        {
            const int64_t system = chunks.firstSystemId + j;
            if (system >= GetSystemCount())
                break;
            if (!(m_Systems[size_t(system)].inputSystemHash == inputSystemHash))
                continue;
            const float x = float(chunks.numChunksInX);
            const float y = float(chunks.numChunksInY);
            // Chunks run along x first. In a 4 x 2 grid, j = 5 is column 1 of row 1, giving scale
            // (0.25, 0.5) and offset (0.25, 0.5). Reaching this line means cells is positive, so
            // neither divisor is zero.
            scaleOffset = Vector4f(1.0f / x, 1.0f / y, float(j % chunks.numChunksInX) / x,
                                   float(j / chunks.numChunksInX) / y);
            return true;
        }
    }
    return false;
}

Vector4f GetDynamicLightmapScaleOffset(const BaseRenderer* renderer, const EnlightenRendererInformation& record)
{
    const Vector4f& st = record.dynamicLightmapSTInSystem;
    if (renderer == nullptr || gRendererQueries.usesSeparateLightmapUVs == nullptr ||
        gRendererQueries.dynamicLightmapTilingOffset == nullptr || !gRendererQueries.usesSeparateLightmapUVs(*renderer))
        return st;
    const Vector4f s = gRendererQueries.dynamicLightmapTilingOffset(*renderer);
    // Combines st with the inverse of s, so that applying the result to coordinates already
    // transformed by s gives the same place as st alone. In x, with st scale 0.5 and offset 0.25
    // and s scale 2 and offset 0.5, the result is scale 0.25 and offset 0.125: u = 1 becomes 2.5
    // and then 0.75, which equals 0.5 * 1 + 0.25.
    return Vector4f(st.x / s.x, st.y / s.y, st.z - st.x * s.z / s.x, st.w - st.y * s.w / s.y);
}
