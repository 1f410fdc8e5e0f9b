/*
 * Builds the shared terrain tables and buffers and gives access to them through getters. The names
 * and grid offsets are filled by one constructor during static initialisation. The node pool and
 * the buffer records are made and destroyed by function pairs handed to two registrars, so their
 * getters return null until those have run. Each destroy function sets its pointers back to null.
 */
#include "Runtime/MeshesRenderers/TerrainRenderingRegistrations.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"

namespace
{
// Names are set in groups, one static step each, in this order.
struct NamedGroups
{
    TerrainPropertyNames names;
    NamedGroups()
    {
        names.texture[0].Init("_MainTex");

        // The loop bounds here and below are literals that match both the list and the array in
        // the header. A new name needs all three changed together, or it is skipped or written
        // past the end.
        const char* const detail[] = {"_Cutoff",          "_MainTex",     "_maxDistanceSqr", "_CameraPosition",
                                      "_WaveAndDistance", "_WavingTint", "_CameraRight",    "_CameraUp"};
        for (int i = 0; i < 8; ++i)
            names.detail[i].Init(detail[i]);

        const char* const splat[] = {
            "_Control",     "_SpecColor",   "_Shininess",   "_Smoothness",  "_SpecularTex", "_MetallicTex",
            "_Splat0",      "_Splat1",      "_Splat2",      "_Splat3",      "_Normal0",     "_Normal1",
            "_Normal2",     "_Normal3",     "_Specular0",   "_Specular1",   "_Specular2",   "_Specular3",
            "_Metallic0",   "_Metallic1",   "_Metallic2",   "_Metallic3",   "_Smoothness0", "_Smoothness1",
            "_Smoothness2", "_Smoothness3", "_MainTex"};
        for (int i = 0; i < 27; ++i)
            names.splat[i].Init(splat[i]);

        const char* const wind[] = {"_Wind", "_WindQuality", "_WindEnabled"};
        for (int i = 0; i < 3; ++i)
            names.treeWind[i].Init(wind[i]);
        // The same name as treeWind[1], held a second time in a group of its own.
        names.treeWindQuality[0].Init("_WindQuality");

        const char* const lights[] = {"_TerrainTreeLightDirections0", "_TerrainTreeLightDirections1",
                                      "_TerrainTreeLightDirections2", "_TerrainTreeLightDirections3",
                                      "_TerrainTreeLightColors0",     "_TerrainTreeLightColors1",
                                      "_TerrainTreeLightColors2",     "_TerrainTreeLightColors3"};
        for (int i = 0; i < 8; ++i)
            names.treeLights[i].Init(lights[i]);
        // The tree-lights step sets the grid offsets between its two runs of names.
        int cell = 0;
        // Cell 0 becomes (-1, 0, 1), cell 4 the centre (0, 0, 0) and cell 8 (1, 0, -1).
        for (int z = 1; z >= -1; --z)
            for (int x = -1; x <= 1; ++x)
                gridOffsets[cell++] = Vector3f(float(x), 0.0f, float(z));
        const char* const billboards[] = {"_TreeBillboardCameraRight", "_TreeBillboardCameraUp",
                                          "_TreeBillboardCameraFront", "_TreeBillboardCameraPos",
                                          "_TreeBillboardDistances"};
        for (int i = 0; i < 5; ++i)
            names.treeBillboards[i].Init(billboards[i]);
    }
    Vector3f gridOffsets[9];
};

NamedGroups& Groups()
{
    // Constructed on the first call, so a static initialiser in another file that asks for the
    // names earlier still gets them filled.
    static NamedGroups groups;
    return groups;
}
// Static initialisation, ahead of the start-up table.
const NamedGroups& gNamedGroups = Groups();

MemoryPool* gQuadTreeNodePool = nullptr;
TerrainBufferRecord* gBufferRecords[kTerrainBufferRecordCount] = {};

void CreateQuadTreeNodePool(void*)
{
    void* block = AllocateLabeled(sizeof(MemoryPool), kMemPoolAlloc, alignof(MemoryPool), "", __LINE__);
    if (block != nullptr)
        gQuadTreeNodePool = new (block) MemoryPool(true, "QuadTreeNodeRenderer", 264, 7200, kMemTerrain, 16);
}

void DestroyQuadTreeNodePool(void*)
{
    if (gQuadTreeNodePool == nullptr)
        return;
    // The pool was built by placement new in labelled memory, so its destructor is called by hand
    // and the block freed under the label it was allocated with.
    gQuadTreeNodePool->~MemoryPool();
    FreeLabeled(gQuadTreeNodePool, kMemPoolAlloc);
    gQuadTreeNodePool = nullptr;
}

void CreateBufferRecords(void*)
{
    for (TerrainBufferRecord*& record : gBufferRecords)
    {
        void* block = AllocateLabeled(sizeof(TerrainBufferRecord), kMemDefault, alignof(TerrainBufferRecord), "",
                                      __LINE__);
        // A failed allocation leaves just this record null; the remaining ones are still made.
        record = block != nullptr ? new (block) TerrainBufferRecord{0, nullptr} : nullptr;
    }
}

void DestroyBufferRecords(void*)
{
    for (TerrainBufferRecord*& record : gBufferRecords)
    {
        if (record == nullptr)
            continue;
        // The record owns its buffer, which therefore has to come from kMemVertexData. It is freed
        // first because the pointer to it lives in the record.
        FreeLabeled(record->buffer, kMemVertexData);
        FreeLabeled(record, kMemDefault);
        record = nullptr;
    }
}

InitCleanupRegistrar gQuadTreePoolInitCleanup(CreateQuadTreeNodePool, DestroyQuadTreeNodePool, 0, nullptr);
InitCleanupRegistrar gBufferRecordsInitCleanup(CreateBufferRecords, DestroyBufferRecords, 0, nullptr);
}  // namespace

const TerrainPropertyNames& GetTerrainPropertyNames() { return Groups().names; }
const Vector3f* GetTreeGridOffsets() { return Groups().gridOffsets; }

TerrainBufferRecord* GetTerrainBufferRecord(int index)
{
    return index >= 0 && index < kTerrainBufferRecordCount ? gBufferRecords[index] : nullptr;
}

MemoryPool* GetQuadTreeNodeRendererPool() { return gQuadTreeNodePool; }

void LinkTerrainRenderingRegistrations() {}
