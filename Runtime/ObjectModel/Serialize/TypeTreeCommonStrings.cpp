#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

namespace
{
using CommonStringTable = std::unordered_map<std::string_view, const char*>;
CommonStringTable* gCommonStringTable = nullptr;

const char* FindCommonStringByScan(const char* text)
{
    const char* name = kTypeTreeCommonStringsBuffer;
    const char* end = kCommonStringEmpty;
    while (name < end)
    {
        if (std::strcmp(name, text) == 0)
            return name;
        name += std::strlen(name) + 1;
    }
    return nullptr;
}

void InitializeCommonStringTableCallback(void*)
{
    InitializeCommonStringTable();
}

void CleanupCommonStringTableCallback(void*)
{
    CleanupCommonStringTable();
}

InitCleanupRegistrar gCommonStringTableRegistrar(InitializeCommonStringTableCallback, CleanupCommonStringTableCallback,
                                                 0, nullptr);
}  // namespace

void InitializeCommonStringTable()
{
    if (gCommonStringTable != nullptr)
        return;
    gCommonStringTable = NewLabeled<CommonStringTable>(kMemSerialization);
    const char* name = kTypeTreeCommonStringsBuffer;
    while (name < kCommonStringEmpty)
    {
        std::string_view view(name);
        gCommonStringTable->emplace(view, name);
        name += view.size() + 1;
    }
}

void CleanupCommonStringTable()
{
    DeleteLabeled(gCommonStringTable, kMemSerialization);
    gCommonStringTable = nullptr;
}

const char* FindCommonString(const char* text)
{
    if (text == nullptr)
        return nullptr;
    if (IsCommonStringPointer(text))
        return text;
    // Before start-up built the table (static initialisers) the buffer is scanned.
    if (gCommonStringTable == nullptr)
        return FindCommonStringByScan(text);
    auto found = gCommonStringTable->find(std::string_view(text));
    return found != gCommonStringTable->end() ? found->second : nullptr;
}
