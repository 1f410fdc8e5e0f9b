/*
 * Keeps a table from a class and its current field name to the set of names that field had before,
 * and answers whether a stored name is one of them. The table is filled at start-up from the
 * built-in list through the same call that other code uses to register its own renames. All of it
 * hangs on one global pointer with no locking here, so registration must not run alongside
 * lookups.
 */
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"

#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

namespace
{
// Orders by text, not by address, so equal names from different literals count as the same name.
struct RenamedFieldNameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Compares the class first and the field name only on a tie, which keeps the fields of one class
// together and gives the map the strict order it needs.
struct RenamedFieldKeyLess
{
    bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const
    {
        int byClass = std::strcmp(a.first, b.first);
        if (byClass != 0)
            return byClass < 0;
        return std::strcmp(a.second, b.second) < 0;
    }
};

using RenamedFieldTable = std::map<std::pair<const char*, const char*>, std::set<const char*, RenamedFieldNameLess>,
                                   RenamedFieldKeyLess>;
// Null until the first registration and again after cleanup.
RenamedFieldTable* gRenamedFieldTable = nullptr;

struct BuiltinRenamedField
{
    const char* className;
    const char* oldName;
    const char* newName;
};

const BuiltinRenamedField kBuiltinRenamedFields[] = {
    {"Camera", "is ortho graphic", "orthographic"},
    {"Light", "m_IndirectIntensity", "m_BounceIntensity"},
    {"RenderSettings", "m_Ambient", "m_AmbientLight"},
    {"RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity"},
    {"MeshFilter", "m_LodMesh", "m_Mesh"},
    {"LineRenderer", "m_WorldSpace", "m_UseWorldSpace"},
    {"RectTransform", "m_Position", "m_AnchoredPosition"},
    {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
    {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
    {"PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier"},
    {"PlayerSettings", "iPhoneBundleVersion", "bundleVersion"},
    {"PlayerSettings", "enableHWStatistics", "submitAnalytics"},
    {"GUISkin", "customStyles", "m_CustomStyles"},
    {"MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"},
    {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
    {"Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks"},
    {"AnimationClip", "m_UseCompression", "m_Compressed"},
    {"AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"},
    {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
};

void InitializeRenamedFieldsCallback(void*)
{
    InitializeRenamedFields();
}

void CleanupRenamedFieldsCallback(void*)
{
    CleanupRenamedFields();
}

InitCleanupRegistrar gRenamedFieldsRegistrar(InitializeRenamedFieldsCallback, CleanupRenamedFieldsCallback, 0, nullptr);

// Creating the table on demand lets a registration come before the start-up callback has run.
RenamedFieldTable& GetOrCreateRenamedFieldTable()
{
    if (gRenamedFieldTable == nullptr)
        gRenamedFieldTable = NewLabeled<RenamedFieldTable>(kMemSerialization);
    return *gRenamedFieldTable;
}
}  // namespace

void RegisterRenamedField(const char* className, const char* oldFieldName, const char* newFieldName)
{
    // The key holds the new name and the set holds the old ones, so a field can have several
    // former names and registering one twice changes nothing. The Camera entry is filed under
    // ("Camera", "orthographic") with "is ortho graphic" in its set.
    GetOrCreateRenamedFieldTable()[{className, newFieldName}].insert(oldFieldName);
}

bool IsRenamedField(const char* className, const char* currentFieldName, const char* storedFieldName)
{
    if (gRenamedFieldTable == nullptr || className == nullptr || currentFieldName == nullptr || storedFieldName == nullptr)
        return false;
    // Uses find so that a lookup never adds an entry. For Light, current "m_BounceIntensity" with
    // stored "m_IndirectIntensity" gives true, and the reverse gives false. Renames are not
    // chained: each former name must be registered against the current one.
    auto found = gRenamedFieldTable->find({className, currentFieldName});
    return found != gRenamedFieldTable->end() && found->second.count(storedFieldName) != 0;
}

void InitializeRenamedFields()
{
    for (const BuiltinRenamedField& field : kBuiltinRenamedFields)
        RegisterRenamedField(field.className, field.oldName, field.newName);
}

void CleanupRenamedFields()
{
    DeleteLabeled(gRenamedFieldTable, kMemSerialization);
    // Clearing the pointer makes later lookups answer false, and a later registration starts a new
    // table.
    gRenamedFieldTable = nullptr;
}
