#pragma once

class RuntimeScene;
class Transform;

// Intrusive link of a root transform in its scene's list of roots; a base of Transform, so the
// transform is found from its link.
struct TransformRootListNode
{
    TransformRootListNode* previous = nullptr;
    TransformRootListNode* next = nullptr;

    bool IsLinked() const { return previous != nullptr; }
};

// A scene's root transforms in insertion order: a circular list through a sentinel head, so a
// node unlinks itself without knowing its list and appending costs no walk.
class TransformRootList
{
public:
    TransformRootList() { m_Head.previous = m_Head.next = &m_Head; }
    TransformRootList(const TransformRootList&) = delete;
    TransformRootList& operator=(const TransformRootList&) = delete;
    ~TransformRootList();

    // Appends unless the node is already in some list.
    void PushBack(TransformRootListNode& node);
    static void Unlink(TransformRootListNode& node);

    // Null when empty / after the last node.
    Transform* First() const { return Owner(m_Head.next); }
    Transform* Next(const TransformRootListNode& node) const { return Owner(node.next); }
    bool IsEmpty() const { return m_Head.next == &m_Head; }
    int Count() const;

private:
    Transform* Owner(TransformRootListNode* node) const;

    TransformRootListNode m_Head;
};

// What the transform hierarchy needs of the scene manager: where new roots go. The scene manager
// installs it; without it root transforms belong to no scene.
class TransformSceneRoots
{
public:
    virtual ~TransformSceneRoots() = default;

    // The active scene, else the last loading scene, else null.
    virtual RuntimeScene* GetSceneForNewRoots() = 0;
    // The scene whose objects are being integrated right now, or null.
    virtual RuntimeScene* GetLastLoadingScene() = 0;
    // Appends the transform to the scene's roots unless it is linked already, and makes the scene
    // its owning scene (Transform::SetOwningScene).
    virtual void AddRootTransform(RuntimeScene& scene, Transform& transform) = 0;
};

// Null uninstalls.
void SetTransformSceneRoots(TransformSceneRoots* roots);
TransformSceneRoots* GetTransformSceneRoots();
