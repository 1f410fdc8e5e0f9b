#pragma once

#include <string>
#include <vector>

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformSceneRoots.h"

// One message a listener component received.
struct HeardMessage
{
    int receiverID;
    std::string message;
    int mask;   // "OnTransformChanged" only; -1 otherwise
};
std::vector<HeardMessage>& HeardMessages();

// Stands in for a component class of a later subsystem (registered as "Rigidbody"): it handles
// "OnTransformChanged" and the hierarchy and rect messages and records them.
class TransformListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(TransformListener, Component, 54)
public:
    TransformListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void Deactivate(int mode) override;

    // Called from Deactivate, when set.
    void (*onDeactivate)(TransformListener& self) = nullptr;
    static void RegisterHandlers();
};

// Handles only the hierarchy messages, not "OnTransformChanged" (registered as "BoxCollider").
class HierarchyListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(HierarchyListener, Component, 65)
public:
    HierarchyListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

// Stands in for the sprite renderer (class 212) of the sprites subsystem.
class SpriteRendererStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(SpriteRendererStandIn, Component, 212)
public:
    SpriteRendererStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

// A fake scene manager: scenes are plain root lists.
class FakeSceneRoots : public TransformSceneRoots
{
public:
    RuntimeScene* GetSceneForNewRoots() override { return activeScene; }
    RuntimeScene* GetLastLoadingScene() override { return loadingScene; }
    void AddRootTransform(RuntimeScene& scene, Transform& transform) override;

    // Scene i is only a distinct address; its roots live in lists[i].
    RuntimeScene* Scene(int i) { return reinterpret_cast<RuntimeScene*>(&tokens[i * kTokenSize]); }
    TransformRootList& ListOf(RuntimeScene* scene) { return lists[(reinterpret_cast<char*>(scene) - tokens) / kTokenSize]; }

    RuntimeScene* activeScene = nullptr;
    RuntimeScene* loadingScene = nullptr;
    // Aligned like any object, so a token may stand in for a scene pointer.
    static constexpr int kTokenSize = 16;
    alignas(16) char tokens[3 * kTokenSize] = {};
    TransformRootList lists[3];
};

// Creation helpers: registered run-time objects. The game objects are active.
template <class T>
T* NewSceneGraphObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
Transform* NewTransformObject(const char* name, Transform* parent = nullptr);
RectTransform* NewRectTransformObject(const char* name, Transform* parent = nullptr);
TransformListener* AddListener(Transform& transform);
// Deletes the game objects of the subtree with all their components.
void DestroyTransformObject(Transform* root);

// Messages of one receiver, by name.
std::vector<HeardMessage> MessagesOf(const Object& receiver);
int CountMessages(const Object& receiver, const std::string& message);
// The masks of the "OnTransformChanged" messages one receiver heard, in order.
std::vector<int> ChangeMasksOf(const Object& receiver);

void BindSceneGraphTestClasses();
