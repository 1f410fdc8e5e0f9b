// The object-level calls of the managed engine API (cloning, searching by type, existence) over
// the real scene graph: managed code calls them as compiled game code does.

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using ManagedGameObject = OrvexEngine::GameObject;
using ManagedObject = OrvexEngine::Object;

// The class name of what a managed call raised; empty when it returned.
std::string RaisedClassName(const std::function<void()>& call)
{
    // Only ManagedException is turned into a name; any other C++ exception passes through to the
    // caller.
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        // Reads the raised object through its C++ layout. The name comes without a namespace,
        // which is why the tests compare with plain "ArgumentException".
        return reinterpret_cast<System::Exception*>(raised.Exception())->klass->name;
    }
    return {};
}

// Converts both ways between native objects and their wrappers, so that a test can hand a scene
// object to the managed API and check by address which native object came back.
class ManagedObjectAPITest : public MonoBehaviourTest
{
protected:
    static ManagedObject* Managed(::Object& object) { return reinterpret_cast<ManagedObject*>(GetOrCreateManagedWrapper(&object)); }
    static ::GameObject* NativeGameObjectOf(ManagedObject* wrapper)
    {
        // A null wrapper is looked up as ID 0, which no object has. An object of another class
        // also ends as null, through the dynamic_cast.
        return dynamic_cast<::GameObject*>(Object::IDToPointer(wrapper != nullptr ? wrapper->m_InstanceID : 0));
    }
};
}  // namespace

TEST_F(ManagedObjectAPITest, InstantiateClonesALiveObjectInBothForms)
{
    ::GameObject& source = MakeGameObject("Source");
    // Away from the origin, so that an x of 5 on the clone shows the transform was copied and not
    // just created.
    GetTransformOf(source)->SetPosition(Vector3f(5, 0, 0));

    ::GameObject* clone = NativeGameObjectOf(ManagedObject::Instantiate(Managed(source)));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, &source);
    EXPECT_STREQ(clone->GetName(), "Source(Clone)");
    EXPECT_EQ(GetTransformOf(*clone)->GetPosition().x, 5.0f);

    // The given position replaces the source's: (1, 2, 3) is expected, not the sum (6, 2, 3). The
    // quaternion (0, 0, 0, 1) is the identity rotation.
    ManagedObject* placed = ManagedObject::Instantiate(Managed(source), OrvexEngine::Vector3{1, 2, 3}, OrvexEngine::Quaternion{0, 0, 0, 1});
    ::GameObject* placedClone = NativeGameObjectOf(placed);
    ASSERT_NE(placedClone, nullptr);
    const Vector3f position = GetTransformOf(*placedClone)->GetPosition();
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);
    // The clones weren't made by MakeGameObject, so TearDown doesn't know their IDs and the test
    // has to destroy them.
    DestroyObjectImmediate(clone, true);
    DestroyObjectImmediate(placedClone, true);
}

TEST_F(ManagedObjectAPITest, InstantiateOfNullIsRefusedAndOfADestroyedWrapperRaisesFromTheEngine)
{
    // A null reference and the wrapper of a destroyed object both count as null in comparisons,
    // yet they raise different classes here: ArgumentException for the first,
    // NullReferenceException for the second.
    EXPECT_EQ(RaisedClassName([] { ManagedObject::Instantiate(nullptr); }), "ArgumentException");
    ::GameObject& doomed = MakeGameObject("Doomed");
    // Fetched before the destruction, because afterwards there is no native object left to ask for
    // its wrapper.
    ManagedObject* wrapper = Managed(doomed);
    DestroyObjectImmediate(&doomed, false);
    EXPECT_EQ(RaisedClassName([&] { ManagedObject::Instantiate(wrapper); }), "NullReferenceException");
    EXPECT_EQ(RaisedClassName([&] {
                  ManagedObject::Instantiate(wrapper, OrvexEngine::Vector3{0, 0, 0}, OrvexEngine::Quaternion{0, 0, 0, 1});
              }),
              "NullReferenceException");
}

