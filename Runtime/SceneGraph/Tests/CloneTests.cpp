#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/ObjectCloning.h"
#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"
#include "Tests/Support/LogCapture.h"

// One object reference and one plain value, so cloning shows both the copy and the remap.
struct CloneTestReference
{
    int32_t instanceID = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};

class ReferenceHolderStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(ReferenceHolderStandIn, Component, 92)   // registered as "GUILayer"
public:
    ReferenceHolderStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Target, "m_Target", 0x40);
        transfer.Transfer(m_Value, "m_Value");
    }

    CloneTestReference m_Target;
    int32_t m_Value = 0;
};

ORVEX_IMPLEMENT_OBJECT_CLASS(ReferenceHolderStandIn)

namespace
{
const bool gReferenceHolderBound = [] {
    RegisterNativeClass<ReferenceHolderStandIn>(nullptr, nullptr, nullptr);
    return true;
}();

ReferenceHolderStandIn* AttachHolder(GameObject& gameObject, const Object* target, int value)
{
    ReferenceHolderStandIn* holder = AttachStandIn<ReferenceHolderStandIn>(gameObject);
    holder->m_Target.instanceID = target != nullptr ? target->GetInstanceID() : 0;
    holder->m_Value = value;
    return holder;
}

template <class T>
T* ComponentOf(GameObject& gameObject)
{
    return static_cast<T*>(gameObject.FindComponentByExactClassID(T::kClassID));
}

TEST(Clone, HierarchyIsCopiedWithInternalReferencesRedirected)
{
    Transform* outside = NewTransformObject("Outside");
    Transform* parent = NewTransformObject("Parent");
    Transform* first = NewTransformObject("First", parent);
    Transform* second = NewTransformObject("Second", parent);
    parent->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    second->SetLocalPosition(Vector3f(0.0f, 5.0f, 0.0f));
    LightStandIn* light = AttachStandIn<LightStandIn>(*parent->GetGameObject());
    AttachHolder(*first->GetGameObject(), light, 7);
    AttachHolder(*second->GetGameObject(), outside->GetGameObject(), 9);

    Object* clone = CloneObject(*parent->GetGameObject());
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->IsDerivedFrom(GameObject::kClassID));
    GameObject& cloneRoot = *static_cast<GameObject*>(clone);
    EXPECT_STREQ(cloneRoot.GetName(), "Parent(Clone)");
    Transform* cloneParent = GetTransformOf(cloneRoot);
    ASSERT_NE(cloneParent, nullptr);
    EXPECT_NE(cloneParent, parent);
    EXPECT_EQ(cloneParent->GetParent(), nullptr);
    EXPECT_EQ(cloneParent->GetLocalPosition().y, 2.0f);
    ASSERT_EQ(cloneParent->GetChildrenCount(), 2);

    Transform& cloneFirst = cloneParent->GetChild(0);
    Transform& cloneSecond = cloneParent->GetChild(1);
    EXPECT_EQ(cloneFirst.GetParent(), cloneParent);
    EXPECT_STREQ(cloneFirst.GetName(), "First");
    EXPECT_STREQ(cloneSecond.GetName(), "Second");
    EXPECT_EQ(cloneSecond.GetLocalPosition().y, 5.0f);

    LightStandIn* cloneLight = ComponentOf<LightStandIn>(cloneRoot);
    ASSERT_NE(cloneLight, nullptr);
    EXPECT_NE(cloneLight, light);
    EXPECT_EQ(cloneLight->GetGameObject(), &cloneRoot);

    ReferenceHolderStandIn* internal = ComponentOf<ReferenceHolderStandIn>(*cloneFirst.GetGameObject());
    ReferenceHolderStandIn* external = ComponentOf<ReferenceHolderStandIn>(*cloneSecond.GetGameObject());
    ASSERT_NE(internal, nullptr);
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(internal->m_Target.instanceID, cloneLight->GetInstanceID());
    EXPECT_EQ(internal->m_Value, 7);
    EXPECT_EQ(internal->GetGameObject(), cloneFirst.GetGameObject());
    EXPECT_EQ(external->m_Target.instanceID, outside->GetGameObject()->GetInstanceID());

    DestroyTransformObject(cloneParent);
    DestroyTransformObject(parent);
    DestroyTransformObject(outside);
}

