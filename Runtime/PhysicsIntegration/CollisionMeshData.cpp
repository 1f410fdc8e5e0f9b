/*
 * Turns a mesh into PhysX collision data, either as a live kit mesh or as cooked bytes. Extraction
 * copies the vertices, joins the triangles and strips of all submeshes into one list, checks the
 * indices and welds. Cooking runs that extraction into temporary arrays, optionally moves the
 * positions, and writes a convex hull or a triangle mesh to a stream. Creation and baking both go
 * through the same cooking step; loading from stored bytes skips it and hands them straight to
 * PhysX.
 */
#include "Runtime/PhysicsIntegration/CollisionMeshData.h"

#include <cmath>
#include <cstring>

#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Support/TriangleStrip.h"
#include "Runtime/GraphicsDevice/SubMesh.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/PhysicsIntegration/MemoryStream.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/VertexWelding.h"

using namespace physx;

namespace
{
constexpr int kTopologyTriangles = 0;
constexpr int kTopologyStrip = 1;
constexpr int kTopologyQuads = 2;
constexpr int kFlipWindingFlag = 4;

const char* TopologyName(int topology)
{
    // The first three names must stay in step with the topology constants above; a value outside 0
    // to 5 never reaches the array.
    static const char* const kNames[] = {"Triangles", "TriangleStrip", "Quads", "Lines", "LineStrip", "Points"};
    return topology >= 0 && topology <= 5 ? kNames[topology] : "Unknown type";
}

void LogMeshError(const Mesh& mesh, const std::string& message)
{
    ErrorStringObject(message + " " + MeshDescription(mesh), mesh.GetInstanceID());
}

bool IsNonFinite(const Vector3f& v)
{
    return !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z);
}

// A strip as a triangle list: degenerate triangles dropped, every odd one turned back.
void AppendStrip(const uint16_t* strip, uint32_t count, dynamic_array<uint16_t>& indices)
{
    // Each index from the third on closes a triangle with the two before it. The strip 0, 1, 2, 3
    // gives (0, 1, 2) and then (2, 1, 3); fewer than three indices give nothing.
    for (uint32_t i = 2; i < count; ++i)
    {
        uint16_t a = strip[i - 2], b = strip[i - 1];
        const uint16_t c = strip[i];
        if (a == b || b == c || a == c)
            continue;
        // Parity comes from the position in the strip, not from the number of triangles emitted,
        // so a dropped degenerate triangle does not upset the winding of those after it.
        if ((i & 1) != 0)
            std::swap(a, b);
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
}

MemoryStream* NewOwnedStream()
{
    return NewLabeled<MemoryStream>(kMemPhysics, nullptr, 0u);
}
}  // namespace

std::string MeshDescription(const Mesh& mesh)
{
    // An owner ID of 0, or one that no longer resolves, leaves the path empty, so the description
    // can be built for any mesh.
    Object* owner = mesh.GetOwnerID() != 0 ? Object::IDToPointer(mesh.GetOwnerID()) : nullptr;
    const std::string path = owner != nullptr ? GetHierarchyPathDescription(owner) : std::string();
    return path + ", Mesh asset path \"\" Mesh name \"" + mesh.GetName() + "\"";
}

// The outputs are filled step by step, so after a false return they may hold partial data and must
// not be used. A mesh without vertices fails without a message.
bool ExtractCollisionMeshData(const Mesh& mesh, dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                              dynamic_array<uint16_t>& remap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    if (!mesh.GetIsReadable())
    {
        LogMeshError(mesh, "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible.");
        return false;
    }
    positions.resize(vertexCount);
    mesh.GetVertices(positions.data());
    // A non-finite vertex only warns and extraction goes on; the loop stops at the first one, so a
    // broken mesh logs one line rather than one per vertex.
    for (uint32_t i = 0; i < vertexCount; ++i)
        if (IsNonFinite(positions[i]))
        {
            const Vector3f& v = positions[i];
            PostLogEntry((FormatString("Collision mesh vertex at index %i contains a non-finite value (%f, %f, %f). This "
                                       "might cause a crash.",
                                       int(i), v.x, v.y, v.z) +
                          " " + MeshDescription(mesh))
                             .c_str(),
                         0, "", __LINE__, kLogModeWarning, mesh.GetInstanceID());
            break;
        }
    // The submeshes append to this list, so whatever the caller left in it has to go first.
    indices.clear();
    for (int32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(s);
        const uint16_t* data = mesh.GetSubMeshIndexData(s);
        if (data == nullptr)
        {
            LogMeshError(mesh, FormatString("Failed getting triangles. Submesh %u has no indices.", unsigned(s)));
            return false;
        }
        if (subMesh.topology == kTopologyTriangles)
        {
            for (uint32_t i = 0; i < subMesh.indexCount; ++i)
                indices.push_back(data[i]);
        }
        else if (subMesh.topology == kTopologyStrip)
        {
            AppendStrip(data, subMesh.indexCount, indices);
        }
        else
        {
            std::string message = FormatString(
                "Failed to extract collision data: Submesh %u uses unsupported primitive type \"%s\". Please use either "
                "\"%s\" or \"%s\".",
                unsigned(s), TopologyName(subMesh.topology), "TriangleStrip", "Triangles");
            if (subMesh.topology == kTopologyQuads)
                message += " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
            LogMeshError(mesh, message);
            return false;
        }
    }
    // Runs before welding because the indices address the position array from there on. With 8
    // vertices, an index of 8 already makes the extraction fail.
    for (uint16_t index : indices)
        if (index >= vertexCount)
            return false;
    if (!WeldVertices(positions, indices, remap))
    {
        // Nothing welded: every vertex stands for itself.
        remap.resize(vertexCount);
        for (uint32_t i = 0; i < vertexCount; ++i)
            remap[i] = uint16_t(i);
    }
    return true;
}

