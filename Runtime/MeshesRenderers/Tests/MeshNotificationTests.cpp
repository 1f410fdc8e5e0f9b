/*
 * Checks who hears of a mesh's changes and how mesh IDs are reused. Users and listeners are linked
 * to the mesh, which tells them of changes in turn, and a user may unlink itself while it is being
 * told. Deleting the mesh unlinks them without deleting them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"

namespace
{
using Heard = std::vector<std::pair<std::string, int>>;

class RecordingListener : public MeshListener
{
public:
    void OnMeshBoundsChanged(Mesh& mesh) override { events.push_back("bounds " + std::to_string(mesh.GetInstanceID())); }
    void OnMeshDeleted(Mesh& mesh) override
    {
        // The link is read during the call, which shows whether the node was taken out before or
        // after the listener was told.
        events.push_back(std::string("deleted, still linked: ") + (GetMeshListNode().IsLinked() ? "yes" : "no"));
    }
    std::vector<std::string> events;
};
}  // namespace

TEST(MeshNotifications, UsersHearChangesWithTheMeshAndMayUnlinkWhileTold)
{
    Mesh* mesh = NewTestMesh();
    const int id = mesh->GetInstanceID();
    MeshUserStandIn* leaving = NewTestMeshUser();
    MeshUserStandIn* staying = NewTestMeshUser();
    mesh->AddUser(leaving->node);
    mesh->AddUser(staying->node);
    // Leaving on the first message means the mesh must go on past a node that has just gone, and
    // that the bounds message misses this user.
    leaving->onMessage = [](MeshUserStandIn& self) { self.node.Unlink(); };

    const std::vector<Vector3f> positions = GridPositions(3);
    mesh->SetVertices(positions.data(), 3);
    // The vertex count changed: the positions, then the recomputed bounds.
    EXPECT_EQ(leaving->heard, (Heard{{"OnDidModifyMesh", id}}));
    EXPECT_EQ(staying->heard, (Heard{{"OnDidModifyMesh", id}, {"OnDidModifyMeshBounds", id}}));
    EXPECT_FALSE(leaving->node.IsLinked());

    RecordingListener listener;
    mesh->AddListener(listener);
    mesh->RecalculateBounds();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"bounds " + std::to_string(id)}));

    // Cleared so that the deletion is the only message compared.
    staying->heard.clear();
    DeleteObject(mesh);
    EXPECT_EQ(staying->heard, (Heard{{"OnDidModifyMeshDelete", id}}));
    EXPECT_FALSE(staying->node.IsLinked());
    EXPECT_EQ(listener.events.back(), "deleted, still linked: no");
    DeleteObject(leaving);
    DeleteObject(staying);
}

TEST(MeshNotifications, MeshIDsAreTakenOnLoadAndGivenBack)
{
    Mesh* first = NewTestMesh();
    const uint32_t id = first->GetMeshID();
    EXPECT_NE(id, 0u);
    first->AfterLoad(4);
    EXPECT_EQ(first->GetMeshID(), id);  // taken once
    Mesh* second = NewTestMesh();
    EXPECT_NE(second->GetMeshID(), id);
    // The second mesh stays alive, so the first one's ID is the one just freed.
    DeleteObject(first);
    Mesh* third = NewTestMesh();
    EXPECT_EQ(third->GetMeshID(), id);  // the freed index is handed out again
    DeleteObject(second);
    DeleteObject(third);
}
