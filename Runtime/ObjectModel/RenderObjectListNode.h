#pragma once

// A link of the render manager's "OnRenderObject" list. It lives inside its behaviour, so
// unlinking takes constant time and needs no lookup; `call` runs the behaviour's method. The
// list belongs to the camera rendering; the link sits here so that script components, which
// sit below the rendering, can own one.
struct RenderObjectListNode
{
    RenderObjectListNode* previous = nullptr;
    RenderObjectListNode* next = nullptr;
    void (*call)(RenderObjectListNode& node) = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = next = nullptr;
    }
};