TEST(Clone, ComponentCloneReturnsTheComponentAndNamesItsGameObject)
{
    Transform* root = NewTransformObject("Lamp");
    LightStandIn* light = AttachStandIn<LightStandIn>(*root->GetGameObject());
    Object* clone = CloneObject(*light);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetClassID(), LightStandIn::kClassID);
    EXPECT_NE(clone, light);
    GameObject* cloneObject = static_cast<Component*>(clone)->GetGameObject();
    ASSERT_NE(cloneObject, nullptr);
    EXPECT_STREQ(cloneObject->GetName(), "Lamp(Clone)");
    EXPECT_STREQ(root->GetName(), "Lamp");
    DestroyTransformObject(GetTransformOf(*cloneObject));
    DestroyTransformObject(root);
}

TEST(Clone, GameObjectWithoutTransformClonesItsComponentsOnly)
{
    GameObject* bare = NewSceneGraphObject<GameObject>();
    bare->SetName("Bare");
    AttachHolder(*bare, nullptr, 3);
    Object* clone = CloneObject(*bare);
    ASSERT_NE(clone, nullptr);
    GameObject& cloneObject = *static_cast<GameObject*>(clone);
    ASSERT_EQ(cloneObject.GetComponentCount(), 1);
    EXPECT_EQ(ComponentOf<ReferenceHolderStandIn>(cloneObject)->m_Value, 3);
    for (GameObject* gameObject : {bare, &cloneObject})
    {
        DeleteObject(gameObject->GetComponentAtIndex(0));
        DeleteObject(gameObject);
    }
}

TEST(Clone, InstantiatePlacesACloneWithoutParent)
{
    Transform* parent = NewTransformObject("Holder");
    parent->SetLocalPosition(Vector3f(10.0f, 0.0f, 0.0f));
    Transform* child = NewTransformObject("Item", parent);
    Object* clone = InstantiateObject(*child->GetGameObject(), Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(clone, nullptr);
    Transform* placed = GetTransformOf(*static_cast<GameObject*>(clone));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetParent(), nullptr);
    Vector3f position = placed->GetPosition();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_EQ(parent->GetChildrenCount(), 1);
    DestroyTransformObject(placed);
    DestroyTransformObject(parent);
}

TEST(Clone, RemapTableAnswersClonesAndKeepsOthers)
{
    TempRemapTable table{{3, 30}, {8, 80}, {12, 120}};
    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(functor.GenerateInstanceID(8, 0), 80);
    EXPECT_EQ(functor.GenerateInstanceID(3, 0), 30);
    EXPECT_EQ(functor.GenerateInstanceID(12, 0), 120);
    EXPECT_EQ(functor.GenerateInstanceID(5, 0), 5);
    EXPECT_EQ(functor.GenerateInstanceID(99, 0), 99);
}

TEST(CopySerializedData, MismatchedClassesAreRefused)
{
    GameObject* holderObject = NewSceneGraphObject<GameObject>();
    ReferenceHolderStandIn* holder = AttachHolder(*holderObject, nullptr, 5);
    LightStandIn* light = NewSceneGraphObject<LightStandIn>();
    {
        LogCapture log;
        CopySerializedData(*holder, *light);
        EXPECT_TRUE(log.Contains("Source and Destination Types do not match", kLogTypeError));
    }
    ReferenceHolderStandIn* copy = NewSceneGraphObject<ReferenceHolderStandIn>();
    CopySerializedData(*holder, *copy);
    EXPECT_EQ(copy->m_Value, 5);
    EXPECT_EQ(copy->GetGameObject(), nullptr);   // the owner is not part of the copied data
    DeleteObject(copy);
    DeleteObject(light);
    DeleteObject(holder);
    DeleteObject(holderObject);
}

TEST(CollectReferencedObjects, FollowsFlaggedReferences)
{
    Transform* target = NewTransformObject("Target");
    GameObject* source = NewSceneGraphObject<GameObject>();
    ReferenceHolderStandIn* holder = AttachHolder(*source, target->GetGameObject(), 0);
    ReferenceHolderStandIn* dangling = NewSceneGraphObject<ReferenceHolderStandIn>();
    dangling->m_Target.instanceID = 0x7ffffff0;   // names nothing

    std::set<int32_t> ids;
    CollectReferencedObjects(*source, ids);
    // The source's component leads to the target game object, and that to its own components.
    EXPECT_EQ(ids, (std::set<int32_t>{source->GetInstanceID(), holder->GetInstanceID(),
                                      target->GetGameObject()->GetInstanceID(), target->GetInstanceID()}));

    ids.clear();
    CollectReferencedObjects(*dangling, ids);
    EXPECT_EQ(ids, (std::set<int32_t>{dangling->GetInstanceID()}));

    DeleteObject(dangling);
    DeleteObject(holder);
    DeleteObject(source);
    DestroyTransformObject(target);
}
}
