/*
 * Gives the scene graph tests an initialised class system, factories for game objects and a record
 * of the messages that listener components receive. The global environment binds and initialises
 * the classes once, before the first test, and the handlers registered on the way send their
 * messages to HearMessage. That function appends to the one list behind HeardMessages, and the
 * query functions filter it by receiver. Nothing here empties the list, so a test that counts
 * messages has to clear it or use new receivers.
 */
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(TransformListener)
ORVEX_IMPLEMENT_OBJECT_CLASS(HierarchyListener)
ORVEX_IMPLEMENT_OBJECT_CLASS(SpriteRendererStandIn)

std::vector<HeardMessage>& HeardMessages()
{
    static std::vector<HeardMessage> messages;
    return messages;
}

namespace
{
void HearMessage(Object* receiver, int messageIndex, MessageData& data)
{
    const char* name = GetMessageHandler().GetMessageName(messageIndex);
    // Only the transform change carries an int to read; the other handlers are registered with
    // parameter class 0, and their entries get -1.
    int mask = messageIndex == kOnTransformChanged.messageIndex ? data.Get<int32_t>() : -1;
    HeardMessages().push_back({receiver->GetInstanceID(), name, mask});
}

void RegisterHierarchyHandlers(int classID)
{
    RegisterMessageCallback(classID, kOnBeforeTransformParentChanged, &HearMessage, 0);
    RegisterMessageCallback(classID, kOnTransformParentChanged, &HearMessage, 0);
    RegisterMessageCallback(classID, kOnTransformChildrenChanged, &HearMessage, 0);
    RegisterMessageCallback(classID, kOnRectTransformDimensionsChange, &HearMessage, 0);
    RegisterMessageCallback(classID, kOnRectTransformRemoved, &HearMessage, 0);
}

void RegisterSceneGraphTestHandlers()
{
    RegisterMessageCallback(TransformListener::kClassID, kOnTransformChanged, &HearMessage,
                            kOnTransformChanged.parameterClassID);
    RegisterHierarchyHandlers(TransformListener::kClassID);
    // Registered here because HierarchyListener is bound with null callbacks and has no
    // registration of its own.
    RegisterHierarchyHandlers(HierarchyListener::kClassID);
    RegisterMessageCallback(TransformListener::kClassID, kOnLevelWasLoaded, &HearMessage, 0);
}

template <class T>
T* NewObjectWithTransform(const char* name, Transform* parent)
{
    GameObject* gameObject = NewSceneGraphObject<GameObject>();
    gameObject->SetName(name);
    T* transform = NewSceneGraphObject<T>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    gameObject->SetActive(true);
    if (parent != nullptr)
        transform->SetParent(parent, kTransformKeepLocalValues);
    return transform;
}

class SceneGraphTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        BindSceneGraphTestClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        // The message handler has to exist before the class callbacks run, since they may register
        // handlers, and BuildHandlerTables comes last so that the tables include them.
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
    }
    void TearDown() override { Object::CleanupAllClasses(); }
};

// GoogleTest takes ownership of the environment and deletes it; adding it from a static
// initialiser puts it in place before the tests are run.
testing::Environment* const gSceneGraphTestEnvironment = testing::AddGlobalTestEnvironment(new SceneGraphTestEnvironment);
}

void TransformListener::Deactivate(int mode)
{
    if (onDeactivate != nullptr)
        onDeactivate(*this);
}

void TransformListener::RegisterHandlers()
{
    RegisterSceneGraphTestHandlers();
}

void FakeSceneRoots::AddRootTransform(RuntimeScene& scene, Transform& transform)
{
    // A transform's scene node can be in one list at a time, so one that is already linked stays
    // in its list and keeps its owning scene, even when another scene is passed.
    if (transform.IsLinkedAsSceneRoot())
        return;
    ListOf(&scene).PushBack(transform.GetSceneRootNode());
    transform.SetOwningScene(&scene);
}

Transform* NewTransformObject(const char* name, Transform* parent)
{
    return NewObjectWithTransform<Transform>(name, parent);
}

RectTransform* NewRectTransformObject(const char* name, Transform* parent)
{
    return NewObjectWithTransform<RectTransform>(name, parent);
}

TransformListener* AddListener(Transform& transform)
{
    TransformListener* listener = NewSceneGraphObject<TransformListener>();
    transform.GetGameObject()->AddComponentInternal(listener);
    return listener;
}

void DestroyTransformObject(Transform* root)
{
    if (root == nullptr)
        return;
    // Children are taken from the end and unlinked before the recursion, so the count falls with
    // each pass. The inner call unlinks the child once more, which relies on both calls accepting
    // a transform without a parent.
    while (root->GetChildrenCount() > 0)
    {
        Transform* child = &root->GetChild(root->GetChildrenCount() - 1);
        child->RemoveFromParent(false);
        child->ClearParentLink();
        DestroyTransformObject(child);
    }
    root->RemoveFromParent(false);
    root->ClearParentLink();
    GameObject* gameObject = root->GetGameObject();
    if (gameObject == nullptr)
    {
        DeleteObject(root);
        return;
    }
    // Called while the components are still attached. The loop then removes each component before
    // deleting it, so the game object never lists a deleted one. The transform is a component too,
    // so root is gone after the loop.
    gameObject->WillDestroyGameObject();
    while (gameObject->GetComponentCount() > 0)
    {
        Component* component = gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
        gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
        DeleteObject(component);
    }
    DeleteObject(gameObject);
}

std::vector<HeardMessage> MessagesOf(const Object& receiver)
{
    std::vector<HeardMessage> result;
    for (const HeardMessage& heard : HeardMessages())
        if (heard.receiverID == receiver.GetInstanceID())
            result.push_back(heard);
    return result;
}

int CountMessages(const Object& receiver, const std::string& message)
{
    int count = 0;
    // The && binds tighter than the conditional, so an entry adds 1 only if receiver and name both
    // match.
    for (const HeardMessage& heard : HeardMessages())
        count += heard.receiverID == receiver.GetInstanceID() && heard.message == message ? 1 : 0;
    return count;
}

std::vector<int> ChangeMasksOf(const Object& receiver)
{
    std::vector<int> masks;
    for (const HeardMessage& heard : HeardMessages())
        if (heard.receiverID == receiver.GetInstanceID() && heard.message == "OnTransformChanged")
            masks.push_back(heard.mask);
    return masks;
}

void BindSceneGraphTestClasses()
{
    RegisterNativeClass<TransformListener>(&TransformListener::RegisterHandlers, nullptr, nullptr);
    RegisterNativeClass<HierarchyListener>(nullptr, nullptr, nullptr);
    RegisterNativeClass<SpriteRendererStandIn>(nullptr, nullptr, nullptr);
}
