/*
 * Checks how the transform that an avatar belongs to is found in a scene hierarchy by comparing
 * hashed names. A skeleton node's id is the hash of its path below the root, so the search extends
 * a running hash as it goes down and compares it with the ids. Without a skeleton, a plain list of
 * name hashes is matched instead. The candidate with the most matches wins, and the tests pin down
 * what happens on no match, on ties and on children in another order.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/AnimationStateMachines/Avatar/AvatarHierarchyMatch.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// Reference hash taken straight from zlib over the whole string, without its terminating zero.
// Hashing in pieces must give the same number as this single call.
uint32_t Zlib(const std::string& text)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

// Game objects made for one test, destroyed with it.
class HierarchyMatchTest : public testing::Test
{
protected:
    ~HierarchyMatchTest() override
    {
        // Destroys just the objects made without a parent. Their children go with them, so listing
        // those too would destroy them twice.
        for (GameObject* object : m_Objects)
            DestroyObjectImmediate(object, true);
    }
    // The parent must come from an earlier call, and children keep the order in which they are
    // made. The tie and order tests depend on that.
    Transform* Make(const char* name, Transform* parent = nullptr)
    {
        GameObject* object = CreateGameObjectWithTransform(name);
        if (parent == nullptr)
            m_Objects.push_back(object);
        Transform* transform = GetTransformOf(*object);
        if (parent != nullptr)
            transform->SetParent(parent);
        return transform;
    }
    // A skeleton of (parent, path below the root) nodes; node 0 is the root itself.
    Skeleton* MakeSkeleton(std::vector<std::pair<int32_t, std::string>> nodes)
    {
        Skeleton* skeleton = m_Blob.New<Skeleton>();
        const uint32_t n = uint32_t(nodes.size());
        SkeletonNode* records = NewZeroedBlobArray<SkeletonNode>(m_Blob.allocator, n);
        uint32_t* ids = NewZeroedBlobArray<uint32_t>(m_Blob.allocator, n);
        for (uint32_t i = 0; i < n; ++i)
        {
            records[i] = SkeletonNode{nodes[i].first, -1};
            // The root has an empty path and gets id 0, the value an empty path also hashes to.
            ids[i] = nodes[i].second.empty() ? 0 : Zlib(nodes[i].second);
        }
        skeleton->m_Count = n;
        skeleton->m_Node.Set(records);
        skeleton->m_ID.Set(ids);
        return skeleton;
    }
    std::vector<GameObject*> m_Objects;
    TestBlob m_Blob;
};
}  // namespace

TEST_F(HierarchyMatchTest, PathsHashAsTheirJoinedNames)
{
    EXPECT_EQ(PathHashFromRegister(AppendPathHash(kEmptyPathRegister, "Hips", '/')), Zlib("Hips"));
    // The register is the unfinished state of the hash. It can be extended by another name, while
    // PathHashFromRegister gives the final value to compare. The separator goes in only between
    // names: the first append gives the hash of "Hips", not "/Hips".
    const uint32_t hips = AppendPathHash(kEmptyPathRegister, "Hips", '/');
    EXPECT_EQ(PathHashFromRegister(AppendPathHash(hips, "Spine", '/')), Zlib("Hips/Spine"));
    EXPECT_EQ(PathHashFromRegister(kEmptyPathRegister), 0u) << "the empty path";

    Transform* root = Make("Root");
    Make("Other", root);
    Transform* hipsTransform = Make("Hips", root);
    uint32_t state = 0;
    EXPECT_EQ(FindChildByPathHash(*root, kEmptyPathRegister, Zlib("Hips"), 0, state), hipsTransform);
    // On a match the child's register is handed back, so that the search can continue below it
    // without hashing the path again.
    EXPECT_EQ(state, hips);
    // An arbitrary value that shows a failed search leaves the output alone.
    uint32_t untouched = 7;
    EXPECT_EQ(FindChildByPathHash(*root, kEmptyPathRegister, Zlib("Nope"), 1, untouched), nullptr);
    EXPECT_EQ(untouched, 7u);
}

TEST_F(HierarchyMatchTest, SkeletonRootWithoutChildrenScoresNothing)
{
    Transform* root = Make("Root");
    Make("Hips", root);
    // The root itself earns no score, so a skeleton with nothing below it matches nowhere, and
    // neither does an empty list of names. Both give null and not the transform the search began
    // at.
    const Skeleton* lone = MakeSkeleton({{-1, ""}});
    EXPECT_EQ(FindAvatarRoot(lone, lone->m_Count, nullptr, *root, true), nullptr);
    EXPECT_EQ(FindAvatarRoot(nullptr, 0, nullptr, *root, false), nullptr);
}

TEST_F(HierarchyMatchTest, EqualScoresGoToTheFirstInPreOrder)
{
    Transform* root = Make("Root");
    Transform* first = Make("A", root);
    Make("Hips", first);
    Transform* second = Make("B", root);
    Make("Hips", second);
    const Skeleton* skeleton = MakeSkeleton({{-1, ""}, {0, "Hips"}});
    // A and B each have a child Hips and so score the same. A comes first in pre-order, and a
    // later candidate needs a higher score to replace it.
    EXPECT_EQ(FindAvatarRoot(skeleton, skeleton->m_Count, nullptr, *root, true), first);

    // The same hash twice makes the single Hips child count twice. A and B both score 2 this way,
    // so the tie again goes to A.
    const uint32_t names[] = {Zlib("Hips"), Zlib("Hips")};
    EXPECT_EQ(CountNameMatches(*second, 2, names), 2u) << "once per equal hash";
    EXPECT_EQ(FindAvatarRoot(nullptr, 2, names, *root, false), first);
}

TEST_F(HierarchyMatchTest, ChildrenOutOfSkeletonOrderStillMatch)
{
    Transform* root = Make("Character");
    // Skeleton paths start below Rig. Seen from Character the first name would be Rig, not Hips,
    // so Character must not be chosen although it contains the same bones.
    Transform* avatar = Make("Rig", root);
    Transform* hips = Make("Hips", avatar);
    Make("Spine", hips);
    Transform* right = Make("RightLeg", hips);
    Make("LeftLeg", hips);
    Make("RightFoot", right);
    // The skeleton lists LeftLeg, RightLeg, Spine under the hips, while the scene has Spine,
    // RightLeg, LeftLeg. The search must look at all the children and not expect the next one in
    // line.
    const Skeleton* skeleton = MakeSkeleton({{-1, ""},
                                             {0, "Hips"},
                                             {1, "Hips/LeftLeg"},
                                             {1, "Hips/RightLeg"},
                                             {3, "Hips/RightLeg/RightFoot"},
                                             {1, "Hips/Spine"}});
    // All five nodes below the root match, including RightFoot, which is reached only if its
    // parent was matched first.
    EXPECT_EQ(CountSkeletonMatches(*avatar, *skeleton, 0, kEmptyPathRegister), 5u);
    EXPECT_EQ(FindAvatarRoot(skeleton, skeleton->m_Count, nullptr, *root, true), avatar);
}
