// Prefabs: placed copies with their overrides, the prefab a field refers to written into the
// scene's shared assets, forward paths, inactive objects and disabled components, and the
// placements the builder refuses.

#include <algorithm>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tools/DataBuilder/Content/Tests/ContentFolderTest.h"

namespace
{
constexpr int kScriptComponentClassID = 114;

class ContentPrefabTest : public ContentFolderTest
{
protected:
    // The names of the open file's game objects, in order.
    std::vector<std::string> GameObjectNames()
    {
        std::vector<std::string> names;
        for (int64_t pathID : PathIDsOfClass(GameObject::kClassID))
            names.push_back(ReadBack<GameObject>(pathID)->GetName());
        return names;
    }

    // A prefab three objects deep: a root with a script and a box, a body under it and a gun
    // under the body.
    void WriteEnemyPrefab()
    {
        Write("Prefabs/Enemy.prefab",
              "object Enemy\n"
              "    tag Respawn\n"
              "    boxCollider2D size=1,1\n"
              "    script ContentTests.Numbers\n"
              "    field whole 3\n"
              "object Gun\n"
              "    parent Enemy/Body\n"
              "    position 0 0.5 0\n"
              "    script ContentTests.Flags\n"
              "object Body\n"
              "    position 0 1 0\n"
              "    circleCollider2D radius=0.5\n");
    }
};
}  // namespace

TEST_F(ContentPrefabTest, APrefabPlacedTwiceIsTwoCopiesWithTheirChildrenComponentsAndOverrides)
{
    WriteEnemyPrefab();
    Write("Scenes/Main.scene",
          "object Left\n"
          "    prefab Enemy\n"
          "    position -2 0 0\n"
          "object Right\n"
          "    prefab Enemy\n"
          "    parent Holder\n"
          "    tag Player\n"
          "    layer 4\n"
          "    field whole 9\n"
          "    circleCollider2D radius=2 enabled=no\n"
          "object Holder\n"
          "    position 0 3 0\n"
          "    active no\n");
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());

    Open("level0");
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Left", "Gun", "Body", "Right", "Gun", "Body", "Holder"}));
    const std::vector<int64_t> objects = PathIDsOfClass(GameObject::kClassID);
    GameObject* left = ReadBack<GameObject>(objects[0]);
    GameObject* right = ReadBack<GameObject>(objects[3]);
    GameObject* holder = ReadBack<GameObject>(objects[6]);
    EXPECT_EQ(left->GetTag(), kRespawnTag) << "the prefab's own tag";
    EXPECT_EQ(right->GetTag(), kPlayerTag) << "the placing block's tag";
    EXPECT_EQ(left->GetLayer(), 0u);
    EXPECT_EQ(right->GetLayer(), 4u);
    EXPECT_TRUE(left->IsActive());
    EXPECT_FALSE(holder->IsActive());

    // Each copy: its root's box and script, the body's circle, the gun's script; the right one
    // adds a disabled circle of its own.
    EXPECT_EQ(PathIDsOfClass(BoxCollider2D::kClassID).size(), 2u);
    const std::vector<int64_t> circles = PathIDsOfClass(CircleCollider2D::kClassID);
    ASSERT_EQ(circles.size(), 3u);
    int disabled = 0;
    for (int64_t pathID : circles)
        disabled += ReadBack<CircleCollider2D>(pathID)->GetEnabled() ? 0 : 1;
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(PathIDsOfClass(kScriptComponentClassID).size(), 4u);
    // Seven transforms; the copies keep the prefab's local positions, the left one moved.
    const std::vector<int64_t> transforms = PathIDsOfClass(Transform::kClassID);
    ASSERT_EQ(transforms.size(), 7u);
    EXPECT_FLOAT_EQ(ReadBack<Transform>(transforms[0])->GetLocalPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(ReadBack<Transform>(transforms[2])->GetLocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(ReadBack<Transform>(transforms[1])->GetLocalPosition().y, 0.5f);

    // Nothing refers to the prefab itself: the shared assets hold no game object.
    Open("sharedassets0.assets");
    EXPECT_TRUE(PathIDsOfClass(GameObject::kClassID).empty());
}

TEST_F(ContentPrefabTest, AFieldThatRefersToAPrefabWritesItIntoTheScenesSharedAssets)
{
    WriteEnemyPrefab();
    Write("Scenes/Main.scene",
          "object Spawner\n"
          "    script ContentTests.References\n"
          "    field prefab prefab:Enemy\n"
          "    field target @Later/Child\n"
          "object Later\n"
          "object Child\n"
          "    parent Later\n");
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());

    Open("sharedassets0.assets");
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Enemy", "Gun", "Body"}));
    EXPECT_EQ(PathIDsOfClass(Transform::kClassID).size(), 3u);
    EXPECT_EQ(PathIDsOfClass(kScriptComponentClassID).size(), 2u);
    Open("level0");
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Spawner", "Later", "Child"}));
}

TEST_F(ContentPrefabTest, APrefabPlacingItselfDirectlyOrNotIsRefusedWithTheCycle)
{
    Write("Prefabs/A.prefab", "object A\nobject Inner\n    prefab B\n");
    Write("Prefabs/B.prefab", "object B\nobject Back\n    prefab A\n");
    Write("Prefabs/Self.prefab", "object Self\n    prefab Self\n");
    for (const auto& [scene, message] :
         {std::pair{"object X\n    prefab A\n", "B.prefab:3: prefab 'A' places itself: A -> B -> A"},
          std::pair{"object X\n    prefab Self\n", "Self.prefab:2: prefab 'Self' places itself: Self -> Self"}})
    {
        Write("Scenes/Main.scene", scene);
        std::string error;
        EXPECT_FALSE(Build(error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(Data()));
    }
}

TEST_F(ContentPrefabTest, PrefabsPlaceOneAnotherAtMost64Deep)
{
    // P0 places P1, which places P2, ...: 64 nested placements build, 65 do not.
    for (int depth : {63, 64})
    {
        for (int i = 0; i <= depth; ++i)
            Write("Prefabs/P" + std::to_string(i) + ".prefab",
                  "object P" + std::to_string(i) + "\n" +
                      (i < depth ? "object Next\n    prefab P" + std::to_string(i + 1) + "\n" : std::string()));
        Write("Scenes/Main.scene", "object Top\n    prefab P0\n");
        std::string error;
        const bool built = Build(error);
        EXPECT_EQ(built, depth == 63) << depth << ": " << error;
        if (!built)
            EXPECT_NE(error.find("placed more than 64 deep"), std::string::npos) << error;
    }
}
