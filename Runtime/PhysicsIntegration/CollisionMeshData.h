#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Mesh;
class CollisionMesh;
namespace physx
{
class PxOutputStream;
}

// Positions and a 16-bit triangle list of a readable mesh, welded; the remap gives each source
// vertex its welded vertex. False (with the message) for meshes that cannot give them.
bool ExtractCollisionMeshData(const Mesh& mesh, dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                              dynamic_array<uint16_t>& remap);
// Cooks the mesh into the stream; flags nonzero moves the positions by the transform, and
// flag 4 flips the triangles' winding.
bool CookCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags, physx::PxOutputStream& stream);
CollisionMesh* CreateCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags);
// The cooked bytes with the cooking parameters' first field set to cookingValue for this call.
void BakeCollisionMesh(const Mesh& mesh, bool convex, uint32_t cookingValue, dynamic_array<uint8_t>& bytes);
CollisionMesh* CreateCollisionMeshFromData(bool convex, const void* bytes, size_t byteCount);
// The text appended to every extraction message.
std::string MeshDescription(const Mesh& mesh);
