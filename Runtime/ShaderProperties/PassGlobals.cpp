/*
 * Owns the single PassGlobals, which exists between start-up and shutdown; GetPassGlobals returns
 * null outside that time or if the allocation failed.
 */
#include "Runtime/ShaderProperties/PassGlobals.h"

#include "Runtime/CoreServices/Startup/InitCleanup.h"

PassGlobals& PassGlobals::operator=(const PassGlobals& other)
{
    word = other.word;
    keywords = other.keywords;
    properties.Assign(other.properties);
    return *this;
}

namespace
{
struct PassGlobalsHolder
{
    PassGlobals* instance;
    MemoryLabel label;
    size_t alignment;
};
// The label is kept with the pointer because the memory must be released under the label it was
// allocated with.
PassGlobalsHolder gHolder = {nullptr, kMemShader, 16};

void CreatePassGlobals(void*)
{
    if (gHolder.instance != nullptr)
        return;
    void* memory = AllocateLabeled(sizeof(PassGlobals), gHolder.label, gHolder.alignment, "", __LINE__);
    if (memory != nullptr)
        gHolder.instance = new (memory) PassGlobals();
}

void DestroyPassGlobals(void*)
{
    DeleteLabeled(gHolder.instance, gHolder.label);
    // Cleared so that a later start-up creates a new instance.
    gHolder.instance = nullptr;
}

// Order -1: before the shader system, whose start-up may already set global values.
InitCleanupRegistrar gPassGlobalsRegistration(CreatePassGlobals, DestroyPassGlobals, -1, nullptr);
}

PassGlobals* GetPassGlobals()
{
    return gHolder.instance;
}
