#pragma once

class Component;
class Mesh;

// A node of one of a mesh's intrusive lists. Each member owns its node and links or unlinks it;
// a node unlinks itself when it is destroyed.
template <class Member>
class MeshListNode
{
public:
    explicit MeshListNode(Member* member) : m_Member(member) {}
    ~MeshListNode() { Unlink(); }
    MeshListNode(const MeshListNode&) = delete;
    MeshListNode& operator=(const MeshListNode&) = delete;

    bool IsLinked() const { return m_Previous != nullptr; }
    void Unlink()
    {
        if (!IsLinked())
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }
    Member* GetMember() const { return m_Member; }

private:
    template <class>
    friend class MeshList;

    MeshListNode() = default;

    MeshListNode* m_Previous = nullptr;
    MeshListNode* m_Next = nullptr;
    Member* m_Member = nullptr;
};

// A circular list around a sentinel node. Walks take each next node before handing out the
// current one, so a member may unlink itself while it is being told something.
template <class Member>
class MeshList
{
public:
    using Node = MeshListNode<Member>;

    MeshList()
    {
        m_Root.m_Previous = &m_Root;
        m_Root.m_Next = &m_Root;
    }
    ~MeshList() { UnlinkAll(); }
    MeshList(const MeshList&) = delete;
    MeshList& operator=(const MeshList&) = delete;

    bool IsEmpty() const { return m_Root.m_Next == &m_Root; }
    void PushBack(Node& node)
    {
        node.Unlink();
        node.m_Previous = m_Root.m_Previous;
        node.m_Next = &m_Root;
        m_Root.m_Previous->m_Next = &node;
        m_Root.m_Previous = &node;
    }
    template <class Function>
    void ForEach(Function&& function)
    {
        for (Node* node = m_Root.m_Next; node != &m_Root;)
        {
            Node* next = node->m_Next;
            function(*node->m_Member);
            node = next;
        }
    }
    // Unlinks each node after `function` has seen its member.
    template <class Function>
    void UnlinkEach(Function&& function)
    {
        while (!IsEmpty())
        {
            Node* node = m_Root.m_Next;
            node->Unlink();
            function(*node->m_Member);
        }
    }
    void UnlinkAll()
    {
        while (!IsEmpty())
            m_Root.m_Next->Unlink();
    }

private:
    Node m_Root;
};

// A transient renderer that draws a mesh for one frame: told when the mesh's bounds were
// recomputed and when the mesh is destroyed (after which its node is unlinked).
class MeshListener
{
public:
    MeshListener() : m_MeshListNode(this) {}
    virtual ~MeshListener() = default;
    virtual void OnMeshBoundsChanged(Mesh& mesh) = 0;
    virtual void OnMeshDeleted(Mesh& mesh) = 0;

    MeshListNode<MeshListener>& GetMeshListNode() { return m_MeshListNode; }

private:
    MeshListNode<MeshListener> m_MeshListNode;
};

using MeshUserNode = MeshListNode<Component>;
using MeshUserList = MeshList<Component>;
using MeshListenerList = MeshList<MeshListener>;
