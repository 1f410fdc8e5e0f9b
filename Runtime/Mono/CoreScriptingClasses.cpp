/*
 * Keeps one heap record of engine class and method lookups and builds it when a reader finds none.
 * GetCoreScriptingClasses fills the record and registers the fill and clear functions; the fill
 * walks the row list and sends each row to a Find or a Require lookup by its optional flag. The
 * shared pointer gCurrent is null whenever there is no record.
 */
#include "Runtime/Mono/CoreScriptingClasses.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char* kEngineAssembly = "OrvexEngine.dll";
CoreScriptingClasses* gCurrent = nullptr;
// Before the first fill, and after a clear, readers see every entry missing.
const CoreScriptingClasses kNoClasses;

ScriptingClassPtr LookUpClass(const char* namespaze, const char* name, bool optional)
{
    return optional ? FindScriptingClass(kEngineAssembly, namespaze, name) : RequireScriptingClass(kEngineAssembly, namespaze, name);
}

ScriptingMethodHandle LookUpMethod(const char* namespaze, const char* className, const char* method, bool optional)
{
    return optional ? FindScriptingMethod(kEngineAssembly, namespaze, className, method)
                    : RequireScriptingMethod(kEngineAssembly, namespaze, className, method);
}
}  // namespace

const CoreScriptingClasses& GetCoreScriptingClasses()
{
    if (gCurrent == nullptr)
    {
        FillCoreScriptingClasses();
        RegisterScriptingClassCacheCallbacks(&FillCoreScriptingClasses, &ClearCoreScriptingClasses);
    }
    // Still null here means the allocation failed; the caller then gets the record with every
    // entry missing.
    return gCurrent != nullptr ? *gCurrent : kNoClasses;
}

bool HasCoreScriptingClasses()
{
    return gCurrent != nullptr;
}

void FillCoreScriptingClasses()
{
    // Frees the old record, which the assignment below would otherwise leak.
    ClearCoreScriptingClasses();
    gCurrent = NewLabeled<CoreScriptingClasses>(kMemScriptManager);
    if (gCurrent == nullptr)
        return;
    CoreScriptingClasses& record = *gCurrent;
#define ORVEX_FILL_CORE_CLASS(field, namespaze, name, optional) record.field = LookUpClass(namespaze, name, optional);
#define ORVEX_FILL_CORE_METHOD(field, namespaze, name, method, optional) record.field = LookUpMethod(namespaze, name, method, optional);
    ORVEX_CORE_SCRIPTING_ENTRIES(ORVEX_FILL_CORE_CLASS, ORVEX_FILL_CORE_METHOD)
#undef ORVEX_FILL_CORE_CLASS
#undef ORVEX_FILL_CORE_METHOD
}

void ClearCoreScriptingClasses()
{
    DeleteLabeled(gCurrent, kMemScriptManager);
    // The null makes the next reader fill a new record.
    gCurrent = nullptr;
}
