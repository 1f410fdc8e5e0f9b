/*
 * Builds a cube, a square and a light volume as triangle meshes. The cube and the square are put
 * together face by face in a temporary MeshData, which Store then copies into the mesh in one go.
 * The light volume skips that step and hands its finished positions and triangles straight to the
 * mesh.
 */
#include "Tools/DataBuilder/Content/PrimitiveMeshes.h"

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Tools/DataBuilder/LightVolumeGeometry.h"

namespace
{
// The first three arrays run in parallel, one entry per vertex; triangles holds indices into them,
// three per triangle.
struct MeshData
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<int32_t> triangles;
};

// One square face: centre, normal, and the two half-edge vectors right and up as seen from
// outside (right = normal x up in these left-handed axes); wound clockwise seen from the
// front, the engine's front-face order.
void AddFace(MeshData& data, const Vector3f& centre, const Vector3f& normal, const Vector3f& right,
             const Vector3f& up, float uvScale)
{
    // Taken before the corners are added, so the face's local indices 0 to 3 can be shifted to its
    // own vertices: the second face starts at 4.
    const int32_t first = int32_t(data.positions.size());
    const Vector3f corners[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
    const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(0, uvScale), Vector2f(uvScale, uvScale), Vector2f(uvScale, 0)};
    for (int i = 0; i < 4; ++i)
    {
        data.positions.push_back(corners[i]);
        data.normals.push_back(normal);
        data.uvs.push_back(uvs[i]);
    }
    // The two triangles share the diagonal from corner 0 to corner 2. Both follow the corner
    // order, so changing that order would also turn the winding round.
    for (int32_t index : {0, 1, 2, 0, 2, 3})
        data.triangles.push_back(first + index);
}

// Bounds are computed last because they need the vertices to be in place.
void Store(Mesh& mesh, const MeshData& data)
{
    const uint32_t count = uint32_t(data.positions.size());
    mesh.SetVertices(data.positions.data(), count);
    mesh.SetNormals(data.normals.data(), count);
    mesh.SetUv(0, data.uvs.data(), count);
    mesh.SetSubMeshCount(1, false);
    mesh.SetTriangles(data.triangles.data(), uint32_t(data.triangles.size()), 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
}
}  // namespace

void BuildCubeMesh(Mesh& mesh, float size)
{
    const float h = size * 0.5f;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    MeshData data;
    for (const Vector3f& axis : axes)
    {
        for (float sign : {1.0f, -1.0f})
        {
            const Vector3f normal = axis * sign;
            // "up" on the side faces is +y; on the top and bottom it is +z.
            const Vector3f up = axis.y != 0.0f ? Vector3f(0, 0, 1) : Vector3f(0, 1, 0);
            // For the +x face, (1,0,0) x (0,1,0) gives right = (0,0,1). Up must not be parallel to
            // the normal, or this product would be zero and the face would collapse.
            const Vector3f right = Cross(normal, up);
            // Six such calls give 24 vertices and 36 indices. With size 2, h is 1 and the corners
            // lie at plus or minus 1.
            AddFace(data, normal * h, normal, right * h, up * h, 1.0f);
        }
    }
    Store(mesh, data);
}

void BuildQuadMesh(Mesh& mesh, float size, float uvScale)
{
    const float h = size * 0.5f;
    MeshData data;
    // Right is +x here because (0,0,-1) x (0,1,0) = (1,0,0), the same rule the cube's faces
    // follow.
    AddFace(data, Vector3f(0, 0, 0), Vector3f(0, 0, -1), Vector3f(h, 0, 0), Vector3f(0, h, 0), uvScale);
    Store(mesh, data);
}

void BuildLightVolumeMesh(Mesh& mesh, const LightVolumeGeometry& geometry)
{
    mesh.SetVertices(geometry.positions.data(), uint32_t(geometry.positions.size()));
    mesh.SetSubMeshCount(1, false);
    mesh.SetTriangles(geometry.triangles.data(), uint32_t(geometry.triangles.size()), 0, kPrimitiveTriangles);
    mesh.RecalculateBounds();
}
