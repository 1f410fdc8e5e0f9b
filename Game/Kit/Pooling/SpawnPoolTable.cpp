/*
 * Keeps spawn pools by name, tells interested code when a pool of a given name registers, and
 * creates or destroys pools on request. The public face is a read-only dictionary: its changing
 * operations raise, while private overloads taking a pool do the real registering and removing.
 * Creating a pool only adds the component; the entry appears when the pool registers itself as it
 * wakes. Callbacks live in a second map, separate from the pools, so they can be added before the
 * pool they wait for exists.
 */
#include "Game/Kit/Pooling/SpawnPoolTable.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Application.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

// Describes the delegate type for the managed runtime, nested in the table's class, to which the
// created-callbacks belong.
XELCOR_DEFINE_CLASS(Quillomar::SpawnPoolTable::PoolCreatedCallback, Quillomar::kKitAssemblyName, "Quillomar",
                    "SpawnPoolTable/PoolCreatedCallback", System::MulticastDelegate)
{
    c.DeclaringClass<Quillomar::SpawnPoolTable>();
    System::DescribeDelegate(c);
}

// Describes the table to the managed runtime by its managed names. A member renamed or given
// another signature in C++ has to be changed here as well.
XELCOR_DEFINE_CLASS(Quillomar::SpawnPoolTable, Quillomar::kKitAssemblyName, "Quillomar", "SpawnPoolTable", System::Object)
{
    using Quillomar::SpawnPool;
    using Quillomar::SpawnPoolTable;
    using System::String;
    c.Flags(kTypeAttributePublic);
    c.Implements<System::Collections::IEnumerable>();
    c.Field<&SpawnPoolTable::m_CreatedCallbacks>("m_CreatedCallbacks", kFieldPrivate);
    c.Field<&SpawnPoolTable::m_Pools>("m_Pools", kFieldPrivate);
    c.Constructor<&SpawnPoolTable::_ctor>();
    c.Method<&SpawnPoolTable::get_Item>("get_Item");
    c.Method<&SpawnPoolTable::set_Item>("set_Item");
    c.Method<&SpawnPoolTable::TryGetValue>("TryGetValue");
    c.Method<&SpawnPoolTable::ContainsKey>("ContainsKey");
    c.Method<&SpawnPoolTable::get_Count>("get_Count");
    c.Method<&SpawnPoolTable::get_IsReadOnly>("get_IsReadOnly");
    c.Virtual<&SpawnPoolTable::GetEnumerator>("GetEnumerator");
    c.Virtual<&SpawnPoolTable::ToString>("ToString");
    // The casts pick one overload each, since a bare member pointer to an overloaded name is
    // ambiguous. Here the two-argument Add is the public one that refuses.
    c.Method<static_cast<void (SpawnPoolTable::*)(String*, SpawnPool*)>(&SpawnPoolTable::Add)>("Add");
    c.Method<static_cast<bool (SpawnPoolTable::*)(String*)>(&SpawnPoolTable::Remove)>("Remove");
    c.Method<&SpawnPoolTable::Clear>("Clear");
    // These overloads take the pool itself and are marked private, which keeps managed callers on
    // the refusing pair.
    c.Method<static_cast<void (SpawnPoolTable::*)(SpawnPool*)>(&SpawnPoolTable::Add)>("Add", kMethodPrivate);
    c.Method<static_cast<bool (SpawnPoolTable::*)(SpawnPool*)>(&SpawnPoolTable::Remove)>("Remove", kMethodPrivate);
    c.Method<static_cast<SpawnPool* (SpawnPoolTable::*)(String*)>(&SpawnPoolTable::Create)>("Create");
    c.Method<static_cast<SpawnPool* (SpawnPoolTable::*)(String*, OrvexEngine::GameObject*)>(&SpawnPoolTable::Create)>(
        "Create");
    c.Method<&SpawnPoolTable::ValidatePoolName>("ValidatePoolName");
    c.Method<&SpawnPoolTable::Destroy>("Destroy");
    c.Method<&SpawnPoolTable::DestroyAll>("DestroyAll");
    c.Method<&SpawnPoolTable::AddPoolCreatedCallback>("AddPoolCreatedCallback");
    c.Method<&SpawnPoolTable::RemovePoolCreatedCallback>("RemovePoolCreatedCallback");
    c.Property("Item", "get_Item", "set_Item");
    c.Property("Count", "get_Count");
    c.Property("IsReadOnly", "get_IsReadOnly");
}

