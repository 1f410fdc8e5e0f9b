/*
 * Flattens a script class into one list of commands for a transfer kind. BuildScriptFieldCommands
 * adds a class's parents before its own fields and puts the callbacks around them; each field then
 * becomes a single command, or a block or array command followed directly by the commands of its
 * nested class, built by the same walk one level deeper. The head's commandCount tells the runner
 * how many of the following commands belong to it, so the order of the list must not change. Kinds
 * that visit only references drop the fields that cannot reach one.
 */
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"

#include <vector>

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Serialization/FormerScriptFieldNames.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"

namespace
{
ScriptFieldCommandArgs ArgsFromInfo(const ScriptFieldInfo& info)
{
    // Zeroed, because MinimumStoredElementSize takes a command with no family, element command or
    // fused size as one that stores nothing itself.
    ScriptFieldCommandArgs args{};
    args.field = info.field;
    args.name = info.name;
    args.formerNames = FormerScriptFieldNames(info.field, info.coreClasses->formerlySerializedAsAttribute);
    args.typeName = info.fieldClass != nullptr ? ScriptingClassGetName(info.fieldClass) : "";
    args.fieldClass = info.fieldClass;
    args.typeCode = info.typeCode;
    args.offset = ScriptingFieldGetOffset(info.field);
    args.metaFlags = info.metaFlags;
    // For a field that is no array these repeat the field's own class and type;
    // AddArrayFieldCommand replaces them.
    args.elementClass = info.fieldClass;
    args.elementTypeCode = info.typeCode;
    return args;
}

bool IsStructOrClass(int32_t typeCode)
{
    return typeCode == kScriptingTypeValueType || typeCode == kScriptingTypeClass;
}

bool IsEngineBaseClass(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    // Exact matches only: a script class derived from one of these is still walked, and the walk
    // up the parents ends at the base itself.
    return klass == core.monoBehaviour || klass == core.scriptableObject || klass == core.object;
}

// The commands of a nested class, with its own callback pair, one level deeper.
void BuildNestedCommands(const ScriptCommandSet& set, const ScriptCommandBuildContext& outer, ScriptingClassPtr nestedClass,
                         uint32_t depth, ScriptFieldCommandList& nested, const ScriptFieldCommandList& list)
{
    // The flag goes down here and comes back up in AppendWithNested, so the outer list and all
    // nested ones share one state.
    nested.depthLimitReported = list.depthLimitReported;
    ScriptCommandBuildContext context{nestedClass, nestedClass, outer.coreClasses, depth, outer.kind};
    // Not a parent step, so the nested class gets callbacks of its own.
    BuildScriptFieldCommands(set, context, nested, false);
}

// The head's commandCount must already equal the size of nested. A struct whose two fields get a
// command each has count 2 and adds three commands to the list.
void AppendWithNested(ScriptFieldCommandList& list, const ScriptFieldCommand& head, ScriptFieldCommandList& nested)
{
    list.commands.push_back(head);
    list.commands.append(nested.commands.begin(), nested.commands.end());
    if (nested.depthLimitReported)
        list.depthLimitReported = 1;
}

void AddArrayFieldCommand(const ScriptCommandSet& set, const ScriptCommandBuildContext& context, const ScriptFieldInfo& info,
                          ScriptFieldCommandList& list)
{
    // A copy that describes the element, from which the family is chosen; the command's arguments
    // still come from the field's own info.
    ScriptFieldInfo element = info;
    element.elementClass = GetScriptArrayFieldElementClass(info.field);
    if (element.elementClass == nullptr)
        return;
    element.elementTypeCode = ScriptingTypeGetTypeCode(ScriptingClassGetType(element.elementClass));
    // The array adds no level of its own: its element class ends up at the same depth as a nested
    // class field would.
    element.depth = info.depth + 1;

    ScriptFieldCommandArgs args = ArgsFromInfo(info);
    args.elementClass = element.elementClass;
    args.elementTypeCode = element.elementTypeCode;
    args.listItemsField = ScriptingClassGetListItemsField(info.fieldClass);
    // Kept in the command so that FindStoredScriptArray can reach the items without asking the
    // runtime. It stays 0 when there is no items field.
    if (args.listItemsField != nullptr)
        args.listItemsOffset = ScriptingFieldGetOffset(args.listItemsField);
    bool mayHoldReferences = false;
    const ScriptFieldFamily family = ChooseScriptFieldFamily(element, true, args.metaFlags, mayHoldReferences);
    if (family != kScriptFieldFamilyNone)
    {
        // The null test alone would not be enough: the remap set has functions for the fixed-size
        // families too, though they do nothing.
        if (set.elementCommands[family] == nullptr || (IsReferencesOnlyKind(set.kind) && !mayHoldReferences))
            return;
        args.elementCommand = set.elementCommands[family];
        list.commands.push_back({set.arrayCommand, args});
        return;
    }
    // What has no family can only be transferred as a nested serializable class; an array of
    // anything else gets no command.
    if (!IsStructOrClass(element.elementTypeCode) || IsEngineGUIStyleClass(element.elementClass, *info.coreClasses) ||
        !IsSerializableNestedClass(element.elementClass))
        return;
    ScriptFieldCommandList nested;
    BuildNestedCommands(set, context, element.elementClass, element.depth, nested, list);
    // Callbacks count here, so an element class with a callback but no references keeps its array
    // command. Other kinds keep the array even with no nested commands.
    if (IsReferencesOnlyKind(set.kind) && nested.commands.empty())
        return;
    args.elementCommand = set.classArrayElementCommand;
    args.elementTypeName = ScriptingClassGetName(element.elementClass);
    args.commandCount = static_cast<uint32_t>(nested.commands.size());
    AppendWithNested(list, {set.arrayCommand, args}, nested);
}
}  // namespace

