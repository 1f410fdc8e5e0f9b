#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"

class MemoryPool;

// What terrain, detail, tree and tree-billboard rendering share: shader property names, the
// quad-tree node pool, sixteen buffer records and the nine cell offsets of a 3x3 grid. Their
// renderers are not part of this engine; the names, pool and buffers exist all the same, made at
// start-up (the property names by static initialisation, the rest by the start-up table) and
// gone after clean-up.
struct TerrainPropertyNames
{
    FastPropertyName texture[1];
    FastPropertyName detail[8];
    FastPropertyName splat[27];
    FastPropertyName treeWind[3];
    FastPropertyName treeWindQuality[1];
    FastPropertyName treeLights[8];
    FastPropertyName treeBillboards[5];
};
const TerrainPropertyNames& GetTerrainPropertyNames();

// Cells (-1..1, 0, 1..-1): x runs within rows of z = 1, 0, -1.
const Vector3f* GetTreeGridOffsets();

constexpr int kTerrainBufferRecordCount = 16;
struct TerrainBufferRecord
{
    uint32_t value;
    void* buffer;  // kMemVertexData when present
};
// Null outside start-up..clean-up, and for an index outside 0-15.
TerrainBufferRecord* GetTerrainBufferRecord(int index);
// The "QuadTreeNodeRenderer" pool (264-byte blocks, 7200-byte chunks, kMemTerrain); null outside
// start-up..clean-up.
MemoryPool* GetQuadTreeNodeRendererPool();

// Holds nothing; calling it keeps this file's start-up steps in a statically linked program.
void LinkTerrainRenderingRegistrations();
