// The native side of OrvexEngine.MeshFilter and OrvexEngine.Mesh: channel copies between managed
// arrays or lists and the mesh, each behind the mesh's readable flag.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Managed/EngineAPI/Components/MeshInternalCalls.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "artifacts/generated/common/runtime/BindingSupport.h"

using namespace EngineBindings;

namespace
{
// Moves vertex channels, indices and colours between managed arrays or lists and the native mesh.
// Getters build a new managed array, while setters hand the mesh a pointer and a count taken from
// the managed storage. Channel calls first ask Readable; when it refuses, an error is logged, a
// getter returns an empty array and a setter leaves the mesh alone. The casts between managed and
// native element types rest on the size checks that follow. Mesh_Internal_Create must have bound a
// native mesh before a new managed one is used.
static_assert(sizeof(OrvexEngine::Vector3) == sizeof(Vector3f), "positions cross as three floats");
static_assert(sizeof(OrvexEngine::Vector4) == sizeof(Vector4f), "tangents cross as four floats");
static_assert(sizeof(OrvexEngine::Vector2) == sizeof(Vector2f), "texture coordinates cross as two floats");
static_assert(sizeof(OrvexEngine::Color) == sizeof(ColorRGBAf), "colours cross as four floats");
static_assert(sizeof(OrvexEngine::Color32) == sizeof(ColorRGBA32), "32-bit colours cross as four bytes");

// These numbers index the mesh's vertex channels directly, so they must follow the order
// VertexData uses.
constexpr int kPositionChannel = 0;
constexpr int kNormalChannel = 1;
constexpr int kColorChannel = 2;
// Texture coordinate set n is channel 3 + n; the tangents at 7 leave room for sets 0 to 3.
constexpr int kFirstTexCoordChannel = 3;
constexpr int kTangentChannel = 7;
constexpr int32_t kTopologyTriangles = 0;

Mesh& Self(XelcorObject* self) { return InternalCallReceiver<Mesh>(self); }

// Scripts may not touch the geometry of a mesh that was not kept readable.
bool Readable(Mesh& mesh, const char* verb)
{
    if (mesh.GetIsReadable())
        return true;
    // Logged, not raised, so the script carries on; each caller has to supply its own empty
    // result. The verb completes the sentence, as in "Not allowed to access normals on mesh
    // 'Rock'".
    ErrorString(FormatString("Not allowed to %s on mesh '%s'", verb, mesh.GetName()));
    return false;
}

uint32_t ArrayCount(XelcorArray* array) { return uint32_t(ManagedArrayLength(array)); }

// A null array gives a null pointer, so no element address is taken from it. T is the native type
// and must be as wide as the array's managed one.
template <typename T>
const T* ArrayElements(XelcorArray* array)
{
    return array != nullptr ? ManagedArrayData<T>(array) : nullptr;
}

// Elements copied with the channel's stream stride straight into the new managed array.
template <typename Managed>
XelcorArray* CopyChannel(const Mesh& mesh, int channel)
{
    const VertexData& vertices = mesh.GetVertexData();
    const ChannelInfo& info = vertices.GetChannel(channel);
    // Dimension 0 means the mesh does not have this channel, which scripts see as an empty array,
    // not null.
    if (info.dimension == 0)
        return NewManagedArray<Managed>(0);
    const uint8_t* data = vertices.GetDataPtr();
    // Without vertex data the count is forced to 0, so the copy below never starts from a null
    // pointer.
    const uint32_t count = data != nullptr ? vertices.GetVertexCount() : 0;
    XelcorArray* result = NewManagedArray<Managed>(int32_t(count));
    if (count == 0)
        return result;
    const StreamInfo& stream = vertices.GetStream(info.stream);
    // The stream's start and the channel's place within a vertex are added once; each vertex is
    // then one stride further on. With stream offset 0, channel offset 12 and stride 32, vertex 2
    // is read from byte 12 + 64 = 76.
    const uint8_t* source = data + stream.offset + info.offset;
    auto* destination = ManagedArrayData<Managed>(result);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(&destination[i], source + size_t(i) * stream.stride, sizeof(Managed));
    return result;
}

XelcorArray* CopyUVs(const Mesh& mesh, int32_t set)
{
    // Set 1, for example, tests channel 4. An absent set gives an empty array, not one of zeros.
    if (mesh.GetVertexData().GetChannel(kFirstTexCoordChannel + set).dimension == 0)
        return NewManagedArray<OrvexEngine::Vector2>(0);
    XelcorArray* result = NewManagedArray<OrvexEngine::Vector2>(int32_t(mesh.GetVertexCount()));
    // The mesh writes straight into the managed array, two floats per vertex, so the array must
    // hold one element for each vertex. An empty mesh has no element to point at and is skipped.
    if (mesh.GetVertexCount() != 0)
        mesh.GetUvs(set, reinterpret_cast<float*>(ManagedArrayData<OrvexEngine::Vector2>(result)), 2);
    return result;
}

XelcorObject* MeshFilter_get_mesh(XelcorObject* self)
{
    // Goes through the instantiated mesh, whereas the setter below assigns the shared one, so the
    // getter need not hand back the very mesh that was set.
    return GetOrCreateManagedWrapper(InternalCallReceiver<MeshFilter>(self).GetInstantiatedMesh());
}

void MeshFilter_set_mesh(XelcorObject* self, XelcorObject* mesh)
{
    MeshFilter& filter = InternalCallReceiver<MeshFilter>(self);
    Object* native = NativeOfWrapper(mesh);
    // The filter is given an instance ID. Null or an object that is not a mesh passes 0, which
    // leaves the filter without one.
    filter.SetSharedMesh(native != nullptr && native->IsDerivedFrom(Mesh::kClassID) ? native->GetInstanceID() : 0);
}

void Mesh_Internal_Create(XelcorObject* self)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (mesh == nullptr)
        return;
    // The order matters: the mesh gets its default state first, is then bound to the managed
    // object, and is told that loading has finished only when both are done.
    mesh->Reset();
    BindManagedWrapper(self, mesh);
    mesh->AfterLoad(kAfterLoadCreatedOrCloned);
}

