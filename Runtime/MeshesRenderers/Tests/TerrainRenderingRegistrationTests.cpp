/*
 * Checks the constant grid of tree offsets, and the property names, memory pool and buffer records
 * that exist between start-up and clean-up. The second part runs as one sequence in a child
 * process: initializers, checks, clean-ups, checks that everything is gone, exit. googletest
 * assertions are not used there; Check counts failures in gFailures, and the exit code carries the
 * count back to the parent test.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/MeshesRenderers/TerrainRenderingRegistrations.h"

// The start-up table runs in a child process, so that the other start-up entries of this binary
// stay as its other tests expect; the child reports what it finds on stderr and exits with the
// number of failed checks.
namespace
{
// Becomes the child's exit code. POSIX passes on only the low 8 bits, so the number of checks
// should stay below 256.
int gFailures = 0;

// Reports and carries on, so one run lists every failure; callers must guard later code
// themselves. An index of -1 means the check has none.
void Check(bool condition, const char* what, int index = -1)
{
    if (condition)
        return;
    ++gFailures;
    std::fprintf(stderr, "failed: %s %d\n", what, index);
}

// Compares as many entries as expected lists, so names must hold at least that many; further
// entries go unnoticed.
void CheckNames(const FastPropertyName* names, std::initializer_list<const char*> expected, const char* group)
{
    int i = 0;
    for (const char* name : expected)
    {
        Check(names[i].IsValid() && std::strcmp(names[i].GetName(), name) == 0, group, i);
        ++i;
    }
}

void CheckPropertyNames()
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    CheckNames(names.texture, {"_MainTex"}, "texture");
    CheckNames(names.detail,
               {"_Cutoff", "_MainTex", "_maxDistanceSqr", "_CameraPosition", "_WaveAndDistance", "_WavingTint",
                "_CameraRight", "_CameraUp"},
               "detail");
    CheckNames(names.splat,
               {"_Control",     "_SpecColor",   "_Shininess",   "_Smoothness",  "_SpecularTex", "_MetallicTex",
                "_Splat0",      "_Splat1",      "_Splat2",      "_Splat3",      "_Normal0",     "_Normal1",
                "_Normal2",     "_Normal3",     "_Specular0",   "_Specular1",   "_Specular2",   "_Specular3",
                "_Metallic0",   "_Metallic1",   "_Metallic2",   "_Metallic3",   "_Smoothness0", "_Smoothness1",
                "_Smoothness2", "_Smoothness3", "_MainTex"},
               "splat");
    CheckNames(names.treeWind, {"_Wind", "_WindQuality", "_WindEnabled"}, "wind");
    CheckNames(names.treeWindQuality, {"_WindQuality"}, "wind quality");
    CheckNames(names.treeLights,
               {"_TerrainTreeLightDirections0", "_TerrainTreeLightDirections1", "_TerrainTreeLightDirections2",
                "_TerrainTreeLightDirections3", "_TerrainTreeLightColors0", "_TerrainTreeLightColors1",
                "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"},
               "tree lights");
    CheckNames(names.treeBillboards,
               {"_TreeBillboardCameraRight", "_TreeBillboardCameraUp", "_TreeBillboardCameraFront",
                "_TreeBillboardCameraPos", "_TreeBillboardDistances"},
               "billboards");
    // One name, one ID, whichever group asked for it.
    Check(names.texture[0].index == names.splat[26].index, "_MainTex shared");
    Check(names.treeWind[1].index == names.treeWindQuality[0].index, "_WindQuality shared");
}

void StartUpCheckAndCleanUp()
{
    RunRegisteredInitializers();
    CheckPropertyNames();
    MemoryPool* pool = GetQuadTreeNodeRendererPool();
    Check(pool != nullptr, "pool");
    if (pool != nullptr)
    {
        Check(pool->GetBlockSize() == 264, "block size");
        // Integer division: 7200 / 264 is 27 whole blocks, 7128 bytes.
        Check(pool->GetChunkSize() >= 7200 && pool->GetBlocksPerChunk() >= 7200 / 264, "chunk size");
        // The block is not given back, so the clean-up below runs with one still in use.
        Check(pool->AllocateBlock() != nullptr, "a block");
    }
    for (int i = 0; i < kTerrainBufferRecordCount; ++i)
    {
        const TerrainBufferRecord* record = GetTerrainBufferRecord(i);
        Check(record != nullptr && record->value == 0 && record->buffer == nullptr, "record", i);
    }
    // One past each end of the range gives null instead of a record.
    Check(GetTerrainBufferRecord(16) == nullptr && GetTerrainBufferRecord(-1) == nullptr, "records outside 0-15");
    RunRegisteredCleanups();
    Check(GetQuadTreeNodeRendererPool() == nullptr, "pool after clean-up");
    for (int i = 0; i < kTerrainBufferRecordCount; ++i)
        Check(GetTerrainBufferRecord(i) == nullptr, "record after clean-up", i);
    // The objects the parent's environment made are its to free: skip the exit-time leak check.
    std::_Exit(gFailures);
}
}  // namespace

TEST(TerrainRenderingRegistrations, GridOffsetsRunAlongXWithinRowsOfZ)
{
    // Entry i has x = i % 3 - 1 and z = 1 - i / 3, so entry 5 is (1, 0, 0).
    const float kExpected[9][3] = {{-1, 0, 1}, {0, 0, 1}, {1, 0, 1},   {-1, 0, 0}, {0, 0, 0},
                                   {1, 0, 0},  {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}};
    const Vector3f* offsets = GetTreeGridOffsets();
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(offsets[i].x, kExpected[i][0]) << i;
        EXPECT_EQ(offsets[i].y, kExpected[i][1]) << i;
        EXPECT_EQ(offsets[i].z, kExpected[i][2]) << i;
    }
}

TEST(TerrainRenderingRegistrations, NamesPoolAndBuffersLiveFromStartUpToCleanUp)
{
    // This style starts the test binary anew for the child instead of only forking, so it does not
    // inherit state from tests that ran earlier.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any stderr text, so the exit code alone decides.
    EXPECT_EXIT(StartUpCheckAndCleanUp(), testing::ExitedWithCode(0), "");
}
