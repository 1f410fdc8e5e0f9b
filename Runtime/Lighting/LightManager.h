#pragma once

#include <cstddef>

class Light;

// Intrusive membership of one light in the LightManager: both links null while unlisted.
struct LightListNode
{
    LightListNode* previous = nullptr;
    LightListNode* next = nullptr;
    bool IsInList() const { return previous != nullptr; }
};

// The process-wide list of registered lights, in registration order. A circular list whose
// head points to itself when empty, so linking and unlinking never test for the ends.
// Main thread only.
class LightManager
{
public:
    LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;
    ~LightManager();

    // A light already listed moves to the tail.
    void AddLight(Light& light);
    void RemoveLight(Light& light);

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    size_t Count() const;

    // for (Light* light = manager.First(); light != nullptr; light = manager.Next(*light))
    Light* First() const;
    Light* Next(const Light& light) const;

    static void Create();
    static void Destroy();

private:
    LightListNode m_Head;
};

// The single list; null outside the render settings' class initialisation and clean-up.
LightManager* GetLightManagerPtr();
LightManager& GetLightManager();
