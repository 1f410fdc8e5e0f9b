#pragma once

// How array and list fields, nested class fields and the elements of arrays of serializable
// classes are reached in a managed object, created when missing, and stored back.

#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

struct ScriptArrayFieldAccessor
{
    ScriptingFieldPtr arrayField;
    ScriptDataRef holder;
    ScriptingClassPtr elementClass;
    uint8_t isPlainArray;
    ScriptingFieldPtr listField;
    ScriptDataRef owner;
};

// The element class of an array or list field; null for any other field.
ScriptingClassPtr GetScriptArrayFieldElementClass(ScriptingFieldPtr field);

// A list's element count is the field right after its item array.
constexpr int32_t ListCountOffsetAfterItems(int32_t itemsOffset)
{
    return itemsOffset + 8;
}

void InitScriptArrayFieldAccessor(ScriptArrayFieldAccessor& accessor, const ScriptDataRef& ref, ScriptingFieldPtr field);
// The same for the field of an array command, from what the command list found when it was built
// (field class, offset, element class, list item field) instead of asking the runtime again.
void InitScriptArrayFieldAccessor(ScriptArrayFieldAccessor& accessor, const ScriptDataRef& ref, const ScriptFieldCommandArgs& args);
ScriptArrayView GetScriptArray(const ScriptArrayFieldAccessor& accessor);
void SetScriptArray(const ScriptArrayFieldAccessor& accessor, const ScriptArrayView& view);

// Where an array command's field keeps its array (and, for a list, its element count) when they
// can be read and replaced in place: a plain array field holding an array, or a list field holding
// a list whose count agrees with its items. Storing a view back there is what SetScriptArray does
// for such a field.
struct ScriptArraySlots
{
    ScriptingArrayPtr* array;
    int32_t* listCount;
    ScriptArrayView view;
};

// False when the field holds no array or list, or a list whose count its items cannot hold: the
// accessor then does what is needed (creating the list, treating the count by the items).
inline bool FindStoredScriptArray(const ScriptDataRef& ref, const ScriptFieldCommandArgs& args, ScriptArraySlots& slots)
{
    if (ref.data == nullptr)
        return false;
    void* field = ScriptFieldAddress(ref, args.offset);
    if (args.typeCode == kScriptingTypeSZArray)
    {
        slots.array = static_cast<ScriptingArrayPtr*>(field);
        slots.listCount = nullptr;
        if (*slots.array == nullptr)
            return false;
        slots.view = {*slots.array, static_cast<int32_t>(GetManagedArrayLengthNoNullCheck(*slots.array))};
        return true;
    }
    auto* list = *static_cast<char**>(field);
    if (list == nullptr || args.listItemsField == nullptr)
        return false;
    slots.array = reinterpret_cast<ScriptingArrayPtr*>(list + args.listItemsOffset);
    slots.listCount = reinterpret_cast<int32_t*>(list + ListCountOffsetAfterItems(args.listItemsOffset));
    if (*slots.array == nullptr)
        return false;
    const int32_t count = *slots.listCount;
    if (count < 0 || static_cast<uintptr_t>(count) > GetManagedArrayLengthNoNullCheck(*slots.array))
        return false;
    slots.view = {*slots.array, count};
    return true;
}

// Stores a view an element command left into the slots found for it.
inline void StoreScriptArray(const ScriptArraySlots& slots, const ScriptArrayView& view)
{
    *slots.array = view.array;
    if (slots.listCount != nullptr)
        *slots.listCount = view.count;
}

// {1, the field's object, its class}; a null field gets a new default-constructed object, stored
// when store is set. Without object data {1, null, null}.
ScriptDataRef GetOrCreateFieldObject(ScriptingFieldPtr field, const ScriptDataRef& ref, bool store);
// The data of a nested class field: storage in place for a struct, the (created) object for a class.
ScriptDataRef GetNestedScriptData(const ScriptFieldCommandArgs& args, const ScriptCommandContext& context);

// A new array of the element class with count elements; {null, -1} when it cannot be made.
ScriptArrayView NewScriptArrayView(ScriptingClassPtr elementClass, uint32_t count);
// A new array of the element class, or the view's own when its count already matches.
inline ScriptArrayView ResizeScriptArrayView(const ScriptArrayView& view, ScriptingClassPtr elementClass, uint32_t count)
{
    if (view.array != nullptr && view.count == static_cast<int32_t>(count))
        return view;
    return NewScriptArrayView(elementClass, count);
}

struct ScriptArrayElementCursor
{
    ScriptArrayView view;
    uint8_t isValueType;
    int32_t elementSize;
    int32_t index;
    ScriptingClassPtr elementClass;
    ScriptDataRef element;
    ScriptFieldCommandRunner nested;
    ScriptFieldCommandRunner runner;
};

void InitScriptArrayElementCursor(ScriptArrayElementCursor& cursor, const ScriptArrayView& view, ScriptingClassPtr elementClass,
                                  const ScriptFieldCommandRunner& nested);
// Positions the cursor on element index (a null reference element gets a new object); false when
// the element has no data to run on.
bool NextScriptArrayElement(ScriptArrayElementCursor& cursor);

// Elements of a class that stores nothing cannot be bounded by the bytes left; a stored count of
// them above this limit can only come from damaged data, so it is held to a byte per element.
constexpr uint32_t kMostStoredElementsWithoutBytes = 65536;

// The fewest bytes an element of a class array stores: 0 when the class's commands store nothing
// (only callbacks and blocks of classes without fields), else 1.
inline uint32_t MinimumStoredElementSize(const ScriptFieldCommandRunner& nested)
{
    for (const ScriptFieldCommand* command = nested.next; command != nested.end; ++command)
    {
        const ScriptFieldCommandArgs& args = command->args;
        if (args.family != 0 || args.elementCommand != nullptr || args.fusedByteSize != 0)
            return 1;
    }
    return 0;
}

// Runs the element class's nested commands over the first count elements of the view, each as
// NextScriptArrayElement prepares it (an element that cannot be had is left out); keepGoing() is
// asked before each element.
template <class KeepGoing>
void RunNestedCommandsOverScriptArray(const ScriptArrayView& view, int32_t count, ScriptingClassPtr elementClass,
                                      const ScriptFieldCommandRunner& nested, void* transfer, KeepGoing keepGoing)
{
    ScriptArrayElementCursor cursor;
    InitScriptArrayElementCursor(cursor, view, elementClass, nested);
    for (; cursor.index < count && keepGoing(); ++cursor.index)
    {
        if (NextScriptArrayElement(cursor))
            RunNestedScriptFieldCommands(cursor.runner, transfer, cursor.element);
    }
}
