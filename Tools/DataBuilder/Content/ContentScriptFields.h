#pragma once

// Sets the stored fields of a managed script instance from a content's "field" lines. The fields
// are found by the engine's own rules (ScriptFieldInfo.h: which fields are stored, the family of
// each, records and lists), so that the engine's script-data transfer then writes exactly what was
// set; fields no line names keep their constructor values. A field line is
//
//   field <path> <value ...>
//
// where the path is a stored field's name, "<path>.<name>" a field of a record (a serializable
// class or struct) and "<path>[<i>]" an element of a list (an array or a generic list; the list
// grows to hold it). A list's own line takes its elements in order, one word each (a string list
// also "file=<path>", a text file's lines); an event's line takes listeners
// "<object>.<script class>.<method>[(<argument>)]". Every fault is a message naming the line.

#include <string>
#include <vector>

#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"

class ContentValues;
struct ContentListener;
struct ScriptFieldInfo;

// Lists and text files are refused beyond this many entries.
inline constexpr size_t kMaxContentListEntries = 65536;

// What the builder resolves for field values.
class ContentFieldReferences
{
public:
    virtual ~ContentFieldReferences() = default;
    // The managed object a reference names ("@<path>", "@<path>:<Class>", "prefab:<name>",
    // "sound:<name>", ...) for a field of fieldClass; null after a message.
    virtual ScriptingObjectPtr ResolveFieldReference(const std::string& text, ScriptingClassPtr fieldClass, int line) = 0;
    // A text file inside the content, as lines; false after a message.
    virtual bool ReadFieldTextLines(const std::string& path, int line, std::vector<std::string>& lines) = 0;
    // The layer a name stands for, or -1.
    virtual int FindLayerNumber(const std::string& name) const = 0;
};

class ContentScriptFields
{
public:
    ContentScriptFields(ContentValues& values, ContentFieldReferences& references) : m_Values(values), m_References(references) {}

    // Whether the class stores a field of that name (its own or a base's).
    static bool StoresField(ScriptingClassPtr klass, const std::string& name);

    // One "field <path> <value ...>" line into the instance of klass.
    bool Apply(ScriptingObjectPtr instance, ScriptingClassPtr klass, const ContentProperty& line);

private:
    struct Place;

    bool Navigate(const ScriptDataRef& root, const std::string& path, int line, Place& place);
    bool FieldPlace(const ScriptDataRef& data, const std::string& name, uint32_t depth, int line, Place& place);
    bool ElementPlace(Place& list, int64_t index, int line, Place& element);
    ScriptDataRef RecordData(const Place& place);
    bool SetValue(Place& place, const std::vector<std::string>& words, int line);
    bool SetSingleValue(const Place& place, const std::vector<std::string>& words, int line);
    bool SetList(Place& place, const std::vector<std::string>& words, int line);
    bool SetListeners(const Place& place, const std::vector<std::string>& words, int line);
    bool SetListener(const ScriptDataRef& event, size_t index, const ContentListener& listener, int line);
    bool SetPath(const ScriptDataRef& data, const std::string& path, const std::vector<std::string>& words, int line);
    bool Fail(int line, const std::string& cause);

    ContentValues& m_Values;
    ContentFieldReferences& m_References;
};
