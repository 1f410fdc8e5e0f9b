/*
 * Keeps registered lights in a circular list linked through a node inside each light, so adding
 * and removing need no allocation and no search. The manager's own head node marks the end: First
 * and Next turn it into null instead of converting it to a Light. A file-wide pointer holds the
 * one manager, which GetLightManager creates on demand, while GetLightManagerPtr may return null.
 */
#include "Runtime/Lighting/LightManager.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Lighting/Light.h"

namespace
{
LightManager* gLightManager = nullptr;

// The node must be listed, as its links are followed unchecked.
void Unlink(LightListNode& node)
{
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}
}  // namespace

LightManager::LightManager()
{
    m_Head.previous = &m_Head;
    m_Head.next = &m_Head;
}

LightManager::~LightManager()
{
    // Lights still listed must not keep links into a freed head.
    while (!IsEmpty())
        Unlink(*m_Head.next);
}

void LightManager::AddLight(Light& light)
{
    LightListNode& node = light.GetListNode();
    if (node.IsInList())
        Unlink(node);
    node.previous = m_Head.previous;
    node.next = &m_Head;
    // The old tail is reached through m_Head.previous, so that link changes last.
    m_Head.previous->next = &node;
    m_Head.previous = &node;
}

void LightManager::RemoveLight(Light& light)
{
    LightListNode& node = light.GetListNode();
    if (node.IsInList())
        Unlink(node);
}

size_t LightManager::Count() const
{
    size_t count = 0;
    for (const LightListNode* node = m_Head.next; node != &m_Head; node = node->next)
        ++count;
    return count;
}

Light* LightManager::First() const
{
    return m_Head.next == &m_Head ? nullptr : Light::FromListNode(m_Head.next);
}

// An unlisted light ends the iteration, so a loop that removes the current light must fetch the
// next one first.
Light* LightManager::Next(const Light& light) const
{
    const LightListNode* next = light.GetListNode().next;
    return next == nullptr || next == &m_Head ? nullptr : Light::FromListNode(next);
}

void LightManager::Create()
{
    if (gLightManager == nullptr)
        gLightManager = NewLabeled<LightManager>(kMemRenderer);
}

void LightManager::Destroy()
{
    DeleteLabeled(gLightManager, kMemRenderer);
    gLightManager = nullptr;
}

LightManager* GetLightManagerPtr()
{
    return gLightManager;
}

LightManager& GetLightManager()
{
    LightManager::Create();
    return *gLightManager;
}
