/*
 * Builds small scene mappings with predictable IDs and hashes, then checks appending and removing
 * scene blocks, lookups, reading of stored data and the lightmap scale of a renderer. Systems,
 * renderers, atlases and chunk grids refer to each other by array index, so joining or cutting
 * blocks has to shift these numbers together. The renderer lookup uses a separate index, which is
 * rebuilt after the arrays are edited by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Gives distinct hashes for values from 0 to 65535. 1107 is 0x453, so byte 0 gets 0x53 and byte 9
// gets 4; the two bytes lie in different halves of the hash, so a comparison has to cover both.
Hash128 HashOf(int value)
{
    Hash128 hash;
    hash.bytes[0] = uint8_t(value);
    hash.bytes[9] = uint8_t(value >> 8);
    hash.bytes[15] = 0xA5;
    return hash;
}

// One scene's mapping: systems in order, each with `renderersPerSystem` renderers, spread over
// `atlases` atlases (system i in atlas i * atlases / systems). Renderer instance IDs and hashes
// start at `firstID`.
EnlightenSceneMapping MakeMapping(int systems, const std::vector<int>& renderersPerSystem, int atlases, int firstID)
{
    EnlightenSceneMapping mapping;
    for (int s = 0; s < systems; ++s)
    {
        EnlightenSystemInformation system;
        // Taken before this system's renderers are pushed, so it is the index of the first one:
        // sizes {1, 2, 1, 1} give 0, 1, 3, 4.
        system.rendererIndex = uint32_t(mapping.m_Renderers.size());
        system.rendererSize = uint32_t(renderersPerSystem[size_t(s)]);
        system.atlasIndex = s * atlases / systems;
        system.inputSystemHash = HashOf(firstID + s);
        system.radiositySystemHash = HashOf(firstID + 100 + s);
        for (int r = 0; r < renderersPerSystem[size_t(s)]; ++r)
        {
            EnlightenRendererInformation renderer;
            // The ID is firstID plus the record's own index, counted through all systems and not
            // restarted for each.
            renderer.renderer = PPtr<Object>(firstID + int(mapping.m_Renderers.size()));
            renderer.systemId = s;
            mapping.m_Renderers.push_back(renderer);
        }
        mapping.m_Systems.push_back(system);
    }
    for (int a = 0; a < atlases; ++a)
    {
        EnlightenSystemAtlasInformation atlas;
        // The first system of atlas a is a * systems / atlases rounded up, the inverse of the
        // spread above. With 4 systems in 2 atlases, atlas 1 starts at (4 + 1) / 2 = 2.
        atlas.firstSystemId = (a * systems + atlases - 1) / atlases;
        mapping.m_SystemAtlases.push_back(atlas);
    }
    // The records were pushed straight into the arrays, so lookups by renderer need the index
    // built now.
    mapping.RebuildRendererIndex();
    return mapping;
}

TEST(EnlightenSceneMapping, AppendingRaisesTheIndicesOfTheAppendedRecords)
{
    EnlightenSceneMapping active = MakeMapping(4, {1, 2, 1, 1}, 2, 1000);
    // Turns everything already present into one block of scene 7, so that the appended scene
    // becomes the second block.
    active.ResetSceneRanges(7);
    const EnlightenSceneMapping loaded = MakeMapping(2, {2, 1}, 1, 2000);
    active.AppendScene(8, loaded);

    ASSERT_EQ(2u, active.m_SceneRanges.size());
    EXPECT_EQ(7, active.m_SceneRanges[0].sceneHandle);
    EXPECT_EQ(0, active.m_SceneRanges[0].first);
    EXPECT_EQ(4, active.m_SceneRanges[0].count);
    EXPECT_EQ(8, active.m_SceneRanges[1].sceneHandle);
    EXPECT_EQ(4, active.m_SceneRanges[1].first);
    EXPECT_EQ(2, active.m_SceneRanges[1].count);
    ASSERT_EQ(6, active.GetSystemCount());
    // The active mapping holds 4 systems, 5 renderers and 2 atlases, and each kind of index rises
    // by its own count: renderer indices 0 and 2 become 5 and 7, atlas 0 becomes 2, system 0
    // becomes 4.
    EXPECT_EQ(5u, active.m_Systems[4].rendererIndex);
    EXPECT_EQ(7u, active.m_Systems[5].rendererIndex);
    EXPECT_EQ(2, active.m_Systems[4].atlasIndex);
    EXPECT_EQ(2, active.m_Systems[5].atlasIndex);
    ASSERT_EQ(8, active.GetRendererCount());
    EXPECT_EQ(4, active.m_Renderers[5].systemId);
    EXPECT_EQ(4, active.m_Renderers[6].systemId);
    EXPECT_EQ(5, active.m_Renderers[7].systemId);
    ASSERT_EQ(3, active.GetAtlasCount());
    EXPECT_EQ(4, active.m_SystemAtlases[2].firstSystemId);
    // The renderer index covers the appended records.
    ASSERT_NE(nullptr, active.FindRendererInformation(2002));
    EXPECT_EQ(5, active.FindRendererInformation(2002)->systemId);
}

TEST(EnlightenSceneMapping, RemovingABlockLowersTheIndicesBehindIt)
{
    EnlightenSceneMapping mapping = MakeMapping(4, {1, 2, 1, 1}, 2, 1000);
    mapping.ResetSceneRanges(7);
    mapping.AppendScene(8, MakeMapping(2, {2, 1}, 1, 2000));
    mapping.AppendScene(9, MakeMapping(1, {1}, 1, 3000));

    // Takes a position in m_SceneRanges, not a scene handle. The block takes 4 systems, 5
    // renderers and 2 atlases with it, so the renderer indices 5, 7, 8 behind it become 0, 2, 3,
    // and the atlases' first systems 4 and 6 become 0 and 2.
    const SceneDataShift shift = mapping.RemoveSceneRange(0);
    // The first block held atlases 0 and 1: atlas indices from 2 on move down by 2.
    EXPECT_EQ(2, shift.first);
    EXPECT_EQ(-2, shift.shift);
    ASSERT_EQ(3, mapping.GetSystemCount());
    EXPECT_EQ(0u, mapping.m_Systems[0].rendererIndex);
    EXPECT_EQ(2u, mapping.m_Systems[1].rendererIndex);
    EXPECT_EQ(3u, mapping.m_Systems[2].rendererIndex);
    EXPECT_EQ(0, mapping.m_Systems[0].atlasIndex);
    EXPECT_EQ(1, mapping.m_Systems[2].atlasIndex);
    EXPECT_EQ(0, mapping.m_Renderers[0].systemId);
    EXPECT_EQ(1, mapping.m_Renderers[2].systemId);
    EXPECT_EQ(2, mapping.m_Renderers[3].systemId);
    EXPECT_EQ(0, mapping.m_SystemAtlases[0].firstSystemId);
    EXPECT_EQ(2, mapping.m_SystemAtlases[1].firstSystemId);
    ASSERT_EQ(2u, mapping.m_SceneRanges.size());
    EXPECT_EQ(0, mapping.m_SceneRanges[0].first);
    EXPECT_EQ(2, mapping.m_SceneRanges[1].first);
    EXPECT_EQ(nullptr, mapping.FindRendererInformation(1000)) << "the index forgets removed renderers";

    // This is the last block, so no atlas index lies behind it: -1 with a shift of 0 says there is
    // nothing to move.
    const SceneDataShift last = mapping.RemoveSceneRange(1);
    EXPECT_EQ(-1, last.first);
    EXPECT_EQ(0, last.shift);
    EXPECT_EQ(2, mapping.GetSystemCount());
}

TEST(EnlightenSceneMapping, ChunkGridsInsideARemovedBlockDisappear)
{
    EnlightenSceneMapping mapping = MakeMapping(6, {1, 1, 1, 1, 1, 1}, 1, 1000);
    // Three blocks of two systems each, given as scene handle, first system and count.
    mapping.m_SceneRanges = {SceneDataRange{1, 0, 2}, SceneDataRange{2, 2, 2}, SceneDataRange{3, 4, 2}};
    mapping.m_TerrainChunks = {{0, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 2, 1}};
    // Systems 2 and 3 go, and with them the grids that start there. The grid at system 4 moves
    // down to 2 and keeps its size.
    mapping.RemoveSceneRange(1);
    ASSERT_EQ(2u, mapping.m_TerrainChunks.size());
    EXPECT_EQ(0, mapping.m_TerrainChunks[0].firstSystemId);
    EXPECT_EQ(2, mapping.m_TerrainChunks[1].firstSystemId);
    EXPECT_EQ(2, mapping.m_TerrainChunks[1].numChunksInX);
}

TEST(EnlightenSceneMapping, LookupsByRendererSystemAndHash)
{
    EnlightenSceneMapping mapping = MakeMapping(8, {1, 1, 1, 1, 1, 1, 1, 1}, 2, 1000);
    // Two records of renderer 1003: the lower index wins.
    mapping.m_Renderers[6].renderer = PPtr<Object>(1003);
    mapping.m_TerrainChunks = {{0, 4, 2}};
    // The record was changed directly, so the index is rebuilt before any lookup.
    mapping.RebuildRendererIndex();

    ASSERT_NE(nullptr, mapping.FindRendererInformation(1003));
    EXPECT_EQ(&mapping.m_Renderers[3], mapping.FindRendererInformation(1003));
    EXPECT_EQ(nullptr, mapping.FindRendererInformation(4242));
    // An unknown renderer gives a default hash instead of an error.
    EXPECT_TRUE(mapping.GetInputSystemHashOfRenderer(4242) == Hash128());
    EXPECT_TRUE(mapping.GetInputSystemHashOfRenderer(1002) == HashOf(1002));
    EXPECT_EQ(5, mapping.FindSystemIndexByInputHash(HashOf(1005)));
    EXPECT_EQ(-1, mapping.FindSystemIndexByInputHash(HashOf(77)));
    // Hash 1005 belongs to system 5, which lies in atlas 5 * 2 / 8 = 1.
    EXPECT_EQ(&mapping.m_SystemAtlases[1], mapping.FindAtlasOfInputSystem(HashOf(1005)));
    EXPECT_EQ(nullptr, mapping.FindAtlasOfInputSystem(HashOf(77)));
    EXPECT_EQ(nullptr, mapping.GetRendererOfSystem(8));
    EXPECT_EQ(nullptr, mapping.GetRendererOfSystem(-1));
    EXPECT_EQ(0u, mapping.GetSystemRendererCount(8));
    std::vector<Hash128> hashes;
    mapping.GetRadiositySystemHashes(hashes);
    ASSERT_EQ(8u, hashes.size());
    EXPECT_TRUE(hashes[7] == HashOf(1107));

    int first = -1;
    int x = 0;
    int y = 0;
    EXPECT_TRUE(mapping.FindTerrainChunksOfRenderer(1000, first, &x, &y));
    EXPECT_EQ(0, first);
    EXPECT_EQ(4, x);
    // System 1 is inside the grid, but only the renderer of the grid's first system finds it. The
    // size outputs may be left out.
    EXPECT_FALSE(mapping.FindTerrainChunksOfRenderer(1001, first));
    EXPECT_TRUE(mapping.FindTerrainChunksBySystemHash(HashOf(1000), x, y));
    EXPECT_EQ(2, y);
    Vector4f scaleOffset;
    // System 5 in a grid 4 wide is column 5 % 4 = 1, row 5 / 4 = 1. Each chunk covers 1/4 by 1/2,
    // so the offset is (0.25, 0.5).
    ASSERT_TRUE(mapping.GetTerrainChunkScaleOffset(1000, HashOf(1005), scaleOffset));
    EXPECT_EQ(0.25f, scaleOffset.x);
    EXPECT_EQ(0.5f, scaleOffset.y);
    EXPECT_EQ(0.25f, scaleOffset.z);
    EXPECT_EQ(0.5f, scaleOffset.w);
    EXPECT_FALSE(mapping.GetTerrainChunkScaleOffset(1000, HashOf(77), scaleOffset));
}

TEST(EnlightenSceneMapping, StoredIndicesOutsideTheArraysRefuseTheMapping)
{
    struct Case
    {
        const char* what;
        void (*damage)(EnlightenSceneMapping&);
    };
    // Each case damages one number in a mapping of 3 systems, 4 renderers and 1 atlas. The index
    // 0xFFFFFFFF plus its size of 1 wraps to 0 in 32 bits, so a plain check of the sum would let
    // it through. The grid at system 2 would need a system 3, and the negative grid has a product
    // below any limit.
    const Case kCases[] = {
        {"renderer system", [](EnlightenSceneMapping& m) { m.m_Renderers[1].systemId = 9; }},
        {"negative renderer system", [](EnlightenSceneMapping& m) { m.m_Renderers[0].systemId = -1; }},
        {"system renderers", [](EnlightenSceneMapping& m) { m.m_Systems[2].rendererSize = 40; }},
        {"system renderer index", [](EnlightenSceneMapping& m) { m.m_Systems[0].rendererIndex = 0xFFFFFFFFu; }},
        {"system atlas", [](EnlightenSceneMapping& m) { m.m_Systems[1].atlasIndex = 2; }},
        {"atlas system", [](EnlightenSceneMapping& m) { m.m_SystemAtlases[0].firstSystemId = 3; }},
        {"chunk grid", [](EnlightenSceneMapping& m) { m.m_TerrainChunks = {{2, 2, 1}}; }},
        {"negative chunk grid", [](EnlightenSceneMapping& m) { m.m_TerrainChunks = {{0, -1, 5}}; }},
    };
    for (const Case& c : kCases)
    {
        EnlightenSceneMapping damaged = MakeMapping(3, {1, 2, 1}, 1, 500);
        c.damage(damaged);
        const std::vector<uint8_t> bytes = WriteTransferBytes(damaged);
        // Capturing starts after the writing, so the message must come from the read.
        LogCapture log;
        EnlightenSceneMapping read;
        ReadTransferBytes<StreamReadTransfer>(read, bytes);
        // One bad index empties the whole mapping, including the records that were intact.
        EXPECT_EQ(0, read.GetSystemCount()) << c.what;
        EXPECT_EQ(0, read.GetRendererCount()) << c.what;
        EXPECT_EQ(nullptr, read.FindRendererInformation(500)) << c.what;
        EXPECT_TRUE(log.ContainsSubstring("the mapping is ignored.")) << c.what;
    }
    EnlightenSceneMapping whole = MakeMapping(3, {1, 2, 1}, 1, 500);
    // The largest grid that fits, covering exactly systems 0 to 2, so a limit that is one too
    // strict would show here.
    whole.m_TerrainChunks = {{0, 3, 1}};
    EnlightenSceneMapping read;
    ReadTransferBytes<StreamReadTransfer>(read, WriteTransferBytes(whole));
    EXPECT_EQ(3, read.GetSystemCount());
    EXPECT_NE(nullptr, read.FindRendererInformation(502)) << "reading rebuilds the renderer index";
}

// The query lambdas capture nothing, so the test switches their answer through this global.
bool gSeparateUVs = false;

TEST(EnlightenSceneMapping, ARendererWithSeparateUVsRescalesItsSystemScaleOffset)
{
    GIRendererQueries queries;
    queries.usesSeparateLightmapUVs = [](const BaseRenderer&) { return gSeparateUVs; };
    queries.dynamicLightmapTilingOffset = [](const BaseRenderer&) { return Vector4f(2.0f, 4.0f, 0.5f, 0.25f); };
    SetGIRendererQueries(queries);
    EnlightenRendererInformation record;
    record.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.5f, 0.1f, 0.2f);
    const BaseRenderer* renderer = reinterpret_cast<const BaseRenderer*>(&record);   // only passed on to the queries

    const Vector4f plain = GetDynamicLightmapScaleOffset(renderer, record);
    EXPECT_EQ(0.5f, plain.x);
    gSeparateUVs = true;
    // The result cancels the renderer's own tiling: (uv * 2 + 0.5) * 0.25 - 0.025 is uv * 0.5 +
    // 0.1, the x scale and offset stored in the record.
    const Vector4f scaled = GetDynamicLightmapScaleOffset(renderer, record);
    EXPECT_FLOAT_EQ(0.25f, scaled.x);
    EXPECT_FLOAT_EQ(0.125f, scaled.y);
    EXPECT_FLOAT_EQ(0.1f - 0.5f * 0.5f / 2.0f, scaled.z);
    EXPECT_FLOAT_EQ(0.2f - 0.5f * 0.25f / 4.0f, scaled.w);
    // Without a renderer the record's value comes back unchanged, even while the separate UV
    // answer is on.
    EXPECT_EQ(0.5f, GetDynamicLightmapScaleOffset(nullptr, record).x);
    gSeparateUVs = false;
    // The queries are shared by the process, so they are put back to the defaults for later tests.
    SetGIRendererQueries(GIRendererQueries());
}
}  // namespace
