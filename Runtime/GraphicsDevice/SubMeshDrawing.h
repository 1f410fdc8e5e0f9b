#pragma once

#include <cstdint>

class DrawableMesh;
class GfxDevice;
struct DrawBuffersRange;
struct Matrix4x4f;
struct PreparedMeshBuffers;
struct SubMesh;
struct VertexInputBindings;

// Drawing a mesh at once on the current device, for the features that do not go through the
// render loops' batching: command buffers, reflection passes, GUI text, procedural draws.

// Whether a tessellation program (type 4 or 5) is bound on the device.
bool IsTessellationActive(const GfxDevice& device);
// The sub-mesh's range; quads without tessellation and strips with it are drawn as
// triangles from the sub-mesh's triangle-list copy.
DrawBuffersRange BuildSubMeshDrawRange(const SubMesh& subMesh, bool tessellation);
// The sub-mesh a request selects: past the end (or negative) means the last one.
int32_t SelectSubMeshIndex(const DrawableMesh& mesh, int32_t index);

void DrawPreparedMeshSubset(const PreparedMeshBuffers& buffers, const DrawableMesh& mesh,
                            const VertexInputBindings& channels, int32_t subMeshIndex);
void DrawMeshSubsetImmediate(const VertexInputBindings& channels, DrawableMesh& mesh, int32_t subMeshIndex,
                             const DrawableMesh* extraStreams);
// Sub-mesh -1 draws every sub-mesh. With a camera view matrix given (the current camera's
// world-to-camera matrix), it is the view for the draw; view and world are restored after.
void DrawMeshWithMatrix(const VertexInputBindings& channels, DrawableMesh& mesh, const Matrix4x4f& matrix,
                        int32_t subMeshIndex, int32_t transformType, const Matrix4x4f* cameraView);
void DrawMeshWithMatrixDefault(const VertexInputBindings& channels, DrawableMesh& mesh, const Matrix4x4f& matrix,
                               int32_t subMeshIndex, const Matrix4x4f* cameraView);
// Copies the mesh into the dynamic vertex buffer on the renderers that need it (codes 0 and 18).
void DrawMeshDynamicFallback(const VertexInputBindings& channels, DrawableMesh& mesh, uint32_t channelMask);
void DrawProcedural(int32_t topology, int32_t vertexCount, int32_t instanceCount);
void DrawProceduralIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset);
