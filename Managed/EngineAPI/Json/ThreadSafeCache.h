#pragma once

// OrvexEngine.Json.ThreadSafeCache`2: a read-mostly dictionary that computes a missing value with
// its factory. Lookups of present keys take no lock; an addition copies the table under the
// cache's own lock and publishes the copy, so a published table never changes and every reader
// sees a complete one. The factory runs outside the lock and may run twice for one key under
// contention; the first published value wins for everyone.

#include "Managed/EngineAPI/Json/JsonMemberDelegates.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Threading/Monitor.h"

namespace OrvexEngine::Json
{
[[noreturn]] void RaiseCacheChangeNotImplemented();

template <typename TKey, typename TValue>
struct ThreadSafeCache : System::Object
{
    using Table = System::Collections::Generic::Dictionary<TKey, TValue>;
    using Factory = CacheValueFactory<TKey, TValue>;

    System::Object* m_Lock;
    Factory* m_ValueFactory;
    Table* m_Table;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<ThreadSafeCache, TKey, TValue>("OrvexEngine.dll", "OrvexEngine.Json", "ThreadSafeCache`2");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<ThreadSafeCache, System::Object>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<ThreadSafeCache>& c)
    {
        c.Flags(kTypeAttributePublic);
        c.template Field<&ThreadSafeCache::m_Lock>("_lock", kFieldPrivate | kFieldInitOnly);
        c.template Field<&ThreadSafeCache::m_ValueFactory>("_valueFactory", kFieldPrivate | kFieldInitOnly);
        c.template Field<&ThreadSafeCache::m_Table>("_table", kFieldPrivate);
        c.template Constructor<&ThreadSafeCache::_ctor>();
        c.template Method<&ThreadSafeCache::TryGetValue>("TryGetValue");
        c.template Method<&ThreadSafeCache::ContainsKey>("ContainsKey");
        c.template Method<&ThreadSafeCache::Add>("Add");
        c.template Method<&ThreadSafeCache::Remove>("Remove");
        c.template Method<&ThreadSafeCache::Clear>("Clear");
        c.template Property<&ThreadSafeCache::get_Item, &ThreadSafeCache::set_Item>("Item");
        c.template Property<&ThreadSafeCache::get_Count>("Count");
        c.template Property<&ThreadSafeCache::get_IsReadOnly>("IsReadOnly");
    }

    static ThreadSafeCache* New(Factory* factory) { return xelcor::New<ThreadSafeCache>(factory); }

    void _ctor(Factory* valueFactory)
    {
        m_Lock = xelcor::New<System::Object>();
        m_ValueFactory = valueFactory;
    }

    TValue get_Item(TKey key)
    {
        Table* table = PublishedTable();
        TValue value{};
        if (table != nullptr && table->TryGetValue(key, &value))
            return value;
        value = m_ValueFactory->Invoke(key);
        System::Threading::Monitor::Enter(m_Lock);
        struct Release
        {
            System::Object* lock;
            ~Release() { System::Threading::Monitor::Exit(lock); }
        } release{m_Lock};
        table = m_Table;
        TValue stored{};
        if (table != nullptr && table->TryGetValue(key, &stored))
            return stored;
        Table* next = Table::New();
        if (table != nullptr)
            table->ForEachEntry([&](auto& entry) { next->Add(entry.key, entry.value); });
        next->Add(key, value);
        __atomic_store_n(&m_Table, next, __ATOMIC_RELEASE);
        return value;
    }

    bool TryGetValue(TKey key, TValue* value)
    {
        *value = get_Item(key);
        return true;
    }
    bool ContainsKey(TKey key)
    {
        Table* table = PublishedTable();
        return table != nullptr && table->ContainsKey(key);
    }
    int32_t get_Count()
    {
        Table* table = PublishedTable();
        return table != nullptr ? table->get_Count() : 0;
    }
    // The current table for enumeration and the key and value views; null while empty.
    Table* PublishedTable() { return __atomic_load_n(&m_Table, __ATOMIC_ACQUIRE); }

    void set_Item(TKey, TValue) { RaiseCacheChangeNotImplemented(); }
    void Add(TKey, TValue) { RaiseCacheChangeNotImplemented(); }
    bool Remove(TKey) { RaiseCacheChangeNotImplemented(); }
    void Clear() { RaiseCacheChangeNotImplemented(); }
    bool get_IsReadOnly() { RaiseCacheChangeNotImplemented(); }
};
}
