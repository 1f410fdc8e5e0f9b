/*
 * Reaches the arrays, lists and nested objects of a managed object for the transfer commands. An
 * accessor is filled by either InitScriptArrayFieldAccessor, read with GetScriptArray and, once
 * the elements are done, written back with SetScriptArray. A list created for a null field is held
 * only by the accessor until that last call puts it into its owner. Elements of class arrays go
 * through a cursor instead: it is set up once, then NextScriptArrayElement prepares the element at
 * the index, which the calling loop advances.
 */
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"

namespace
{
template <class T>
T& FieldSlot(const ScriptDataRef& ref, int32_t offset)
{
    // A reference into the managed object itself, so assigning to it changes the field. The ref
    // must have data; the callers here test that first.
    return *static_cast<T*>(ScriptFieldAddress(ref, offset));
}

ScriptingClassPtr ArrayElementClassOfType(ScriptingTypePtr type)
{
    ScriptingClassPtr arrayClass = ScriptingClassFromType(type);
    return arrayClass != nullptr ? xelcor_api_class_get_element_class(arrayClass) : nullptr;
}

ScriptingObjectPtr NewConstructedObject(ScriptingClassPtr klass)
{
    ScriptingObjectPtr object = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    ScriptingRunDefaultConstructor(object);
    return object;
}

// The object a class-typed field at offset holds; a null field gets a new default-constructed
// object of the class, written into the field when store is set.
ScriptDataRef GetOrCreateObjectAt(ScriptingClassPtr klass, int32_t offset, const ScriptDataRef& ref, bool store)
{
    if (ref.data == nullptr)
        return {1, nullptr, nullptr};
    ScriptingObjectPtr& slot = FieldSlot<ScriptingObjectPtr>(ref, offset);
    ScriptingObjectPtr object = slot;
    if (object == nullptr)
    {
        object = NewConstructedObject(klass);
        // Without store the new object is reachable only through the returned ref, and the caller
        // has to put it into the field later.
        if (store)
            slot = object;
    }
    return {1, object, klass};
}

int32_t ListCountOffset(ScriptingFieldPtr itemsField)
{
    // With the items at offset 16 the count is read at 24.
    return ListCountOffsetAfterItems(ScriptingFieldGetOffset(itemsField));
}
}  // namespace

ScriptingClassPtr GetScriptArrayFieldElementClass(ScriptingFieldPtr field)
{
    ScriptingTypePtr type = ScriptingFieldGetType(field);
    if (ScriptingTypeGetTypeCode(type) == kScriptingTypeSZArray)
        return ArrayElementClassOfType(type);
    ScriptingFieldPtr items = ScriptingClassGetListItemsField(ScriptingClassFromType(type));
    return items != nullptr ? ArrayElementClassOfType(ScriptingFieldGetType(items)) : nullptr;
}

void InitScriptArrayFieldAccessor(ScriptArrayFieldAccessor& accessor, const ScriptDataRef& ref, ScriptingFieldPtr field)
{
    // Clears what an earlier use left. For a plain array listField and owner then stay null, and
    // SetScriptArray writes only the array.
    accessor = ScriptArrayFieldAccessor{};
    ScriptingTypePtr type = ScriptingFieldGetType(field);
    if (ScriptingTypeGetTypeCode(type) == kScriptingTypeSZArray)
    {
        accessor.arrayField = field;
        accessor.holder = ref;
        accessor.isPlainArray = 1;
    }
    else
    {
        accessor.arrayField = ScriptingClassGetListItemsField(ScriptingClassFromType(type));
        // Not stored yet: a null list field stays null unless SetScriptArray is called.
        accessor.holder = GetOrCreateFieldObject(field, ref, false);
        accessor.listField = field;
        accessor.owner = ref;
    }
    // The array field found above gives the element class without looking the list up again.
    if (accessor.arrayField != nullptr)
        accessor.elementClass = ArrayElementClassOfType(ScriptingFieldGetType(accessor.arrayField));
}

void InitScriptArrayFieldAccessor(ScriptArrayFieldAccessor& accessor, const ScriptDataRef& ref, const ScriptFieldCommandArgs& args)
{
    accessor = ScriptArrayFieldAccessor{};
    accessor.elementClass = args.elementClass;
    if (args.typeCode == kScriptingTypeSZArray)
    {
        accessor.arrayField = args.field;
        accessor.holder = ref;
        accessor.isPlainArray = 1;
        return;
    }
    // AddArrayFieldCommand looked this field up when it built the command.
    accessor.arrayField = args.listItemsField;
    accessor.holder = GetOrCreateObjectAt(args.fieldClass, args.offset, ref, false);
    accessor.listField = args.field;
    accessor.owner = ref;
}