void Mesh_Clear(XelcorObject* self, bool keepVertexLayout) { Self(self).Clear(keepVertexLayout); }

XelcorArray* Mesh_get_vertices(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    // The error has been logged by now; an empty array lets the script read a length without
    // meeting null.
    if (!Readable(mesh, "access vertices"))
        return NewManagedArray<OrvexEngine::Vector3>(0);
    return CopyChannel<OrvexEngine::Vector3>(mesh, kPositionChannel);
}

void Mesh_set_vertices(XelcorObject* self, XelcorArray* values)
{
    Mesh& mesh = Self(self);
    if (Readable(mesh, "access vertices"))
        mesh.SetVertices(ArrayElements<Vector3f>(values), ArrayCount(values));
}

void Mesh_SetVerticesInternal(XelcorObject* self, XelcorObject* list)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access vertices"))
        return;
    // The size passed is that of the native element, 12 bytes here, and must match the list's
    // element type, because the data pointer is cast without a further check.
    const ManagedListElements elements = ReadManagedList(list, sizeof(Vector3f));
    mesh.SetVertices(static_cast<const Vector3f*>(elements.data), elements.count);
}

XelcorArray* Mesh_get_normals(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access normals"))
        return NewManagedArray<OrvexEngine::Vector3>(0);
    return CopyChannel<OrvexEngine::Vector3>(mesh, kNormalChannel);
}

void Mesh_SetNormalsInternal(XelcorObject* self, XelcorObject* list)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access normals"))
        return;
    const ManagedListElements elements = ReadManagedList(list, sizeof(Vector3f));
    mesh.SetNormals(static_cast<const Vector3f*>(elements.data), elements.count);
}

XelcorArray* Mesh_get_tangents(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access tangents"))
        return NewManagedArray<OrvexEngine::Vector4>(0);
    return CopyChannel<OrvexEngine::Vector4>(mesh, kTangentChannel);
}

void Mesh_SetTangentsInternal(XelcorObject* self, XelcorObject* list)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access tangents"))
        return;
    // Tangents have four floats, so the element size is 16 bytes, not the 12 of positions and
    // normals.
    const ManagedListElements elements = ReadManagedList(list, sizeof(Vector4f));
    mesh.SetTangents(static_cast<const Vector4f*>(elements.data), elements.count);
}

XelcorArray* Mesh_get_uv(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access uv"))
        return NewManagedArray<OrvexEngine::Vector2>(0);
    return CopyUVs(mesh, 0);
}

// Writes set 0 with two floats per vertex, the count being the number of array elements and not of
// floats.
void Mesh_set_uv(XelcorObject* self, XelcorArray* values)
{
    Mesh& mesh = Self(self);
    if (Readable(mesh, "access uv"))
        mesh.SetUvs(0, reinterpret_cast<const float*>(ArrayElements<Vector2f>(values)), 2, ArrayCount(values));
}

XelcorArray* Mesh_get_uv2(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access uv"))
        return NewManagedArray<OrvexEngine::Vector2>(0);
    return CopyUVs(mesh, 1);
}

XelcorArray* Mesh_ExtractListData(XelcorObject* list)
{
    // Size 0 is passed because only the list's backing array is wanted. That array can be longer
    // than the list, so its length must not be taken for the number of items.
    return ReadManagedList(list, 0).array;
}

