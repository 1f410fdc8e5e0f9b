/*
 * Sets script fields of a live scripting object from lines of text content, each naming a field
 * path and the words of its value. A path such as "slots[2].count" is walked from the root object,
 * one name or index at a time, to a place that holds the address and class of the memory to write.
 * The value step then picks a list, event or single-value writer by the place's class. Walking a
 * path is not read-only: it makes missing records and lengthens lists on the way, and these stay
 * when a later step fails.
 */
#include "Tools/DataBuilder/Content/ContentScriptFields.h"

#include <cstdio>
#include <cstring>

#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/RectOffset.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptFieldInfo.h"
#include "Tools/DataBuilder/Content/ContentFieldValues.h"
#include "Tools/DataBuilder/Content/ContentListeners.h"
#include "Tools/DataBuilder/Content/ContentValues.h"

namespace
{
// The number written to m_CallState of each listener call that SetListener stores.
constexpr int32_t kListenerCallStateOn = 2;

// Compares for identity, not descent: a script class derived from one of these is not itself a
// base class and still has its fields collected.
bool IsEngineBaseClass(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    return klass == core.monoBehaviour || klass == core.scriptableObject || klass == core.object;
}

// Puts a lone class to the chooser the engine uses for fields, by filling just the parts of the
// field info known here. The flags it also returns are dropped; the family alone matters. A null
// sourceField asks about the class by itself.
ScriptFieldFamily FamilyOf(ScriptingClassPtr klass, int32_t typeCode, ScriptingFieldPtr sourceField)
{
    ScriptFieldInfo info{};
    info.field = sourceField;
    info.fieldClass = klass;
    info.typeCode = typeCode;
    info.coreClasses = &GetCoreScriptingClasses();
    uint32_t metaFlags = 0;
    bool mayHoldReferences = false;
    return ChooseScriptFieldFamily(info, false, metaFlags, mayHoldReferences);
}

// A record stores its own fields: a serializable class or struct that is no family of its own
// (the engine's vectors and colours are serializable structs stored as one value).
bool IsRecordClass(ScriptingClassPtr klass, int32_t typeCode)
{
    return (typeCode == kScriptingTypeValueType || typeCode == kScriptingTypeClass) && IsSerializableNestedClass(klass) &&
           FamilyOf(klass, typeCode, nullptr) == kScriptFieldFamilyNone;
}

int32_t TypeCodeOfClass(ScriptingClassPtr klass)
{
    return ScriptingTypeGetTypeCode(ScriptingClassGetType(klass));
}

// A value the engine stores for a field or a list element of that class.
bool IsStoredShape(ScriptingClassPtr klass, int32_t typeCode, ScriptingFieldPtr sourceField)
{
    // The second test is needed because a record has no family: the first test alone would drop
    // nested records, and no path could lead into them.
    return FamilyOf(klass, typeCode, sourceField) != kScriptFieldFamilyNone || IsRecordClass(klass, typeCode);
}

// A list counts as stored when its element class does. The list's own field goes along as the
// source field, since an element has none.
bool IsStoredField(const ScriptFieldInfo& info)
{
    if (!IsScriptArrayOrList(info.fieldClass))
        return IsStoredShape(info.fieldClass, info.typeCode, info.field);
    ScriptingClassPtr element = GetScriptArrayFieldElementClass(info.field);
    return element != nullptr && IsStoredShape(element, TypeCodeOfClass(element), info.field);
}

// The stored fields of the class in the engine's order: its bases' first (up to the engine's own
// base classes), then its own in declaration order.
void CollectStoredFields(ScriptingClassPtr scriptClass, ScriptingClassPtr current, uint32_t depth, std::vector<ScriptFieldInfo>& fields)
{
    // current climbs the class chain while scriptClass stays the class first asked about. For C
    // deriving from B deriving from MonoBehaviour, the call for C first runs the call for B, which
    // stops at MonoBehaviour, so B's fields come before C's.
    const CoreScriptingClasses& core = GetCoreScriptingClasses();
    ScriptingClassPtr parent = ScriptingClassGetParent(current);
    if (parent != nullptr && !IsEngineBaseClass(parent, core))
        CollectStoredFields(scriptClass, parent, depth, fields);
    std::vector<ScriptingFieldPtr> declared;
    ScriptingClassGetFields(current, declared);
    const ScriptCommandBuildContext context{current, scriptClass, &core, depth, kScriptTransferStreamWrite};
    // The field reader wants a command list to write to; here just the field info is used, so the
    // list is thrown away.
    ScriptFieldCommandList unused;
    for (ScriptingFieldPtr field : declared)
    {
        ScriptFieldInfo info;
        if (FillScriptFieldInfo(info, field, context, unused) && IsStoredField(info))
            fields.push_back(info);
    }
}

// The first match wins. As base fields are collected first, a base class's field is found ahead of
// one with the same name in a derived class. On failure found is left as it was.
bool FindStoredField(ScriptingClassPtr klass, const std::string& name, uint32_t depth, ScriptFieldInfo& found)
{
    std::vector<ScriptFieldInfo> fields;
    CollectStoredFields(klass, klass, depth, fields);
    for (const ScriptFieldInfo& info : fields)
    {
        if (name == info.name)
        {
            found = info;
            return true;
        }
    }
    return false;
}

ScriptingClassPtr EventBaseClass()
{
    return FindScriptingClass("OrvexEngine.dll", "OrvexEngine.Events", "SerializedEventBase");
}

// The constructor runs as a step of its own after the object is made, so that the new object
// starts with the defaults its class sets.
ScriptingObjectPtr NewConstructedObject(ScriptingClassPtr klass)
{
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    ScriptingRunDefaultConstructor(object);
    return object;
}

// Puts single spaces between words: {"Open", "the", "door"} gives "Open the door". No words give
// an empty string. A space is added only once the text has content, so an empty first word leaves
// no leading space.
std::string JoinedValueWords(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The wrapper's native record, made by the wrapper's constructor when the slot was empty.
template <class Record>
Record* WrappedRecord(ScriptingObjectPtr& slot, ScriptingClassPtr klass)
{
    // slot is a reference to the field itself, so the new wrapper is stored in its owner at once
    // and the record returned belongs to the wrapper the field now holds.
    if (slot == nullptr)
        slot = NewConstructedObject(klass);
    return slot != nullptr ? NativeRecordSlot<Record>(slot) : nullptr;
}
}  // namespace

// One spot a path has reached: where its bytes are and how to read them. The address points into
// the owning object or array, so writing through it changes the field directly. Replacing a list's
// array leaves places taken from the old array pointing at storage the field no longer uses.
struct ContentScriptFields::Place
{
    std::string name;
    void* address = nullptr;
    ScriptingClassPtr klass = nullptr;
    int32_t typeCode = 0;
    // The depth the engine gives the fields of this place's record.
    uint32_t nestedDepth = 0;
    // The field itself (a list element's is its list's field), and where it lives.
    ScriptingFieldPtr field = nullptr;
    // Filled by FieldPlace and left empty for list elements. Reading or replacing a list's array
    // goes through the owner and the field, so only places that are fields can serve as lists.
    ScriptDataRef owner{};
    bool isList = false;
    ScriptingClassPtr elementClass = nullptr;
};

bool ContentScriptFields::Fail(int line, const std::string& cause)
{
    return m_Values.Fail(line, cause);
}

// Looks among the top-level fields only and compares the whole name, so a path with a dot or an
// index is not found. A null class stores nothing.
bool ContentScriptFields::StoresField(ScriptingClassPtr klass, const std::string& name)
{
    ScriptFieldInfo unused;
    return klass != nullptr && FindStoredField(klass, name, 0, unused);
}

// Takes the first value of the line as the path and the rest as the value. The path is cut after
// its first colon: "Door:speed" becomes "speed". With no colon, find returns npos, adding 1 wraps
// to 0, and the whole path is kept.
bool ContentScriptFields::Apply(ScriptingObjectPtr instance, ScriptingClassPtr klass, const ContentProperty& line)
{
    std::string path;
    if (!m_Values.Word(line, path))
        return false;
    // The script a placing block's "<Class>:" named has been chosen already.
    path = path.substr(path.find(':') + 1);
    // May be empty, which is a value too: it empties a list and makes a string empty.
    const std::vector<std::string> words(line.values.begin() + 1, line.values.end());
    Place place;
    // The leading 1 marks data held by a scripting object; RecordData uses 0 for a struct that
    // lies inside its owner's memory.
    return Navigate(ScriptDataRef{1, instance, klass}, path, line.line, place) && SetValue(place, words, line.line);
}

// On success the place is rebuilt from nothing, so no element class or name lingers from the
// previous step; the caller sets the name afterwards. When the field is not found the place is
// unchanged.
bool ContentScriptFields::FieldPlace(const ScriptDataRef& data, const std::string& name, uint32_t depth, int line, Place& place)
{
    ScriptFieldInfo info;
    if (!FindStoredField(data.scriptClass, name, depth, info))
        return Fail(line, "class '" + std::string(ScriptingClassGetName(data.scriptClass)) + "' stores no field '" + name + "'");
    place = Place{};
    place.address = ScriptFieldAddress(data, ScriptingFieldGetOffset(info.field));
    place.klass = info.fieldClass;
    place.typeCode = info.typeCode;
    // Fields of the root are looked up at depth 0, those of a record in the root at depth 1, and
    // so on. The depth is handed to the engine's field reader, so it must count levels as the
    // engine does.
    place.nestedDepth = depth + 1;
    place.field = info.field;
    place.owner = data;
    place.isList = IsScriptArrayOrList(info.fieldClass);
    if (place.isList)
        place.elementClass = GetScriptArrayFieldElementClass(info.field);
    return true;
}

// Gives the place of one entry, lengthening the list when the index lies past its end. The index
// bound keeps the narrower casts below in range.
bool ContentScriptFields::ElementPlace(Place& list, int64_t index, int line, Place& element)
{
    if (index < 0 || index >= int64_t(kMaxContentListEntries))
        return Fail(line, "'" + list.name + "' holds at most " + std::to_string(kMaxContentListEntries) + " entries");
    ScriptArrayFieldAccessor accessor;
    InitScriptArrayFieldAccessor(accessor, list.owner, list.field);
    ScriptArrayView view = GetScriptArray(accessor);
    const int32_t count = view.count > 0 ? view.count : 0;
    const int32_t elementSize = ScriptingClassGetArrayElementSize(list.elementClass);
    // With 2 entries and index 4, an array of 5 is made, the 2 old entries are copied, and entries
    // 2 to 4 stay as the new array made them. A list that is long enough keeps its array.
    if (index >= count)
    {
        ScriptArrayView grown = NewScriptArrayView(list.elementClass, uint32_t(index + 1));
        if (grown.array == nullptr)
            return Fail(line, "the list '" + list.name + "' cannot be made");
        if (count > 0)
            std::memcpy(ScriptingArrayElementAddress(grown.array, 0, elementSize), ScriptingArrayElementAddress(view.array, 0, elementSize),
                        size_t(count) * size_t(elementSize));
        // The new array is put in the field before the element's address is taken, so that the
        // address lies in the array the field now holds.
        SetScriptArray(accessor, grown);
        view = grown;
    }
    element = Place{};
    element.name = list.name + "[" + std::to_string(index) + "]";
    element.address = ScriptingArrayElementAddress(view.array, int32_t(index), elementSize);
    element.klass = list.elementClass;
    element.typeCode = TypeCodeOfClass(list.elementClass);
    // A list adds no level: an element's fields have the same depth as those of a record held
    // directly by the field.
    element.nestedDepth = list.nestedDepth;
    element.field = list.field;
    return true;
}

// Turns a record's place into data whose fields can be looked up. A struct is used where it lies,
// so writes reach its owner without copying back. A class instance sits behind a reference, and an
// empty one is filled with a new object first.
ScriptDataRef ContentScriptFields::RecordData(const Place& place)
{
    if (place.typeCode == kScriptingTypeValueType)
        return ScriptDataRef{0, place.address, place.klass};
    ScriptingObjectPtr& slot = *static_cast<ScriptingObjectPtr*>(place.address);
    if (slot == nullptr)
        slot = NewConstructedObject(place.klass);
    return ScriptDataRef{1, slot, place.klass};
}

// For "slots[2].count" the first name gives the list slots, "[2]" replaces the place with its
// third entry, and ".count" looks up count in that entry's record. The place ends up named with
// the full path, which later messages quote.
bool ContentScriptFields::Navigate(const ScriptDataRef& root, const std::string& path, int line, Place& place)
{
    size_t at = 0;
    // Advances the shared position to the next '.' or '[' or the end. The result is empty when one
    // of these stands at the position already.
    auto readName = [&path, &at]() {
        const size_t start = at;
        while (at < path.size() && path[at] != '.' && path[at] != '[')
            ++at;
        return path.substr(start, at - start);
    };
    std::string name = readName();
    // Only the empty name is reported here; FieldPlace has reported its own failure, and a second
    // message would be for the same cause.
    if (name.empty() || !FieldPlace(root, name, 0, line, place))
        return name.empty() ? Fail(line, "'" + path + "' names no field") : false;
    place.name = name;
    while (at < path.size())
    {
        if (path[at] == '[')
        {
            const size_t close = path.find(']', at);
            const std::string digits = close == std::string::npos ? "" : path.substr(at + 1, close - at - 1);
            // At most six digits means at most 999999, so std::stoll cannot overflow. Digits alone
            // are accepted, which also refuses "[-1]" and "[]".
            if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
                return Fail(line, "'" + path + "' has no index [<n>] there");
            if (!place.isList)
                return Fail(line, "'" + place.name + "' is no list");
            Place element;
            if (!ElementPlace(place, std::stoll(digits), line, element))
                return false;
            place = element;
            at = close + 1;
            continue;
        }
        ++at;
        name = readName();
        if (name.empty())
            return Fail(line, "'" + path + "' names no field after '" + place.name + "'");
        // A list has to be indexed before a name can follow. Values stored whole, such as the
        // engine's vectors, are no records, so their parts cannot be reached by a path.
        if (place.isList || !IsRecordClass(place.klass, place.typeCode))
            return Fail(line, "'" + place.name + "' is no record with fields");
        // Copied out first because FieldPlace resets the place, name included.
        const std::string outer = place.name;
        const uint32_t depth = place.nestedDepth;
        if (!FieldPlace(RecordData(place), name, depth, line, place))
            return false;
        place.name = outer + "." + name;
    }
    return true;
}

// The order matters: lists are told apart before their class is examined, and events before
// records, since an event class that also counts as a record would be refused by the record test.
bool ContentScriptFields::SetValue(Place& place, const std::vector<std::string>& words, int line)
{
    if (place.isList)
        return SetList(place, words, line);
    ScriptingClassPtr eventBase = EventBaseClass();
    if (eventBase != nullptr && place.typeCode == kScriptingTypeClass && ScriptingClassIsSubclassOf(place.klass, eventBase))
        return SetListeners(place, words, line);
    if (IsRecordClass(place.klass, place.typeCode))
        return Fail(line, "'" + place.name + "' is a record: its fields are set as " + place.name + ".<field>");
    return SetSingleValue(place, words, line);
}

// Writes one value that is neither a list nor a record. The place is const, yet the memory at its
// address is what changes.
bool ContentScriptFields::SetSingleValue(const Place& place, const std::vector<std::string>& words, int line)
{
    const ScriptFieldFamily family = FamilyOf(place.klass, place.typeCode, place.field);
    const std::string what = "'" + place.name + "' (" + ScriptingClassGetName(place.klass) + ") ";
    std::string cause;
    switch (family)
    {
        case kScriptFieldFamilyNone: return Fail(line, what + "is not stored");
        // The words become one string, so a text with spaces needs no single word to hold it.
        case kScriptFieldFamilyString:
            *static_cast<ScriptingStringPtr*>(place.address) = ScriptingStringNew(JoinedValueWords(words));
            return true;
        case kScriptFieldFamilyObjectReference:
        {
            if (words.size() != 1)
                return Fail(line, what + "takes one reference");
            ScriptingObjectPtr target = nullptr;
            // "none" skips the lookup and clears the reference. For other words a null result
            // means failure, and the field keeps what it held.
            if (words[0] != "none" && (target = m_References.ResolveFieldReference(words[0], place.klass, line)) == nullptr)
                return false;
            *static_cast<ScriptingObjectPtr*>(place.address) = target;
            return true;
        }
        case kScriptFieldFamilyAnimationCurve:
        {
            // The curve is parsed straight into the wrapper's native record, so nothing has to be
            // stored back. The null test comes first to keep the parser from being given a missing
            // record; gradients and offsets follow the same pattern.
            AnimationCurve* curve = WrappedRecord<AnimationCurve>(*static_cast<ScriptingObjectPtr*>(place.address), place.klass);
            return curve != nullptr && ParseCurveFieldValue(words, *curve, cause) ? true : Fail(line, what + cause);
        }
        case kScriptFieldFamilyGradient:
        {
            Gradient* gradient = WrappedRecord<Gradient>(*static_cast<ScriptingObjectPtr*>(place.address), place.klass);
            return gradient != nullptr && ParseGradientFieldValue(words, *gradient, cause) ? true : Fail(line, what + cause);
        }
        case kScriptFieldFamilyRectOffset:
        {
            RectOffset* offset = WrappedRecord<RectOffset>(*static_cast<ScriptingObjectPtr*>(place.address), place.klass);
            return offset != nullptr && ParseRectOffsetFieldValue(words, *offset, cause) ? true : Fail(line, what + cause);
        }
        case kScriptFieldFamilyGUIStyle: return Fail(line, what + "is a GUI style, which content does not set");
        default: break;
    }
    // The remaining families have a fixed layout. Parsing into a buffer first leaves the field
    // untouched when the words are wrong. The buffer must be at least as large as the layout of
    // any family that gets here.
    uint8_t bytes[64] = {};
    const ContentLayerLookup layers = [this](const std::string& name) { return m_References.FindLayerNumber(name); };
    if (!ParseFixedFieldValue(family, place.klass, words, layers, bytes, cause))
        return Fail(line, what + cause);
    std::memcpy(place.address, bytes, GetScriptFieldFamilyLayoutSize(family));
    return true;
}

// Replaces the whole list, one entry per word. The new array is in the field before its entries
// are set, so a bad third word leaves the first two set and the others as the array made them.
bool ContentScriptFields::SetList(Place& place, const std::vector<std::string>& words, int line)
{
    if (place.elementClass == nullptr)
        return Fail(line, "'" + place.name + "' is not stored");
    const int32_t elementTypeCode = TypeCodeOfClass(place.elementClass);
    const ScriptFieldFamily family = FamilyOf(place.elementClass, elementTypeCode, place.field);
    // No value empties any list.
    if (!words.empty() && family == kScriptFieldFamilyNone)
        return Fail(line, "the records of '" + place.name + "' are set field by field, as " + place.name + "[<i>].<field>");
    // Each word becomes a whole entry here, while a curve or gradient is parsed from a sequence of
    // words. An indexed line hands all its words to one entry.
    if (!words.empty() && (family == kScriptFieldFamilyAnimationCurve || family == kScriptFieldFamilyGradient))
        return Fail(line, "the entries of '" + place.name + "' are set one per " + place.name + "[<i>] line");
    std::vector<std::string> entries = words;
    // Applies only when this is the sole word. A word shorter than five characters simply compares
    // unequal, and "file=names.txt" passes "names.txt" to the reader.
    if (words.size() == 1 && words[0].compare(0, 5, "file=") == 0)
    {
        if (family != kScriptFieldFamilyString)
            return Fail(line, "only a string list takes its entries from a file");
        if (!m_References.ReadFieldTextLines(words[0].substr(5), line, entries))
            return false;
    }
    // Checked after a file has been read, as its line count is not known before.
    if (entries.size() > kMaxContentListEntries)
        return Fail(line, "'" + place.name + "' holds at most " + std::to_string(kMaxContentListEntries) + " entries");
    ScriptArrayFieldAccessor accessor;
    InitScriptArrayFieldAccessor(accessor, place.owner, place.field);
    const ScriptArrayView view = NewScriptArrayView(place.elementClass, uint32_t(entries.size()));
    if (view.array == nullptr)
        return Fail(line, "the list '" + place.name + "' cannot be made");
    SetScriptArray(accessor, view);
    const int32_t elementSize = ScriptingClassGetArrayElementSize(place.elementClass);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        Place element;
        element.name = place.name + "[" + std::to_string(i) + "]";
        element.address = ScriptingArrayElementAddress(view.array, int32_t(i), elementSize);
        element.klass = place.elementClass;
        element.typeCode = elementTypeCode;
        element.field = place.field;
        // An entry goes in as a single word, so a line read from a file keeps its inner spaces.
        if (!SetSingleValue(element, {entries[i]}, line))
            return false;
    }
    return true;
}

