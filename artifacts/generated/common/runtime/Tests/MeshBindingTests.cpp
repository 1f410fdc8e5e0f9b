// Meshes and mesh filters as scripts see them, on real native meshes.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/MeshInternalCalls.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

// The private calls, as the managed side resolves them.
namespace ManagedMeshCalls
{
ORVEX_MESH_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using ManagedMesh = OrvexEngine::Mesh;
using OrvexEngine::Color;
using OrvexEngine::Color32;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
template <typename T>
using List = System::Collections::Generic::List<T>;

// Builds a managed list whose capacity is chosen apart from its count. A capacity above the number
// of values leaves spare slots in the backing array, and a setter must not take those for
// elements.
template <typename T>
List<T>* ListOf(std::initializer_list<T> values, int32_t capacity)
{
    auto* list = xelcor::New<List<T>>(capacity);
    for (const T& value : values)
        list->Add(value);
    return list;
}

// Builds a managed array exactly as long as the values given, with no spare slots.
template <typename T>
System::SZArray<T>* ArrayOf(std::initializer_list<T> values)
{
    auto* array = System::SZArray<T>::New(int32_t(values.size()));
    int32_t i = 0;
    for (const T& value : values)
        array->Data()[i++] = value;
    return array;
}

class MeshBindingTest : public BindingTest
{
protected:
    // A mesh made the way a script makes one, tracked for destruction.
    ManagedMesh* NewMesh(const char* name)
    {
        ManagedMesh* mesh = xelcor::New<ManagedMesh>();
        // The name is set on the native mesh, because the error messages and the names of copies
        // that the tests compare are made from it.
        Native(mesh).SetName(name);
        TrackID(mesh->GetInstanceID());
        return mesh;
    }
    // Dereferences the native pointer unchecked, so the mesh must not have been destroyed yet.
    static Mesh& Native(ManagedMesh* mesh) { return *static_cast<Mesh*>(GetNativePointerFromManagedObject(mesh)); }
    // A unit quad of four vertices and two triangles.
    ManagedMesh* NewQuad(const char* name)
    {
        ManagedMesh* mesh = NewMesh(name);
        // The vertices go in before the triangles, so that indices 0 to 3 name vertices that
        // exist.
        mesh->set_vertices(ArrayOf<Vector3>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
        mesh->set_triangles(ArrayOf<int32_t>({0, 1, 2, 0, 2, 3}));
        return mesh;
    }
};
}  // namespace

TEST_F(MeshBindingTest, AConstructedMeshIsALiveEmptyMeshBoundToItsWrapper)
{
    ManagedMesh* mesh = NewMesh("Fresh");
    Mesh& native = Native(mesh);
    EXPECT_EQ(mesh->GetInstanceID(), native.GetInstanceID());
    // The object the script constructed has to be the wrapper itself. A second wrapper for the
    // same mesh would break reference comparison in scripts.
    EXPECT_EQ(GetOrCreateManagedWrapper(&native), reinterpret_cast<XelcorObject*>(mesh));
    EXPECT_EQ(native.GetVertexCount(), 0u);
    // A mesh without vertices returns an empty array, so scripts can read its length without a
    // null check.
    ASSERT_NE(mesh->get_vertices(), nullptr);
    EXPECT_EQ(mesh->get_vertices()->Length(), 0);
}

TEST_F(MeshBindingTest, ChannelsRoundTripAndAMissingChannelReadsEmptySilently)
{
    ManagedMesh* mesh = NewQuad("Quad");
    mesh->set_uv(ArrayOf<Vector2>({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // Written as float colours and read back below as bytes: 1.0 becomes 255 and 0 stays 0.
    mesh->set_colors(ArrayOf<Color>({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}}));

    // Opened after the mesh is filled, so the count further down covers the reads alone.
    LogCapture log;
    System::SZArray<Vector3>* vertices = mesh->get_vertices();
    ASSERT_EQ(vertices->Length(), 4);
    EXPECT_EQ(vertices->Data()[2].x, 1.0f);
    EXPECT_EQ(vertices->Data()[2].y, 1.0f);
    System::SZArray<Vector2>* uv = mesh->get_uv();
    ASSERT_EQ(uv->Length(), 4);
    EXPECT_EQ(uv->Data()[1].x, 1.0f);
    EXPECT_EQ(uv->Data()[3].y, 1.0f);
    System::SZArray<Color32>* colors = mesh->get_colors32();
    ASSERT_EQ(colors->Length(), 4);
    EXPECT_EQ(colors->Data()[1].g, 255);
    EXPECT_EQ(colors->Data()[3].a, 0);
    System::SZArray<int32_t>* indices = mesh->GetIndices(0);
    // Two triangles of three indices each. The last of the six is the 3 that closes the second
    // triangle.
    ASSERT_EQ(indices->Length(), 6);
    EXPECT_EQ(indices->Data()[5], 3);

    // Absent channels: empty arrays, never null, and nothing logged.
    for (int32_t length : {mesh->get_normals()->Length(), mesh->get_tangents()->Length(), mesh->get_uv2()->Length()})
        EXPECT_EQ(length, 0);
    EXPECT_EQ(log.Count(), 0u);

    // The quad lies in z = 0, facing -z with this winding.
    mesh->RecalculateNormals();
    System::SZArray<Vector3>* normals = mesh->get_normals();
    ASSERT_EQ(normals->Length(), 4);
    // Checks for a unit normal along z and takes either sign, so the test does not depend on the
    // winding convention.
    EXPECT_NEAR(std::fabs(normals->Data()[0].z), 1.0f, 1e-6f);
}

TEST_F(MeshBindingTest, AnUnreadableMeshRefusesEveryCallWithItsNameAndChangesNothing)
{
    ManagedMesh* mesh = NewQuad("Quad");
    // Switched off only after the quad is filled, since the setters used to build it would be
    // refused as well.
    Native(mesh).SetIsReadable(false);
    // A single position, so a write that slipped through would turn the vertex count from 4 into
    // 1.
    auto* positions = ListOf<Vector3>({{5, 5, 5}}, 1);

    struct Case
    {
        const char* message;
        std::function<int32_t()> call;  // the length of what a getter returned, or -1
    };
    // Each entry pairs a call with the one error it has to log. The lambdas run later, in the
    // loop, each under its own log capture.
    const Case cases[] = {
        {"Not allowed to access vertices on mesh 'Quad'", [&] { return mesh->get_vertices()->Length(); }},
        {"Not allowed to access vertices on mesh 'Quad'", [&] { mesh->SetVertices(positions); return -1; }},
        {"Not allowed to access vertices on mesh 'Quad'", [&] { mesh->set_vertices(ArrayOf<Vector3>({{5, 5, 5}})); return -1; }},
        {"Not allowed to access normals on mesh 'Quad'", [&] { return mesh->get_normals()->Length(); }},
        {"Not allowed to access normals on mesh 'Quad'", [&] { mesh->SetNormals(ListOf<Vector3>({{0, 0, 1}}, 1)); return -1; }},
        {"Not allowed to access tangents on mesh 'Quad'", [&] { mesh->SetTangents(ListOf<OrvexEngine::Vector4>({{1, 0, 0, 1}}, 1)); return -1; }},
        {"Not allowed to access uv on mesh 'Quad'", [&] { mesh->set_uv(ArrayOf<Vector2>({{0, 0}})); return -1; }},
        {"Not allowed to access uv on mesh 'Quad'", [&] { return mesh->get_uv2()->Length(); }},
        {"Not allowed to access colors on mesh 'Quad'", [&] { mesh->set_colors(ArrayOf<Color>({{1, 1, 1, 1}})); return -1; }},
        {"Not allowed to access colors on mesh 'Quad'", [&] { mesh->SetColors(ListOf<Color32>({{1, 1, 1, 1}}, 1)); return -1; }},
        {"Not allowed to access tangents on mesh 'Quad'", [&] { return mesh->get_tangents()->Length(); }},
        {"Not allowed to access uv on mesh 'Quad'", [&] { return mesh->get_uv()->Length(); }},
        {"Not allowed to access uv on mesh 'Quad'", [&] { mesh->SetUVs(0, ListOf<Vector2>({{0, 0}}, 1)); return -1; }},
        {"Not allowed to access colors on mesh 'Quad'", [&] { return mesh->get_colors32()->Length(); }},
        {"Not allowed to access triangles on mesh 'Quad'", [&] { mesh->set_triangles(ArrayOf<int32_t>({0, 1, 2})); return -1; }},
        {"Not allowed to call RecalculateBounds() on mesh 'Quad'", [&] { mesh->RecalculateBounds(); return -1; }},
        {"Not allowed to call RecalculateNormals() on mesh 'Quad'", [&] { mesh->RecalculateNormals(); return -1; }},
        {"Not allowed to call SetTriangles() on mesh 'Quad'", [&] { mesh->SetTriangles(ListOf<int32_t>({0, 1, 2}, 3), 0); return -1; }},
        {"Not allowed to call GetIndices() on mesh 'Quad'", [&] { return mesh->GetIndices(0)->Length(); }},
    };
    for (const Case& each : cases)
    {
        // A new capture for each case, so a count of 1 means that this call logged its message
        // once and nothing else.
        LogCapture log;
        const int32_t length = each.call();
        EXPECT_TRUE(log.Contains(each.message, kLogTypeError)) << each.message;
        EXPECT_EQ(log.Count(), 1u) << each.message;
        // Refused getters still return an array, of length 0. A null would already have failed at
        // Length() inside the lambda.
        EXPECT_TRUE(length == -1 || length == 0) << each.message;
    }
    Mesh& native = Native(mesh);
    // The refused setters tried to leave 1 vertex and 3 indices. The quad still has its 4 and 6.
    EXPECT_EQ(native.GetVertexCount(), 4u);
    EXPECT_EQ(native.GetSubMesh(0).indexCount, 6u);
    // A dimension of 0 means that the channel holds no data, so none of the refused calls may have
    // created one.
    for (int channel : {1, 2, 3, 4, 7})
        EXPECT_EQ(native.GetVertexData().GetChannel(channel).dimension, 0) << channel;
    EXPECT_EQ(native.GetVertexData().GetVertexCount(), 4u);
}

TEST_F(MeshBindingTest, SetUVsUsesTheListsCountNotItsCapacity)
{
    ManagedMesh* mesh = NewMesh("Tri");
    mesh->set_vertices(ArrayOf<Vector3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    // Three elements in a backing array of eight. Passing on the array's length would send 8
    // coordinates to a mesh of 3 vertices.
    List<Vector2>* uvs = ListOf<Vector2>({{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 1.0f}}, 8);
    // Confirms that there are spare slots. Without them the test could not tell the count from the
    // capacity.
    ASSERT_EQ(uvs->_items->Length(), 8);

    LogCapture log;
    mesh->SetUVs(0, uvs);
    EXPECT_EQ(log.Count(), 0u);
    System::SZArray<Vector2>* read = mesh->get_uv();
    ASSERT_EQ(read->Length(), 3);
    EXPECT_EQ(read->Data()[0].x, 0.25f);
    EXPECT_EQ(read->Data()[2].y, 1.0f);

    // A null list raises before the engine is called.
    EXPECT_EQ(RaisedBy([&] { mesh->SetUVs(0, nullptr); }).className, "NullReferenceException");
    // The failed call left the three coordinates from before in place.
    EXPECT_EQ(mesh->get_uv()->Length(), 3);
}

TEST_F(MeshBindingTest, SetUVsInternalIgnoresDimensionsOtherThanTwoToFour)
{
    ManagedMesh* mesh = NewMesh("Tri");
    mesh->set_vertices(ArrayOf<Vector3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    auto* uvs = ArrayOf<Vector2>({{1, 1}, {2, 2}, {3, 3}});
    // Covers both sides of the accepted range: 1 lies just below it and 5 just above, with zero
    // and a negative value besides.
    for (int32_t dimension : {1, 5, 0, -2})
    {
        LogCapture log;
        ManagedMeshCalls::Mesh_SetUVsInternal::Invoke(mesh, reinterpret_cast<XelcorArray*>(uvs), 0, dimension, 3);
        // The call is dropped without an error, unlike the refused calls on an unreadable mesh,
        // and stores nothing.
        EXPECT_EQ(log.Count(), 0u) << dimension;
        EXPECT_EQ(mesh->get_uv()->Length(), 0) << dimension;
    }
    // The same array and count with dimension 2 are accepted, which shows that the dimension alone
    // made the difference.
    ManagedMeshCalls::Mesh_SetUVsInternal::Invoke(mesh, reinterpret_cast<XelcorArray*>(uvs), 0, 2, 3);
    EXPECT_EQ(mesh->get_uv()->Length(), 3);
    // A null array removes the set.
    ManagedMeshCalls::Mesh_SetUVsInternal::Invoke(mesh, nullptr, 0, 2, 0);
    EXPECT_EQ(mesh->get_uv()->Length(), 0);
}

// Counts that claim more elements than the managed array holds are cut to the array, so the
// engine never reads past it: the mesh ends up with what the array holds.
TEST_F(MeshBindingTest, CountsBeyondTheManagedArrayAreCutToTheArray)
{
    ManagedMesh* mesh = NewMesh("Eight");
    List<Vector3>* positions = ListOf<Vector3>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 4);
    positions->_size = 1000;  // a list whose count field disagrees with its array
    mesh->SetVertices(positions);
    // The count of 1000 is cut to the 4 slots of the array.
    EXPECT_EQ(Native(mesh).GetVertexCount(), 4u);
    // A negative count is taken as zero, so the mesh loses its vertices just as it would with an
    // empty list.
    positions->_size = -7;
    mesh->SetVertices(positions);
    EXPECT_EQ(Native(mesh).GetVertexCount(), 0u);

    // The list calls take any object: a list of two-float elements holds fewer positions than
    // its count says, and only those are read.
    List<Vector2>* flat = ListOf<Vector2>({{0, 0}, {1, 0}, {2, 0}}, 3);
    ManagedMeshCalls::Mesh_SetVerticesInternal::Invoke(mesh, reinterpret_cast<XelcorObject*>(flat));
    // Three elements of two floats are 6 floats, enough for two positions of three floats. The
    // claimed third position would need 9.
    EXPECT_EQ(Native(mesh).GetVertexCount(), 2u);
    // An object that is no list at all is refused before anything is read from it.
    const RaisedException raised = RaisedBy([&] {
        ManagedMeshCalls::Mesh_SetVerticesInternal::Invoke(mesh, reinterpret_cast<XelcorObject*>(Text("not a list")));
    });
    EXPECT_EQ(raised.className, "ArgumentException");
    // The exception came before any change: the two vertices from the previous call are still
    // there.
    EXPECT_EQ(Native(mesh).GetVertexCount(), 2u);

    // Brings the mesh back to four vertices, because a coordinate set is accepted only if its
    // length equals the vertex count.
    mesh->set_vertices(ArrayOf<Vector3>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    auto* uvs = ArrayOf<Vector2>({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // Claims 2^30 elements of 8 bytes, which is 2^33 bytes. A size worked out in 32 bits would
    // wrap to 0, so this also tests the arithmetic behind the cut.
    ManagedMeshCalls::Mesh_SetUVsInternal::Invoke(mesh, reinterpret_cast<XelcorArray*>(uvs), 0, 2, 1 << 30);
    System::SZArray<Vector2>* read = mesh->get_uv();
    ASSERT_EQ(read->Length(), 4);
    EXPECT_EQ(read->Data()[3].x, 4.0f);

    // Four-float elements over an array of two-float ones: only two fit, which is not the
    // vertex count, so the mesh refuses them instead of reading 64 bytes past the array.
    LogCapture log;
    // Goes to set 1, the one get_uv2 reads, so the coordinates stored in set 0 above cannot hide a
    // wrong result.
    ManagedMeshCalls::Mesh_SetUVsInternal::Invoke(mesh, reinterpret_cast<XelcorArray*>(uvs), 1, 4, 4);
    EXPECT_TRUE(log.ContainsSubstring("is out of bounds"));
    EXPECT_EQ(mesh->get_uv2()->Length(), 0);
}

TEST_F(MeshBindingTest, ListSettersTakeTheirElementsAndAnEmptyOrNullListClears)
{
    ManagedMesh* mesh = NewQuad("Quad");
    // Four normals for four vertices in a list with room for 16. Only the four count.
    mesh->SetNormals(ListOf<Vector3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 16));
    EXPECT_EQ(mesh->get_normals()->Length(), 4);
    // The last colour differs from the others, so reading it at index 3 shows that the elements
    // kept their order.
    mesh->SetColors(ListOf<Color32>({{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {9, 8, 7, 6}}, 4));
    EXPECT_EQ(mesh->get_colors32()->Data()[3].r, 9);
    // Three indices in a list of nine slots replace the quad's six. They are in descending order,
    // so index 0 reading 3 proves that they are the new ones.
    mesh->SetTriangles(ListOf<int32_t>({3, 2, 1}, 9), 0);
    System::SZArray<int32_t>* indices = mesh->GetIndices(0);
    ASSERT_EQ(indices->Length(), 3);
    EXPECT_EQ(indices->Data()[0], 3);

    // A null list clears the normals without an exception, whereas SetUVs raises on one.
    mesh->SetNormals(nullptr);
    EXPECT_EQ(mesh->get_normals()->Length(), 0);
    mesh->SetColors(ListOf<Color32>({}, 4));
    EXPECT_EQ(mesh->get_colors32()->Length(), 0);
    // The triangles are emptied before the vertices, so that no index is left naming a vertex that
    // is gone.
    mesh->SetTriangles(ListOf<int32_t>({}, 0), 0);
    mesh->SetVertices(ListOf<Vector3>({}, 4));
    EXPECT_EQ(Native(mesh).GetVertexCount(), 0u);

    // Puts one vertex back, so that the null list below has something to clear.
    mesh->set_vertices(ArrayOf<Vector3>({{0, 0, 0}}));
    mesh->SetVertices(nullptr);
    EXPECT_EQ(Native(mesh).GetVertexCount(), 0u);
}

TEST_F(MeshBindingTest, IndexErrorsReachTheScriptAsLoggedErrors)
{
    ManagedMesh* mesh = NewQuad("Quad");
    struct Case
    {
        const char* message;
        std::function<void()> call;
    };
    // The quad has a single submesh, number 0. Indices 2 and 3 lie above the range and -1 below
    // it, where a check against the upper end alone would miss it.
    const Case cases[] = {
        {"Failed getting indices. Submesh index is out of bounds.", [&] { EXPECT_EQ(mesh->GetIndices(3)->Length(), 0); }},
        {"Failed setting triangles. Submesh index is out of bounds.", [&] { mesh->SetTriangles(ListOf<int32_t>({0, 1, 2}, 3), 2); }},
        {"Failed setting triangles. Submesh index is out of bounds.", [&] { mesh->SetTriangles(ListOf<int32_t>({0, 1, 2}, 3), -1); }},
        {"Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
         [&] { mesh->set_triangles(ArrayOf<int32_t>({0, 1})); }},
    };
    for (const Case& each : cases)
    {
        LogCapture log;
        each.call();
        // Asks only that the message was logged as an error. Unlike the test on unreadable meshes,
        // this one does not count messages.
        EXPECT_TRUE(log.Contains(each.message, kLogTypeError)) << each.message;
    }
}

TEST_F(MeshBindingTest, ANullOrDestroyedMeshRaisesAnEmptyNullReferenceException)
{
    ManagedMesh* dead = NewMesh("Gone");
    // Destroys the native mesh and keeps the wrapper, which is then a receiver that is not null
    // but has nothing behind it.
    DestroyObjectImmediate(&Native(dead), true);
    for (XelcorObject* receiver : {static_cast<XelcorObject*>(nullptr), static_cast<XelcorObject*>(dead)})
    {
        // The coordinate call also passes dimension 7, which a live mesh ignores silently. It has
        // to raise here, so the receiver is checked before the dimension.
        const std::function<void()> calls[] = {
            [&] { ManagedMeshCalls::Mesh_get_vertices::Invoke(receiver); },
            [&] { ManagedMeshCalls::Mesh_Clear::Invoke(receiver, true); },
            [&] { ManagedMeshCalls::Mesh_SetUVsInternal::Invoke(receiver, nullptr, 0, 7, 0); },
            [&] { ManagedMeshCalls::Mesh_GetIndices::Invoke(receiver, 0); },
        };
        for (const auto& call : calls)
        {
            const RaisedException raised = RaisedBy(call);
            EXPECT_EQ(raised.className, "NullReferenceException");
            // The exception carries no text of its own, for a null receiver as for a destroyed
            // one.
            EXPECT_EQ(raised.message, "");
        }
    }
}

TEST_F(MeshBindingTest, MeshFilterMeshIsOneCopyPerFilterAndSetMeshAssignsTheMeshItself)
{
    ManagedMesh* shared = NewQuad("Cube");
    GameObject& gameObject = MakeGameObject("Holder", {"MeshFilter"});
    auto* filter = ComponentOf<MeshFilter>(gameObject);
    ASSERT_NE(filter, nullptr);
    auto* managedFilter = ManagedOf<OrvexEngine::MeshFilter>(filter);

    managedFilter->set_mesh(shared);
    // Equal IDs show that assigning makes no copy: the filter refers to the very mesh it was
    // given.
    EXPECT_EQ(filter->GetSharedMeshInstanceID(), shared->GetInstanceID());
    // The first read copies the shared mesh and puts the copy into the filter. The second finds
    // that the filter already has its own copy and returns it, so repeated reads do not pile up
    // meshes.
    ManagedMesh* first = managedFilter->get_mesh();
    ManagedMesh* second = managedFilter->get_mesh();
    ASSERT_NE(first, nullptr);
    // This copy was made by the getter and not by NewMesh, so it has to be tracked here to be
    // destroyed after the test.
    TrackID(first->GetInstanceID());
    EXPECT_EQ(first, second);
    EXPECT_NE(first->GetInstanceID(), shared->GetInstanceID());
    EXPECT_STREQ(Native(first).GetName(), "Cube Instance");
    EXPECT_EQ(first->get_vertices()->Length(), 4);
    // The filter now refers to the copy. Edits through it leave the shared mesh alone, which still
    // bears its plain name.
    EXPECT_EQ(filter->GetSharedMeshInstanceID(), first->GetInstanceID());
    EXPECT_STREQ(Native(shared).GetName(), "Cube");

    managedFilter->set_mesh(nullptr);
    // Without a mesh the filter reports instance ID 0.
    EXPECT_EQ(filter->GetSharedMeshInstanceID(), 0);
}