TEST_F(ManagedObjectAPITest, FindObjectsOfTypeGivesTheActiveSceneObjectsOfTheType)
{
    ::GameObject& first = MakeGameObject("First");
    ::GameObject& hidden = MakeGameObject("Hidden", false);
    ::GameObject& second = MakeGameObject("Second");
    System::SZArray<ManagedGameObject*>* found = ManagedObject::FindObjectsOfType<ManagedGameObject>();
    ASSERT_NE(found, nullptr);
    // The array may hold objects besides the ones made here, so the test looks for its own two and
    // doesn't check the length.
    bool sawFirst = false;
    bool sawSecond = false;
    // The lowest possible value, so that the first element passes the strict comparison even with
    // a negative ID. Being strict, the comparison also rejects an object listed twice.
    int32_t previousID = INT32_MIN;
    for (int32_t i = 0; i < found->Length(); ++i)
    {
        ManagedGameObject* element = found->At(i);
        ASSERT_NE(element, nullptr);
        EXPECT_NE(NativeGameObjectOf(element), &hidden) << "an inactive object is not a scene object to find";
        sawFirst |= NativeGameObjectOf(element) == &first;
        sawSecond |= NativeGameObjectOf(element) == &second;
        EXPECT_GT(element->m_InstanceID, previousID) << "ordered by instance ID";
        previousID = element->m_InstanceID;
    }
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawSecond);

    bool sawHiddenWithAssets = false;
    // The wider search over the same class has to bring up the inactive object that the first
    // search left out.
    System::SZArray<ManagedObject*>* all = ManagedObject::FindObjectsOfTypeIncludingAssets(System::Type::Of<ManagedGameObject>());
    ASSERT_NE(all, nullptr);
    for (int32_t i = 0; i < all->Length(); ++i)
        sawHiddenWithAssets |= NativeGameObjectOf(all->At(i)) == &hidden;
    EXPECT_TRUE(sawHiddenWithAssets);

    LogCapture log;
    // For a type outside the engine's object classes the array form logs the mistake and returns
    // null, not an empty array. The single-object form raises for the same type, so the two need
    // different checks.
    EXPECT_EQ(ManagedObject::FindObjectsOfType(System::Type::Of<System::String>()), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. Type is String."));
    EXPECT_EQ(RaisedClassName([] { ManagedObject::FindObjectOfType(System::Type::Of<System::String>()); }), "NullReferenceException");
}

TEST_F(ManagedObjectAPITest, ExistenceAndKeepingAcrossLoadsAnswerForLiveObjectsOnly)
{
    ::GameObject& kept = MakeGameObject("Kept");
    // Saved because the last check needs the ID after the object is destroyed.
    const int32_t id = kept.GetInstanceID();
    EXPECT_TRUE(ManagedObject::DoesObjectWithInstanceIDExist(id));
    EXPECT_FALSE(ManagedObject::DoesObjectWithInstanceIDExist(0));
    // An empty name means that the call returned without raising.
    EXPECT_EQ(RaisedClassName([&] { ManagedObject::DontDestroyOnLoad(Managed(kept)); }), "");
    EXPECT_EQ(GetRuntimeSceneManager().GetDontDestroyOnLoadList(), std::vector<int32_t>{id});
    // The list belongs to the scene manager, not to the fixture. The exact comparison above works
    // only if it starts out empty, so the entry is removed again here.
    GetRuntimeSceneManager().ClearDontDestroyOnLoadList();
    // Unlike Instantiate, this call accepts null and does nothing that raises.
    EXPECT_EQ(RaisedClassName([] { ManagedObject::DontDestroyOnLoad(nullptr); }), "");
    DestroyObjectImmediate(&kept, false);
    EXPECT_FALSE(ManagedObject::DoesObjectWithInstanceIDExist(id));
}