// Sets a field below any data, with paths counted from that data at depth 0. SetListener uses it
// to fill the parts of a call by name.
bool ContentScriptFields::SetPath(const ScriptDataRef& data, const std::string& path, const std::vector<std::string>& words, int line)
{
    Place place;
    return Navigate(data, path, line, place) && SetValue(place, words, line);
}

// Sets an event's listeners, one per word, in order. With no words the event ends up with no
// stored listeners. A word that fails stops the loop, and the listeners before it stay.
bool ContentScriptFields::SetListeners(const Place& place, const std::vector<std::string>& words, int line)
{
    const ScriptDataRef event = RecordData(place);
    if (event.data == nullptr)
        return Fail(line, "the event '" + place.name + "' cannot be made");
    // The content's listeners replace any the event's constructor stored.
    Place calls;
    // Without emptying the list first, an event that held three calls and is given one would keep
    // the other two, because indexed access only lengthens a list.
    if (!Navigate(event, "m_PersistentCalls.m_Calls", line, calls) || !SetList(calls, {}, line))
        return false;
    for (size_t i = 0; i < words.size(); ++i)
    {
        ContentListener listener;
        std::string cause;
        if (!ParseContentListener(words[i], listener, cause))
            return Fail(line, cause);
        if (!SetListener(event, i, listener, line))
            return false;
    }
    return true;
}

