#pragma once

class GameObject;

// Intrusive doubly linked list node of a game object in one of the active lists; a base of
// GameObject, so the game object is found from its node.
struct GameObjectListNode
{
    GameObjectListNode* previous = nullptr;
    GameObjectListNode* next = nullptr;

    bool IsLinked() const { return previous != nullptr; }
    // Not for a list's head.
    GameObject& Owner();
};

// A list of the game objects active in hierarchy, newest first. The head is a sentinel node, so
// a linked node always has a previous node.
class GameObjectList
{
public:
    GameObjectList() { m_Head.previous = &m_Head; }
    GameObjectList(const GameObjectList&) = delete;
    GameObjectList& operator=(const GameObjectList&) = delete;
    ~GameObjectList();

    // Inline: a scene's integration links each of its game objects.
    void PushFront(GameObjectListNode& node)
    {
        Unlink(node);
        node.previous = &m_Head;
        node.next = m_Head.next;
        if (m_Head.next != nullptr)
            m_Head.next->previous = &node;
        m_Head.next = &node;
    }
    static void Unlink(GameObjectListNode& node)
    {
        if (!node.IsLinked())
            return;
        node.previous->next = node.next;
        if (node.next != nullptr)
            node.next->previous = node.previous;
        node.previous = nullptr;
        node.next = nullptr;
    }

    GameObjectListNode* First() const { return m_Head.next; }
    bool IsEmpty() const { return m_Head.next == nullptr; }
    int Count() const;

private:
    GameObjectListNode m_Head;
};

// A tagged game object's link in the list of the active game objects carrying its tag, newest
// first like the tagged list, so that a look-up by tag reads the first of its own list instead of
// walking every tagged game object. Both lists gain and lose a game object at the same moments,
// so a tag's list keeps the tagged list's order.
struct GameObjectTagListNode
{
    GameObjectTagListNode* previous = nullptr;
    GameObjectTagListNode* next = nullptr;

    bool IsLinked() const { return previous != nullptr; }
    GameObject& Owner();
};

// The first active game object carrying the tag (never one untagged: tag 0 has no list), or null;
// its link's `next` leads to the others, newest first.
GameObjectTagListNode* FirstActiveGameObjectWithTag(int tag);

// The two process-wide lists (tagged and untagged game objects), created by GameObject's class
// initialize callback; null outside its lifetime.
GameObjectList* GetActiveTaggedGameObjects();
GameObjectList* GetActiveUntaggedGameObjects();
