#pragma once

#include <cstdint>
#include <map>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The map from property name text to ID behind FastPropertyName. The process has one (created
// at runtime start-up); tests make their own. Loading threads and the render thread register
// names too, so the map, the array and the counter change under one lock.
class PropertyNameRegistry
{
public:
    // Plain IDs continue from `nextPlainID`, so a registry made after another never hands
    // out an ID a second time.
    explicit PropertyNameRegistry(int32_t nextPlainID = 0);
    ~PropertyNameRegistry();
    PropertyNameRegistry(const PropertyNameRegistry&) = delete;
    PropertyNameRegistry& operator=(const PropertyNameRegistry&) = delete;

    // The ID of the text, registering it on first sight (a null text is -1).
    int32_t Register(const char* name);
    const char* GetName(int32_t id);
    int32_t FindByNameHash(uint32_t hash);
    int32_t NextPlainID() const { return m_NextPlainID; }
    size_t Count();

private:
    struct TextLess
    {
        bool operator()(const char* a, const char* b) const;
    };

    static int32_t BuiltinID(const char* name);

    Mutex m_Mutex;
    std::map<const char*, int32_t, TextLess> m_Map;  // keys are private copies under "Shader"
    dynamic_array<const char*> m_Names{kMemDynamicArray};  // entry i: text of plain ID i
    int32_t m_NextPlainID;
};