ScriptArrayView GetScriptArray(const ScriptArrayFieldAccessor& accessor)
{
    // A count of -1 means there is no array, which callers tell apart from an empty one with count
    // 0.
    if (accessor.holder.data == nullptr || accessor.arrayField == nullptr)
        return {nullptr, -1};
    ScriptingArrayPtr array = FieldSlot<ScriptingArrayPtr>(accessor.holder, ScriptingFieldGetOffset(accessor.arrayField));
    if (array == nullptr)
        return {nullptr, -1};
    // Must come before the count is read: next to a plain array field lies some other field of the
    // script, not a count.
    if (accessor.isPlainArray)
        return {array, static_cast<int32_t>(GetManagedArrayLengthNoNullCheck(array))};
    int32_t count = FieldSlot<int32_t>(accessor.holder, ListCountOffset(accessor.arrayField));
    // A list whose count disagrees with its items is treated by what the items can hold.
    const int32_t capacity = static_cast<int32_t>(GetManagedArrayLengthNoNullCheck(array));
    // With 8 slots in the items, a count of 10 or of -1 both become 8, so no caller indexes past
    // the array.
    if (count < 0 || count > capacity)
        count = capacity;
    return {array, count};
}

void SetScriptArray(const ScriptArrayFieldAccessor& accessor, const ScriptArrayView& view)
{
    if (accessor.holder.data == nullptr || accessor.arrayField == nullptr)
        return;
    FieldSlot<ScriptingArrayPtr>(accessor.holder, ScriptingFieldGetOffset(accessor.arrayField)) = view.array;
    if (accessor.isPlainArray)
        return;
    // The count has to follow the array: a list of 3 given an array of 5 would otherwise still
    // report 3 elements.
    FieldSlot<int32_t>(accessor.holder, ListCountOffset(accessor.arrayField)) = view.count;
    // This makes a list created for a null field part of the script; a list that was already there
    // is just written back to its own field.
    if (accessor.owner.data != nullptr)
        FieldSlot<ScriptingObjectPtr>(accessor.owner, ScriptingFieldGetOffset(accessor.listField)) =
            static_cast<ScriptingObjectPtr>(accessor.holder.data);
}

ScriptDataRef GetOrCreateFieldObject(ScriptingFieldPtr field, const ScriptDataRef& ref, bool store)
{
    if (ref.data == nullptr)
        return {1, nullptr, nullptr};
    return GetOrCreateObjectAt(ScriptingClassFromType(ScriptingFieldGetType(field)), ScriptingFieldGetOffset(field), ref, store);
}

ScriptDataRef GetNestedScriptData(const ScriptFieldCommandArgs& args, const ScriptCommandContext& context)
{
    const bool isValueType = args.typeCode == kScriptingTypeValueType;
    if (context.ref.data != nullptr)
    {
        // A struct lives inside its owner, so nested commands write straight into the owner's
        // storage.
        if (isValueType)
            return {0, ScriptFieldAddress(context.ref, args.offset), args.fieldClass};
        // Stored at once, unlike a list: no later step writes a nested object back to its field.
        return GetOrCreateFieldObject(args.field, context.ref, true);
    }
    if (isValueType)
        return {1, nullptr, args.fieldClass};
    // With no owner there is no field to store into. The object only gives the nested commands
    // something to run on, and its default constructor is not run here.
    return {1, ScriptingObjectNew(args.fieldClass), args.fieldClass};
}

ScriptArrayView NewScriptArrayView(ScriptingClassPtr elementClass, uint32_t count)
{
    ScriptingArrayPtr array = ScriptingArrayNew(elementClass, ScriptingClassGetArrayElementSize(elementClass), count);
    return {array, array != nullptr ? static_cast<int32_t>(count) : -1};
}

void InitScriptArrayElementCursor(ScriptArrayElementCursor& cursor, const ScriptArrayView& view, ScriptingClassPtr elementClass,
                                  const ScriptFieldCommandRunner& nested)
{
    cursor.view = view;
    cursor.isValueType = ScriptingClassIsValueType(elementClass) ? 1 : 0;
    cursor.elementSize = ScriptingClassGetArrayElementSize(elementClass);
    cursor.index = 0;
    cursor.elementClass = elementClass;
    cursor.element = {1, nullptr, elementClass};
    // The untouched start of the nested commands; runner is the copy used for a run.
    cursor.nested = nested;
    cursor.runner = nested;
}

bool NextScriptArrayElement(ScriptArrayElementCursor& cursor)
{
    // Every element starts again at the first nested command, wherever the last run left the
    // runner.
    cursor.runner = cursor.nested;
    if (cursor.view.array == nullptr)
        return false;
    // The index is not checked here; the loop must keep it within the array.
    void* address = ScriptingArrayElementAddress(cursor.view.array, cursor.index, cursor.elementSize);
    if (cursor.isValueType)
    {
        cursor.element = {0, address, cursor.elementClass};
        return true;
    }
    ScriptingObjectPtr element = *static_cast<ScriptingObjectPtr*>(address);
    if (element == nullptr)
    {
        element = NewConstructedObject(cursor.elementClass);
        // Put into the array before the nested commands run, so what they write belongs to an
        // object the array holds.
        ScriptingArraySetReference(cursor.view.array, cursor.index, element);
    }
    cursor.element = {1, element, cursor.elementClass};
    // False only skips this element; RunNestedCommandsOverScriptArray goes on with the next.
    return element != nullptr;
}