// The element size follows from the dimension; the count never reaches past the array, whatever
// the caller passes.
void Mesh_SetUVsInternal(XelcorObject* self, XelcorArray* values, int32_t channel, int32_t dimension, int32_t arraySize)
{
    Mesh& mesh = Self(self);
    // Tested before readability, so an unsupported dimension returns without a logged error.
    if (dimension < 2 || dimension > 4)
        return;
    if (!Readable(mesh, "access uv"))
        return;
    if (values == nullptr)
    {
        // A null array empties the set: no data, count 0.
        mesh.SetUvs(channel, nullptr, dimension, 0);
        return;
    }
    // Elements are `dimension` floats whatever the array's own element type, so the count is
    // also bounded by the bytes the array holds.
    auto* array = reinterpret_cast<System::Array*>(values);
    // Ten two-float elements hold 80 bytes. Read with dimension 4, at 16 bytes each, they give at
    // most 5 elements, even if the caller passes an array size of 10.
    const uint32_t count = FittingElementCount(values, arraySize, size_t(dimension) * sizeof(float));
    mesh.SetUvs(channel, static_cast<const float*>(array->ElementAddress(0)), dimension, count);
}

void Mesh_set_colors(XelcorObject* self, XelcorArray* values)
{
    Mesh& mesh = Self(self);
    if (Readable(mesh, "access colors"))
        mesh.SetColors(ArrayElements<ColorRGBAf>(values), ArrayCount(values));
}

XelcorArray* Mesh_get_colors32(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    // Both cases return an empty array, but only an unreadable mesh logs an error; lacking colours
    // is normal.
    if (!Readable(mesh, "access colors") || mesh.GetVertexData().GetChannel(kColorChannel).dimension == 0)
        return NewManagedArray<OrvexEngine::Color32>(0);
    XelcorArray* result = NewManagedArray<OrvexEngine::Color32>(int32_t(mesh.GetVertexCount()));
    // The mesh fills the array itself instead of going through CopyChannel, which would copy the
    // stored bytes as they are.
    if (mesh.GetVertexCount() != 0)
        mesh.GetColors32(reinterpret_cast<ColorRGBA32*>(ManagedArrayData<OrvexEngine::Color32>(result)));
    return result;
}

// Takes four bytes per colour, while Mesh_set_colors takes four floats; each uses the mesh's
// setter for its own format.
void Mesh_SetColors32Internal(XelcorObject* self, XelcorObject* list)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access colors"))
        return;
    const ManagedListElements elements = ReadManagedList(list, sizeof(ColorRGBA32));
    mesh.SetColors32(static_cast<const ColorRGBA32*>(elements.data), elements.count);
}

void Mesh_RecalculateBounds(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    if (Readable(mesh, "call RecalculateBounds()"))
        mesh.RecalculateBounds();
}

void Mesh_RecalculateNormals(XelcorObject* self)
{
    Mesh& mesh = Self(self);
    if (Readable(mesh, "call RecalculateNormals()"))
        mesh.RecalculateNormals();
}

void Mesh_set_triangles(XelcorObject* self, XelcorArray* values)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "access triangles"))
        return;
    // Must come before the indices are set: the whole array becomes submesh 0, and submeshes from
    // an earlier layout must not remain beside it.
    mesh.SetSubMeshCount(1, true);
    mesh.SetTriangles(ArrayElements<int32_t>(values), ArrayCount(values), 0, kTopologyTriangles);
}

// Sets the indices of the given submesh and, unlike Mesh_set_triangles, leaves the submesh count
// as it is.
void Mesh_SetTrianglesInternal(XelcorObject* self, XelcorObject* list, int32_t subMesh)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "call SetTriangles()"))
        return;
    const ManagedListElements elements = ReadManagedList(list, sizeof(int32_t));
    mesh.SetTriangles(static_cast<const int32_t*>(elements.data), elements.count, uint32_t(subMesh), kTopologyTriangles);
}

XelcorArray* Mesh_GetIndices(XelcorObject* self, int32_t subMesh)
{
    Mesh& mesh = Self(self);
    if (!Readable(mesh, "call GetIndices()"))
        return NewManagedArray<int32_t>(0);
    // The number of indices is known only after the mesh has filled this temporary list, so the
    // managed array is made afterwards at the exact size.
    dynamic_array<int32_t> indices(kMemTempAlloc);
    mesh.GetIndices(subMesh, indices);
    XelcorArray* result = NewManagedArray<int32_t>(int32_t(indices.size()));
    // An empty submesh skips the copy and returns the empty array. Two triangles give 6 indices,
    // or 24 bytes.
    if (!indices.empty())
        std::memcpy(ManagedArrayData<int32_t>(result), indices.data(), indices.size() * sizeof(int32_t));
    return result;
}

// One table per managed class; both are built from call lists whose names must match the functions
// above.
const xelcor::InternalCallEntry kMeshFilterCalls[] = {ORVEX_MESH_FILTER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kMeshCalls[] = {ORVEX_MESH_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddMeshBindings()
{
    AddInternalCallTable(kMeshFilterCalls);
    AddInternalCallTable(kMeshCalls);
}
