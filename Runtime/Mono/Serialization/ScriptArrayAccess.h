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

void InitScriptArrayFieldAccessor(ScriptArrayFieldAccessor& accessor, const ScriptDataRef& ref, ScriptingFieldPtr field);
// The same for the field of an array command, from what the command list found when it was built
// (field class, offset, element class, list item field) instead of asking the runtime again.
void InitScriptArrayFieldAccessor(ScriptArrayFieldAccessor& accessor, const ScriptDataRef& ref, const ScriptFieldCommandArgs& args);
ScriptArrayView GetScriptArray(const ScriptArrayFieldAccessor& accessor);
void SetScriptArray(const ScriptArrayFieldAccessor& accessor, const ScriptArrayView& view);

// {1, the field's object, its class}; a null field gets a new default-constructed object, stored
// when store is set. Without object data {1, null, null}.
ScriptDataRef GetOrCreateFieldObject(ScriptingFieldPtr field, const ScriptDataRef& ref, bool store);
// The data of a nested class field: storage in place for a struct, the (created) object for a class.
ScriptDataRef GetNestedScriptData(const ScriptFieldCommandArgs& args, const ScriptCommandContext& context);

// A new array of the element class, or the view's own when its count already matches.
ScriptArrayView ResizeScriptArrayView(const ScriptArrayView& view, ScriptingClassPtr elementClass, uint32_t count);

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