namespace Quillomar
{
using PoolTexts::Utf8;
using System::String;

namespace
{
constexpr const char kPoolTableView[] = "SpawnPoolTable";
}

void SpawnPoolTable::_ctor()
{
    m_CreatedCallbacks = CallbackMap::New();
    m_Pools = PoolMap::New();
}

SpawnPool* SpawnPoolTable::get_Item(String* poolName)
{
    SpawnPool* pool = nullptr;
    // A missing name raises here, with the list of known names in the text; TryGetValue is the
    // form for names that may be absent.
    if (!m_Pools->TryGetValue(poolName, &pool))
        PoolTexts::RaiseNameNotFound("spawn pool", poolName, ToString());
    return pool;
}

bool SpawnPoolTable::TryGetValue(String* poolName, SpawnPool** pool) { return m_Pools->TryGetValue(poolName, pool); }
bool SpawnPoolTable::ContainsKey(String* poolName) { return m_Pools->ContainsKey(poolName); }
int32_t SpawnPoolTable::get_Count() { return m_Pools->get_Count(); }
System::Collections::IEnumerator* SpawnPoolTable::GetEnumerator() { return m_Pools->GetEnumerator(); }
String* SpawnPoolTable::ToString() { return PoolTexts::ListText(PoolTexts::NamesOf(m_Pools)); }

// These four exist to complete the dictionary's shape. They raise whatever the arguments and leave
// both maps untouched.
void SpawnPoolTable::Add(String*, SpawnPool*) { PoolTexts::RaiseReadOnly(kPoolTableView, "Add"); }
bool SpawnPoolTable::Remove(String*) { PoolTexts::RaiseReadOnly(kPoolTableView, "Remove"); }
void SpawnPoolTable::Clear() { PoolTexts::RaiseReadOnly(kPoolTableView, "Clear"); }
void SpawnPoolTable::set_Item(String*, SpawnPool*) { PoolTexts::RaiseReadOnly(kPoolTableView, "the item setter"); }

void SpawnPoolTable::Add(SpawnPool* pool)
{
    String* name = pool->poolName;
    // The first pool of a name keeps it. A later one is logged and left out of the map, and the
    // callbacks for that name do not run for it.
    if (m_Pools->ContainsKey(name))
    {
        PoolTexts::LogError("SpawnPoolTable: a pool named '" + Utf8(name) +
                            "' is registered already; the second one works but cannot be found by name");
        return;
    }
    // The pool is entered before the callbacks run, so a callback can already look it up by name.
    m_Pools->Add(name, pool);
    PoolCreatedCallback* callbacks = nullptr;
    // A key can be present with a null value, left behind when the last callback for that name was
    // removed.
    if (m_CreatedCallbacks->TryGetValue(name, &callbacks) && callbacks != nullptr)
        callbacks->Invoke(pool);
}

bool SpawnPoolTable::Remove(SpawnPool* pool)
{
    String* name = pool->poolName;
    SpawnPool* registered = nullptr;
    // A second pool of a taken name never registered: its end must not take the first one's entry.
    if (name == nullptr || !m_Pools->TryGetValue(name, &registered) || registered != pool)
    {
        // Outside play the miss is not logged; the result is still false.
        if (OrvexEngine::Application::get_isPlaying())
            PoolTexts::LogError("SpawnPoolTable: no pool named '" + Utf8(name) + "' is registered to remove");
        return false;
    }
    return m_Pools->Remove(name);
}

SpawnPool* SpawnPoolTable::Create(String* poolName)
{
    // The new object's name is the pool name plus the pool suffix. This form does not go through
    // ValidatePoolName.
    auto* owner = xelcor::New<OrvexEngine::GameObject>(String::Concat(poolName, String::FromUtf8(PoolTexts::kPoolNameSuffix)));
    return owner->AddComponent<SpawnPool>();
}

SpawnPool* SpawnPoolTable::Create(String* poolName, OrvexEngine::GameObject* owner)
{
    // A name that is already taken gives null, and the owner is left as it was.
    if (!ValidatePoolName(poolName))
        return nullptr;
    String* ownerName = owner->get_name();
    // The owner carries the pool's name only while the component is being added, so code that
    // reads the object's name during that call sees poolName.
    owner->set_name(poolName);
    SpawnPool* pool = nullptr;
    try
    {
        pool = owner->AddComponent<SpawnPool>();
    }
    catch (...)
    {
        // A failed add must not leave the owner renamed, so its name is put back before the
        // exception goes on.
        owner->set_name(ownerName);
        throw;
    }
    owner->set_name(ownerName);
    return pool;
}

bool SpawnPoolTable::ValidatePoolName(String* poolName)
{
    // The suffix is taken out for the lookup, so a name given with it is compared with the
    // registered names in their plain form. A null name raises here.
    String* corrected = xelcor::NullCheck(poolName)->Replace(String::FromUtf8(PoolTexts::kPoolNameSuffix), String::FromUtf8(""));
    if (!String::Equals(corrected, poolName))
        PoolTexts::LogWarning("SpawnPoolTable: the pool name '" + Utf8(poolName) + "' ends in the pool suffix; '" +
                              Utf8(corrected) + "' is used");
    if (m_Pools->ContainsKey(corrected))
    {
        PoolTexts::Log("SpawnPoolTable: a pool named '" + Utf8(corrected) + "' exists already");
        return false;
    }
    return true;
}

bool SpawnPoolTable::Destroy(String* poolName)
{
    SpawnPool* pool = nullptr;
    if (!m_Pools->TryGetValue(poolName, &pool))
    {
        PoolTexts::LogError("SpawnPoolTable: no pool named '" + Utf8(poolName) + "' to destroy");
        return false;
    }
    // Destroys the whole object that carries the pool, including its other components. The map
    // entry is not removed by this method itself.
    OrvexEngine::Object::Destroy(pool->get_gameObject());
    return true;
}

void SpawnPoolTable::DestroyAll()
{
    // Only destroys inside the loop and clears afterwards, so this method does not alter the map
    // while walking it.
    m_Pools->ForEachEntry([](auto& entry) { OrvexEngine::Object::Destroy(entry.value); });
    m_Pools->Clear();
}

void SpawnPoolTable::AddPoolCreatedCallback(String* poolName, PoolCreatedCallback* callback)
{
    PoolCreatedCallback* callbacks = nullptr;
    // A miss is fine here: callbacks stays null, and combining null with a callback gives that
    // callback. Adding for a pool that is already registered does not call it back.
    m_CreatedCallbacks->TryGetValue(poolName, &callbacks);
    m_CreatedCallbacks->set_Item(poolName, static_cast<PoolCreatedCallback*>(System::Delegate::Combine(callbacks, callback)));
}

void SpawnPoolTable::RemovePoolCreatedCallback(String* poolName, PoolCreatedCallback* callback)
{
    PoolCreatedCallback* callbacks = nullptr;
    if (!m_CreatedCallbacks->TryGetValue(poolName, &callbacks))
        PoolTexts::RaiseNameNotFound("created-callback for a pool", poolName, PoolTexts::ListText(PoolTexts::NamesOf(m_CreatedCallbacks)));
    // Removing the last callback gives null, which is stored under the name; the key stays, so a
    // further removal for that name does not raise.
    m_CreatedCallbacks->set_Item(poolName, static_cast<PoolCreatedCallback*>(System::Delegate::Remove(callbacks, callback)));
}
}
