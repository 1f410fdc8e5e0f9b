#pragma once

// The non-generic collections of System.Collections: the IList and IDictionary interfaces,
// ArrayList (a list of objects) and Hashtable (objects by object key; a missing key reads
// as null).

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace System::Collections
{
struct IList : Object
{
    XELCOR_MANAGED_CLASS();
    int32_t get_Count();
    Object* get_Item(int32_t index);
    void set_Item(int32_t index, Object* value);
    int32_t Add(Object* value);
    void Clear();
};

struct IDictionary : Object
{
    XELCOR_MANAGED_CLASS();
    int32_t get_Count();
    Object* get_Item(Object* key);
    void set_Item(Object* key, Object* value);
    void Add(Object* key, Object* value);
    bool Contains(Object* key);
    void Remove(Object* key);
    void Clear();
};

struct ArrayList : Generic::List<Object*>
{
    XELCOR_MANAGED_CLASS();
    int32_t AddItem(Object* value)
    {
        Add(value);
        return _size - 1;
    }
};

struct Hashtable : Generic::Dictionary<Object*, Object*>
{
    XELCOR_MANAGED_CLASS();
    Object* get_Item(Object* key)
    {
        int32_t index = FindEntry(key);
        return index >= 0 ? _entries->Data()[index].value : nullptr;
    }
    bool Contains(Object* key) { return ContainsKey(key); }
    void RemoveKeyIfPresent(Object* key) { Remove(key); }
};
}
