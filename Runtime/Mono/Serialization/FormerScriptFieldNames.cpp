/*
 * Gathers the old names that attributes give a field into one zero-separated list and interns it
 * in a process-wide pool. The list is built without the lock; the insertion into the shared set
 * takes it, and equal lists share one pointer.
 */
#include "Runtime/Mono/Serialization/FormerScriptFieldNames.h"

#include <set>
#include <string>

#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

namespace
{
// Command lists of several classes may be built at once; each distinct list is stored once.
struct FormerNamePool
{
    Mutex mutex;
    std::set<std::string> lists;
};

FormerNamePool& Pool()
{
    static FormerNamePool* pool = NewLabeled<FormerNamePool>(kMemMono);  // never freed: command lists point into it
    return *pool;
}

ScriptingStringPtr OldNameOf(ScriptingObjectPtr attribute, ScriptingClassPtr attributeClass)
{
    ScriptingFieldPtr field = xelcor_api_class_get_field_from_name(attributeClass, "m_oldName");
    ScriptingStringPtr name = nullptr;
    if (field != nullptr)
        xelcor_api_field_get_value(attribute, field, &name);
    return name;
}
}

const char* FormerScriptFieldNames(ScriptingFieldPtr field, ScriptingClassPtr formerlySerializedAsClass)
{
    if (field == nullptr || formerlySerializedAsClass == nullptr || !ScriptingFieldHasAttribute(field, formerlySerializedAsClass))
        return nullptr;
    std::string list;
    for (int32_t i = 0;; ++i)
    {
        ScriptingObjectPtr attribute = xelcor_api_field_get_attribute(field, formerlySerializedAsClass, i);
        if (attribute == nullptr)
            break;
        std::string name = ScriptingStringToUTF8(OldNameOf(attribute, formerlySerializedAsClass));
        // An empty name would put two zeros together and end the list early. Names "a" and "bc"
        // give a, 0, b, c, 0, and the push after the loop adds the closing 0.
        if (!name.empty())
            list.append(name).push_back('\0');
    }
    if (list.empty())
        return nullptr;
    list.push_back('\0');
    FormerNamePool& pool = Pool();
    Mutex::AutoLock lock(pool.mutex);
    // Set nodes do not move on later inserts, so the pointer stays valid after the lock is
    // released.
    return pool.lists.insert(list).first->c_str();
}