const ScriptCommandSet* FindScriptCommandSet(ScriptTransferKind kind)
{
    const ScriptCommandSet* const sets[] = {&GetStreamReadScriptCommandSet(), &GetStreamWriteScriptCommandSet(),
                                           &GetSwappedStreamReadScriptCommandSet(), &GetTypeTreeScriptCommandSet(),
                                           &GetRemapScriptCommandSet(), &GetCheckedReadScriptCommandSet()};
    for (const ScriptCommandSet* set : sets)
    {
        if (set->kind == kind)
            return set;
    }
    return nullptr;
}

void BuildScriptFieldCommands(const ScriptCommandSet& set, const ScriptCommandBuildContext& context, ScriptFieldCommandList& list,
                              bool isParentStep)
{
    const CoreScriptingClasses& core = *context.coreClasses;
    // Added only for the class the walk began with. If parent steps added them too, an object
    // would be called once per level of its class.
    if (!isParentStep)
        AddSerializationCallbackCommand(set, core.iSerializationCallbackReceiverOnBeforeSerialize, core.iSerializationCallbackReceiver,
                                        context.currentClass, list, false, true);

    ScriptingClassPtr parent = ScriptingClassGetParent(context.currentClass);
    // For C derived from B derived from MonoBehaviour the list is: C's before callback, B's
    // fields, C's fields, C's after callback.
    if (parent != nullptr && !IsEngineBaseClass(parent, core))
    {
        ScriptCommandBuildContext parentContext = context;
        // Only the current class moves up; the rest of the context, depth included, stays that of
        // the class being built.
        parentContext.currentClass = parent;
        BuildScriptFieldCommands(set, parentContext, list, true);
    }

    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(context.currentClass, fields);
    for (ScriptingFieldPtr field : fields)
    {
        ScriptFieldInfo info;
        if (FillScriptFieldInfo(info, field, context, list))
            AddScriptFieldCommand(set, context, info, list);
    }

    if (!isParentStep)
        AddSerializationCallbackCommand(set, core.iSerializationCallbackReceiverOnAfterDeserialize, core.iSerializationCallbackReceiver,
                                        context.currentClass, list, true, false);
}

void AddScriptFieldCommand(const ScriptCommandSet& set, const ScriptCommandBuildContext& context, const ScriptFieldInfo& info,
                           ScriptFieldCommandList& list)
{
    // Tested first, because the family of an array or list is chosen from its element and not from
    // the field's own class.
    if (IsScriptArrayOrList(info.fieldClass))
    {
        AddArrayFieldCommand(set, context, info, list);
        return;
    }
    ScriptFieldCommandArgs args = ArgsFromInfo(info);
    bool mayHoldReferences = false;
    const ScriptFieldFamily family = ChooseScriptFieldFamily(info, false, args.metaFlags, mayHoldReferences);
    if (family != kScriptFieldFamilyNone)
    {
        ScriptFieldCommandFunction function = set.fieldCommands[family];
        // Marks the command as one that stores bytes; array commands are recognised by their
        // element command instead.
        args.family = family;
        if (function != nullptr && !(IsReferencesOnlyKind(set.kind) && !mayHoldReferences))
            list.commands.push_back({function, args});
        // Also reached when no command was added: a field that has a family is never walked as a
        // nested class.
        return;
    }
    if (!IsStructOrClass(info.typeCode) || IsEngineGUIStyleClass(info.fieldClass, *info.coreClasses) ||
        !IsSerializableNestedClass(info.fieldClass))
        return;
    ScriptFieldCommandList nested;
    BuildNestedCommands(set, context, info.fieldClass, info.depth + 1, nested, list);
    if (IsReferencesOnlyKind(set.kind) && nested.commands.empty())
        return;
    // A block has no family of its own, so whether it stores anything is judged from the nested
    // commands after it.
    args.commandCount = static_cast<uint32_t>(nested.commands.size());
    AppendWithNested(list, {set.blockCommand, args}, nested);
}

void AddSerializationCallbackCommand(const ScriptCommandSet& set, ScriptingMethodHandle method, ScriptingClassPtr interfaceClass,
                                     ScriptingClassPtr klass, ScriptFieldCommandList& list, bool isAfterDeserialize,
                                     bool isBeforeSerialize)
{
    // A class without the callback interface gets no command, so its objects cost nothing when the
    // list runs.
    if (set.callbackCommand == nullptr || method.IsEmpty() || interfaceClass == nullptr || !ScriptingClassIsSubclassOf(klass, interfaceClass))
        return;
    // The override is the one an object of the class answers; no constructor needs to run for that.
    ScriptingObjectPtr probe = ScriptingObjectNew(klass);
    if (probe == nullptr)
        return;
    // Looked up on an instance of the class itself, so the stored method is the one that class
    // ends up with, inherited or overridden.
    ScriptingMethodHandle implementation = ScriptingObjectGetVirtualMethod(probe, method);
    if (implementation.IsEmpty())
        return;
    ScriptFieldCommandArgs args{};
    args.callbackMethod = implementation;
    // The flags tell the two callbacks apart at run time: the remap visitor runs the before
    // callback each time, the after callback only when it writes references back.
    args.isAfterDeserialize = isAfterDeserialize ? 1 : 0;
    args.isBeforeSerialize = isBeforeSerialize ? 1 : 0;
    list.commands.push_back({set.callbackCommand, args});
}