// Fills the call at the index, which the first path adds to the list since the calls were emptied
// beforehand. The target and method are both found before the target is stored.
bool ContentScriptFields::SetListener(const ScriptDataRef& event, size_t index, const ContentListener& listener, int line)
{
    const std::string call = "m_PersistentCalls.m_Calls[" + std::to_string(index) + "].";
    Place target;
    if (!Navigate(event, call + "m_Target", line, target))
        return false;
    // An object path "Door" with the class "Opener" is resolved as "@Door:Opener", against the
    // class declared for m_Target.
    ScriptingObjectPtr wrapper =
        m_References.ResolveFieldReference("@" + listener.objectPath + ":" + listener.scriptClass, target.klass, line);
    if (wrapper == nullptr)
        return false;
    std::string cause;
    // The method is looked up on the class of the object found, not on the declared class of
    // m_Target, which may be more general.
    if (!FindContentListenerMethod(ScriptingObjectGetClass(wrapper), listener, cause))
        return Fail(line, cause);
    *static_cast<ScriptingObjectPtr*>(target.address) = wrapper;
    // Numbers are passed as text so that they go through the same parsing and checks as written
    // content. The chain stops at the first part that fails.
    if (!SetPath(event, call + "m_MethodName", {listener.method}, line) ||
        !SetPath(event, call + "m_Mode", {std::to_string(listener.mode)}, line) ||
        !SetPath(event, call + "m_CallState", {std::to_string(kListenerCallStateOn)}, line))
        return false;
    const std::string arguments = call + "m_Arguments.";
    // The mode decides which argument field is written. The others keep the values the call's
    // record already has, and a mode outside these cases writes no argument.
    switch (listener.mode)
    {
        case kContentListenerInt:
            return SetPath(event, arguments + "m_IntArgument", {std::to_string(listener.intArgument)}, line);
        case kContentListenerFloat:
        {
            char text[32];
            // Nine significant digits are enough to bring any 32-bit float back exactly: 0.1f is
            // written as 0.100000001.
            std::snprintf(text, sizeof text, "%.9g", double(listener.floatArgument));
            return SetPath(event, arguments + "m_FloatArgument", {text}, line);
        }
        case kContentListenerString: return SetPath(event, arguments + "m_StringArgument", {listener.stringArgument}, line);
        case kContentListenerBool: return SetPath(event, arguments + "m_BoolArgument", {listener.boolArgument ? "yes" : "no"}, line);
        default: return true;
    }
}
