/*
 * Turns property names into IDs through one process-wide registry that lives from start-up to
 * shutdown. While there is no registry, Init queues the object and its text; start-up creates the
 * registry and replays the queue in order. Shutdown saves the plain ID counter, which the next
 * registry starts from.
 */
#include "Runtime/ShaderProperties/FastPropertyName.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ShaderProperties/PropertyNameRegistry.h"

namespace
{
// Registrations from static initialisers, which run before the registry exists. Plain data
// only: it must be usable before any constructor of this file has run.
struct DeferredName
{
    // Written through at start-up, so the object must still exist at the same address then.
    FastPropertyName* property;
    const char* name;
};
constexpr int kMaxDeferredNames = 500;
DeferredName gDeferredNames[kMaxDeferredNames];
int gDeferredCount = 0;
int gDroppedDeferredCount = 0;

PropertyNameRegistry* gRegistry = nullptr;
// Survives the registry, so no plain ID is ever handed out twice in a process.
int32_t gNextPlainID = 0;

void InitializePropertyNameRegistry(void*)
{
    if (gRegistry != nullptr)
        return;
    // Must be set before the replay below: Init would otherwise see no registry and queue the same
    // names again.
    gRegistry = NewLabeled<PropertyNameRegistry>(kMemShader, gNextPlainID);
    if (gRegistry == nullptr)
        return;
    for (int i = 0; i < gDeferredCount; ++i)
        gDeferredNames[i].property->Init(gDeferredNames[i].name);
    gDeferredCount = 0;
    if (gDroppedDeferredCount > 0)
    {
        ErrorString(FormatString("%d shader property names registered before start-up were not resolved: "
                                 "at most %d can wait for start-up",
                                 gDroppedDeferredCount, kMaxDeferredNames));
        gDroppedDeferredCount = 0;
    }
}

void CleanupPropertyNameRegistry(void*)
{
    if (gRegistry == nullptr)
        return;
    // Read before the registry is deleted, because the counter lives inside it.
    gNextPlainID = gRegistry->NextPlainID();
    DeleteLabeled(gRegistry, kMemShader);
    gRegistry = nullptr;
}

InitCleanupRegistrar gPropertyNameRegistration(InitializePropertyNameRegistry, CleanupPropertyNameRegistry, 0,
                                               nullptr);
}

void FastPropertyName::Init(const char* name)
{
    if (gRegistry == nullptr)
    {
        // When the queue is full the name is only counted, and its index stays -1 even after
        // start-up.
        if (gDeferredCount < kMaxDeferredNames)
            gDeferredNames[gDeferredCount++] = {this, name};
        else
            ++gDroppedDeferredCount;
        return;
    }
    index = gRegistry->Register(name);
}

const char* FastPropertyName::GetName() const
{
    if (gRegistry == nullptr)
        return "<noninit>";
    return gRegistry->GetName(index);
}

int32_t FastPropertyName::FindByNameHash(uint32_t hash)
{
    return gRegistry != nullptr ? gRegistry->FindByNameHash(hash) : kUninitialized;
}

bool IsPropertyNameRegistryCreated()
{
    return gRegistry != nullptr;
}