bool CookCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags, PxOutputStream& stream)
{
    PxCooking* cooking = GetPxCooking();
    dynamic_array<Vector3f> positions(kMemTempAlloc);
    dynamic_array<uint16_t> indices(kMemTempAlloc);
    dynamic_array<uint16_t> remap(kMemTempAlloc);
    // The arrays are filled here and stay local, so the mesh itself is never changed by the
    // transform below.
    if (cooking == nullptr || !ExtractCollisionMeshData(mesh, positions, indices, remap))
        return false;
    // Any nonzero flags value applies the transform, even 4 alone, while 0 ignores the matrix
    // entirely. Welding has already happened, so distances between source vertices were compared
    // in the mesh's own space.
    if (flags != 0)
        for (Vector3f& position : positions)
            position = transform.MultiplyPoint3(position);
    if (convex)
    {
        // The hull is computed from the points alone; the triangle list is not passed on. The
        // descriptor only points at the local arrays, so cooking has to finish before this
        // function returns.
        PxConvexMeshDesc desc;
        desc.points = PxBoundedData{positions.data(), sizeof(Vector3f), PxU32(positions.size())};
        desc.flags = PxConvexFlag::eCOMPUTE_CONVEX;
        desc.vertexLimit = 256;
        return cooking->cookConvexMesh(desc, stream);
    }
    PxTriangleMeshDesc desc;
    desc.points = PxBoundedData{positions.data(), sizeof(Vector3f), PxU32(positions.size())};
    // Each triangle is three 16-bit indices, a stride of 6 bytes, so 36 indices are passed as 12
    // triangles. The index width must agree with the 16-bit flag set below.
    desc.triangles = PxBoundedData{indices.data(), 3 * sizeof(uint16_t), PxU32(indices.size() / 3)};
    desc.flags = PxMeshFlag::e16_BIT_INDICES | ((flags & kFlipWindingFlag) ? PxMeshFlag::eFLIPNORMALS : 0);
    desc.convexEdgeThreshold = 0.001f;
    return cooking->cookTriangleMesh(desc, stream);
}

CollisionMesh* CreateCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags)
{
    PxPhysics* physics = GetPxPhysics();
    if (physics == nullptr)
        return nullptr;
    // Null data makes the stream own a growing buffer. Reading starts at its first byte whatever
    // has been written, so the same stream goes from cooking to creation without a rewind.
    MemoryStream stream(nullptr, 0);
    if (!CookCollisionMesh(mesh, convex, transform, flags, stream))
        return nullptr;
    // The result is an opaque pointer that does not record its kind, so the caller has to remember
    // `convex` to cast it back to the right PhysX type.
    if (convex)
        return reinterpret_cast<CollisionMesh*>(physics->createConvexMesh(stream));
    return reinterpret_cast<CollisionMesh*>(physics->createTriangleMesh(stream));
}

void BakeCollisionMesh(const Mesh& mesh, bool convex, uint32_t cookingValue, dynamic_array<uint8_t>& bytes)
{
    PxCooking* cooking = GetPxCooking();
    if (cooking == nullptr)
    {
        bytes.clear();
        return;
    }
    // CookCollisionMesh fetches the cooking object itself, so the changed platform has to be set
    // on that object before the call rather than passed along.
    const PxCookingParams saved = cooking->getParams();
    PxCookingParams changed = saved;
    changed.targetPlatform = cookingValue;
    cooking->setParams(changed);
    MemoryStream stream(nullptr, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    if (CookCollisionMesh(mesh, convex, identity, 0, stream))
    {
        bytes.resize(stream.GetLength());
        // An empty stream may have no buffer, so the copy is skipped for a length of 0.
        if (stream.GetLength() > 0)
            std::memcpy(bytes.data(), stream.GetData(), stream.GetLength());
    }
    else
    {
        bytes.clear();
    }
    // Reached after success and failure alike, so later cooking sees the earlier parameters again.
    cooking->setParams(saved);
}

CollisionMesh* CreateCollisionMeshFromData(bool convex, const void* bytes, size_t byteCount)
{
    PxPhysics* physics = GetPxPhysics();
    // The stream counts in 32 bits, so a longer size would be cut short by the cast below. Null
    // bytes must stop here too, since the stream would take them as a request for its own buffer.
    if (physics == nullptr || bytes == nullptr || byteCount == 0 || byteCount > UINT32_MAX)
        return nullptr;
    MemoryStream stream(bytes, uint32_t(byteCount));
    // `convex` must match the way the bytes were cooked, because the two kinds are read by
    // different PhysX calls.
    if (convex)
        return reinterpret_cast<CollisionMesh*>(physics->createConvexMesh(stream));
    return reinterpret_cast<CollisionMesh*>(physics->createTriangleMesh(stream));
}
