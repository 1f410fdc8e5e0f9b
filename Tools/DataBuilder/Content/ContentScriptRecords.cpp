// Scripts of the content builder: "script <Class>" lines with the "field" lines after them,
// "asset <name>" blocks of a scriptable-object class (the conversation asset's with its
// conversations file), and the references their fields take. Each
// script gets a managed instance of its class once every block is built: its constructor runs,
// then the field lines set what they name, and the record writes the instance's stored fields.
#include <algorithm>
#include <iterator>

#include "Game/FrontEnd/Conversations/ConversationAsset.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentConversationFile.h"
#include "Tools/DataBuilder/Content/ContentListeners.h"
#include "Tools/DataBuilder/Content/ContentScriptFields.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/PlayerScriptScene.h"

namespace
{
// The kinds of "<kind>:<name>" references and the asset blocks they name.
const char* const kAssetReferenceKinds[] = {"sound", "sprite", "texture", "material", "font", "mesh", "shader", "asset"};

// Quoted in the message ResolveFieldReference gives for a text that is neither an "@" path nor a
// known kind.
const char* const kReferenceForms = "@<path>, @<path>:<Class>, prefab:, sound:, sprite:, texture:, material:, font: or asset:";

// A class named by its name alone or by its namespace and name.
bool ClassIsNamed(ScriptingClassPtr klass, const std::string& name)
{
    // ReferenceToObject passes null for a component whose managed class it could not find; such a
    // component then matches no name.
    if (klass == nullptr)
        return false;
    const std::string simple = ScriptingClassGetName(klass);
    const std::string namespaze = ScriptingClassGetNamespace(klass);
    // A class Door in namespace Game answers to "Door" and to "Game.Door". Without a namespace the
    // second form is skipped, since it would otherwise accept ".Door".
    return name == simple || (!namespaze.empty() && name == namespaze + "." + simple);
}

// Null on either side gives false, so callers can pass the result of a class lookup unchecked. The
// class itself counts as a kind of itself.
bool IsKindOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass != nullptr && base != nullptr && (klass == base || ScriptingClassIsSubclassOf(klass, base));
}

// A placing block's "<Class>:<path>" names the root's script of that class, for a field that
// more than one of its scripts stores.
constexpr char kScriptClassSeparator = ':';

// Cuts a path down to the field that the script class itself must store: "Door:speeds[2].x" loses
// "Door:", then ends at the first '.' or '[', which leaves "speeds". Without a separator, find
// gives npos, and npos + 1 wraps to 0, so the whole path is kept.
std::string TopFieldName(const std::string& path)
{
    const std::string field = path.substr(path.find(kScriptClassSeparator) + 1);
    return field.substr(0, field.find_first_of(".["));
}

// An empty result means the path names no class, which IsClassNamed takes as a match for any
// script.
std::string NamedScriptClass(const std::string& path)
{
    const size_t separator = path.find(kScriptClassSeparator);
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

bool IsClassNamed(const ContentScriptClass& scriptClass, const std::string& name)
{
    return name.empty() || name == scriptClass.name ||
           (!scriptClass.namespaze.empty() && name == scriptClass.namespaze + "." + scriptClass.name);
}
}  // namespace

// A null gameObject asks for a scriptable object's record, otherwise the class must be a script
// component. The record pointer is written after the checks have passed, so a caller must not use
// it when this returns false.
bool ContentBuilder::AddScriptRecord(GameObject* gameObject, const std::string& className, int line, ScriptComponentRecord*& record)
{
    ContentScriptClass found;
    if (!FindContentScriptClass(className, found))
        return m_Values.Fail(line, "no assembly describes the script class '" + className + "'");
    const CoreScriptingClasses& core = GetCoreScriptingClasses();
    ScriptingClassPtr base = gameObject != nullptr ? core.monoBehaviour : core.scriptableObject;
    // Abstract classes are refused here because InstanceOfRecord later creates an object of
    // exactly this class.
    if (!IsKindOf(found.klass, base) || ScriptingClassIsAbstract(found.klass))
        return m_Values.Fail(line, "'" + className + "' is no " + (gameObject != nullptr ? "script component" : "scriptable object") +
                                       " class");
    record = Make<ScriptComponentRecord>();
    // Game scripts in the player namespace are told apart by class name alone. Any other class
    // needs its assembly and namespace as well, so it goes into a second table with its own
    // reference base.
    if (found.assembly == GameScripts::kGameAssemblyName && found.namespaze == kPlayerScriptNamespace)
    {
        // Scripts of one class share one entry. With A and B in the table, a script of class C is
        // appended and gets index 2, while another of class A gets 0 again. If the search ends at
        // size(), the push_back makes that index valid.
        size_t index = 0;
        while (index < m_ScriptClasses.size() && m_ScriptClasses[index] != found.name)
            ++index;
        if (index == m_ScriptClasses.size())
            m_ScriptClasses.push_back(found.name);
        // The reference is the base plus the entry's position, so entries may be appended but not
        // removed or reordered once a record points at them.
        record->m_Script = PPtr<StoredMonoScriptClass>(kContentGameScriptReferenceBase + int(index));
    }
    else
    {
        size_t index = 0;
        while (index < m_LibraryScripts.size() &&
               (m_LibraryScripts[index].className != found.name || m_LibraryScripts[index].namespaceName != found.namespaze ||
                m_LibraryScripts[index].assemblyName != found.assembly))
            ++index;
        if (index == m_LibraryScripts.size())
            m_LibraryScripts.push_back(PlayerLibraryScript{found.assembly, found.namespaze, found.name});
        record->m_Script = PPtr<StoredMonoScriptClass>(kContentLibraryScriptReferenceBase + int(index));
    }
    if (gameObject != nullptr)
    {
        // Just the component case is handled here; a scriptable object's record is handed to
        // AddAsset by BuildScriptAsset.
        gameObject->AddComponentInternal(record);
        Keep(record);
    }
    // The index is taken before the push_back and so is the new entry's own position.
    // AddFieldLine, WrapperOf and ReferenceToObject rely on it, which means m_ScriptRecords must
    // keep its order.
    m_ScriptRecordIndex[record] = m_ScriptRecords.size();
    m_ScriptRecords.push_back(ScriptRecordLines{record, found, {}});
    return true;
}

// A field line before the block's own script lines sets a field of the object's scripts (a placed
// prefab's root's): the first that stores a field of that name.
bool ContentBuilder::AddFieldLine(GameObject& gameObject, const ContentProperty& property, ScriptComponentRecord* lastScript)
{
    std::string path;
    if (!m_Values.Word(property, path))
        return false;
    // The line is applied much later, in ResolveScriptFields, so the file path and scope in force
    // now are stored with it. The property is held by address, not copied: the block that owns it
    // must stay alive and unmoved until then.
    const FieldLine line{&property, m_Values.GetPath(), m_CurrentScope};
    const std::string className = NamedScriptClass(path);
    if (lastScript != nullptr)
    {
        if (!className.empty())
            return m_Values.Fail(property.line, "a field line after a script line sets that script: '" + className +
                                                    ":' is for the lines before the block's scripts");
        // lastScript must be a record that AddScriptRecord has entered in the index; operator[]
        // would give 0, the first record, for an unknown one.
        m_ScriptRecords[m_ScriptRecordIndex[lastScript]].fields.push_back(line);
        return true;
    }
    const std::string name = TopFieldName(path);
    // Records are searched in the order they were added, so when two scripts of the object store
    // the same field the earlier one gets the line. "Door:speed" narrows the search to scripts of
    // class Door.
    for (ScriptRecordLines& script : m_ScriptRecords)
    {
        if (script.record->GetGameObject() == &gameObject && IsClassNamed(script.scriptClass, className) &&
            ContentScriptFields::StoresField(script.scriptClass.klass, name))
        {
            script.fields.push_back(line);
            return true;
        }
    }
    const std::string owner = className.empty() ? "no script" : "no script '" + className + "'";
    return m_Values.Fail(property.line, owner + " of '" + std::string(gameObject.GetName()) +
                                            "' before this line stores a field '" + name + "'");
}

bool ContentBuilder::BuildScriptAsset(const ContentBlock& block)
{
    const ContentProperty* script = block.Find("script");
    std::string className;
    if (script == nullptr || !m_Values.Word(*script, className))
        return m_Values.Fail(block.line, "asset '" + block.name + "' names no script class");
    // Passing no game object makes AddScriptRecord insist on a scriptable-object class.
    ScriptComponentRecord* record = nullptr;
    if (!AddScriptRecord(nullptr, className, script->line, record))
        return false;
    record->m_Name = block.name;
    record->SetName(block.name.c_str());
    for (const ContentProperty& property : block.properties)
    {
        // The script line read above and any 'resource' line pass through without effect here. A
        // second script line is recognised by its address, so it is refused even if it repeats the
        // same class. Of several 'conversations' lines the last one counts.
        if (property.key == "field")
        {
            if (property.values.empty())
                return m_Values.Fail(property.line, "'field' needs a value");
            // back() is the record that AddScriptRecord appended above; nothing in this loop adds
            // another, so it stays the asset's own.
            m_ScriptRecords.back().fields.push_back(FieldLine{&property, m_Values.GetPath(), m_CurrentScope});
        }
        else if (property.key == "script" && &property != script)
            return m_Values.Fail(property.line, "an asset has one script class");
        else if (property.key == "conversations")
            m_ScriptRecords.back().conversations = &property;
        else if (property.key != "script" && property.key != "resource")
            return m_Values.Fail(property.line, "assets have no '" + property.key + "'");
    }
    return AddAsset(block, record);
}

// Creates the instance on first demand. A field that refers to a script further down the list gets
// it made early, and ResolveScriptFields later picks up the same instance instead of constructing
// a second one.
ScriptingObjectPtr ContentBuilder::InstanceOfRecord(size_t index)
{
    ScriptComponentRecord& record = *m_ScriptRecords[index].record;
    // The instance returned may not have its field lines applied yet. That is enough for a
    // reference, which needs the object's identity, and it lets two scripts refer to each other
    // without endless recursion.
    if (ScriptingObjectPtr instance = record.GetInstance())
        return instance;
    ScriptingClassPtr klass = m_ScriptRecords[index].scriptClass.klass;
    ScriptingObjectPtr instance = ScriptingObjectNew(klass);
    if (instance == nullptr)
        return nullptr;
    // Bound to the record's ID before its constructor runs, as the engine binds a script it loads:
    // a scriptable object's constructor then makes no native object of its own.
    reinterpret_cast<ManagedWrapperLayout*>(instance)->instanceID = record.GetInstanceID();
    record.SetInstance(instance, klass);
    // An exception thrown by the constructor comes back through this variable. Callers see null
    // and word their own message.
    ScriptingExceptionPtr exception = nullptr;
    xelcor_api_runtime_object_init_exception(instance, &exception);
    return exception == nullptr ? instance : nullptr;
}

bool ContentBuilder::ResolveScriptFields()
{
    // Prefabs that fields refer to are built on the way, and their scripts join the end of the list.
    for (size_t i = 0; i < m_ScriptRecords.size(); ++i)
    {
        // The loop goes by index and reads size() again on each pass, because applying a field can
        // append records and move the vector's storage.
        ScriptingObjectPtr instance = InstanceOfRecord(i);
        // Copied, not referenced: Apply can reach FindOrBuildPrefabAsset through a "prefab:"
        // reference, and the growth of m_ScriptRecords would leave a reference dangling.
        const ContentScriptClass scriptClass = m_ScriptRecords[i].scriptClass;
        if (instance == nullptr)
            return m_Values.FailWith(m_Description.path + ": the constructor of script class '" + scriptClass.name + "' failed");
        // The field lines are copied for the same reason, as this loop is running over them while
        // the vector may grow.
        const std::vector<FieldLine> lines = m_ScriptRecords[i].fields;
        for (const FieldLine& line : lines)
        {
            // Messages must name the file the line was written in, and "@" paths must be looked up
            // in its scope. Both are switched for this one line.
            const std::string scenePath = m_Values.GetPath();
            m_Values.SetPath(line.file);
            m_CurrentScope = line.scope;
            ContentScriptFields fields(m_Values, *this);
            // The result is kept instead of returned at once, so that the path and scope are put
            // back on failure too.
            const bool applied = fields.Apply(instance, scriptClass.klass, *line.line);
            m_CurrentScope = 0;
            m_Values.SetPath(scenePath);
            if (!applied)
                return false;
        }
        // Conversations come after the field lines and so fill the project that the constructor
        // and those lines have left in place. The record is indexed afresh because the vector may
        // have moved.
        if (const ContentProperty* conversations = m_ScriptRecords[i].conversations)
            if (!BuildConversationsOf(instance, *conversations))
                return false;
    }
    return true;
}

bool ContentBuilder::BuildConversationsOf(ScriptingObjectPtr instance, const ContentProperty& property)
{
    // Gives null for an instance of another class, which turns a 'conversations' line on the wrong
    // kind of asset into a message.
    auto* asset = xelcor::IsInstance<Game::ConversationAsset>(reinterpret_cast<XelcorObject*>(instance));
    if (asset == nullptr)
        return m_Values.Fail(property.line, "'conversations' fills a ConversationAsset");
    std::string path;
    std::string bytes;
    std::string fullPath;
    if (!m_Values.Word(property, path) || !ReadContentFile(path, property.line, bytes, &fullPath))
        return false;
    // The full path goes to the parser, while a failure of either step leaves its text in error
    // and is passed on as it stands. The project is filled in place, not created, so the asset
    // must already hold one.
    ContentDescription description;
    std::string error;
    if (!ParseContentDescription(bytes, fullPath, description, error) ||
        !BuildConversationProject(description, *xelcor::NullCheck(asset->project), error))
        return m_Values.FailWith(error);
    return true;
}

// Gives the managed object that stands for a native one. A script record yields its real instance,
// so a reference and the script written out are the same object; anything else gets one bare
// wrapper per instance ID.
ScriptingObjectPtr ContentBuilder::WrapperOf(Object& object, ScriptingClassPtr klass)
{
    if (auto* record = dynamic_cast<ScriptComponentRecord*>(&object))
    {
        // A record missing from the index, such as one known just through m_UIComponents, falls
        // through and is wrapped like a native object.
        const auto found = m_ScriptRecordIndex.find(record);
        if (found != m_ScriptRecordIndex.end())
            return InstanceOfRecord(found->second);
    }
    // Callers that know a more exact class than the native class ID tells, as ReferenceToObject
    // does for UI components, pass it in.
    if (klass == nullptr)
        klass = ManagedClassOfNativeClass(object.GetClassID());
    const auto cached = m_Wrappers.find(object.GetInstanceID());
    // On a hit klass is ignored: the class given at the first call decides what the wrapper is.
    // Reuse makes two fields that name one object hold the same reference.
    if (cached != m_Wrappers.end())
        return ScriptingGCHandleGetTarget(cached->second);
    ScriptingObjectPtr wrapper = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    if (wrapper == nullptr)
        return nullptr;
    // Only the instance ID is written; the wrapper stays unbound.
    reinterpret_cast<ManagedWrapperLayout*>(wrapper)->instanceID = object.GetInstanceID();
    m_Wrappers[object.GetInstanceID()] = ScriptingGCHandleNew(wrapper);
    return wrapper;
}

// Script records are searched before UI components. The former match with or without their
// namespace, the latter by the exact text of GetClassName. The first match wins, and null means
// the object has none.
Component* ContentBuilder::FindScriptComponent(const GameObject& gameObject, const std::string& className) const
{
    for (const ScriptRecordLines& script : m_ScriptRecords)
        if (script.record->GetGameObject() == &gameObject && ClassIsNamed(script.scriptClass.klass, className))
            return script.record;
    for (const std::unique_ptr<ContentUIComponent>& component : m_UIComponents)
        if (component->GetRecord().GetGameObject() == &gameObject && component->GetClassName() == className)
            return &component->GetRecord();
    return nullptr;
}

// The object itself when the field takes a game object, else its component that the field takes
// (of the class named after ':', when one is).
ScriptingObjectPtr ContentBuilder::ReferenceToObject(GameObject& gameObject, const std::string& className, ScriptingClassPtr fieldClass,
                                                     const std::string& text, int line)
{
    ScriptingObjectPtr wrapper = nullptr;
    // The field's class is the base in this test, so a field declared with a base class of the
    // game object's class also gets the game object, ahead of any component. Naming a class after
    // ':' skips this step.
    if (className.empty() && IsKindOf(ManagedClassOfNativeClass(GameObject::kClassID), fieldClass))
        wrapper = WrapperOf(gameObject, nullptr);
    // Components are tried in their order on the object until one yields a wrapper, so with two
    // that fit the field the earlier is taken.
    for (int i = 0; wrapper == nullptr && i < gameObject.GetComponentCount(); ++i)
    {
        Component& component = *gameObject.GetComponentAtIndex(i);
        // Stays null when no class is found below, and both tests for a match then fail.
        ScriptingClassPtr componentClass = nullptr;
        if (auto* record = dynamic_cast<ScriptComponentRecord*>(&component))
        {
            const auto found = m_ScriptRecordIndex.find(record);
            if (found != m_ScriptRecordIndex.end())
                componentClass = m_ScriptRecords[found->second].scriptClass.klass;
            for (const std::unique_ptr<ContentUIComponent>& ui : m_UIComponents)
            {
                if (&ui->GetRecord() != record)
                    continue;
                // A UI component's record takes its managed class from the library script entry
                // that its index points to.
                const PlayerLibraryScript& script = m_LibraryScripts[ui->GetScriptIndex()];
                componentClass =
                    FindScriptingClass(script.assemblyName.c_str(), script.namespaceName.c_str(), script.className.c_str());
            }
        }
        else
            componentClass = ManagedClassOfNativeClass(component.GetClassID());
        // Without a name the field's type decides, and derived classes fit. With a name the
        // component's own class must bear it: naming a base class does not find a component of a
        // derived one.
        const bool named = className.empty() ? IsKindOf(componentClass, fieldClass) : ClassIsNamed(componentClass, className);
        if (named)
            wrapper = WrapperOf(component, componentClass);
    }
    if (wrapper == nullptr)
    {
        m_Values.Fail(line, "'" + text + "' finds no " + (className.empty() ? std::string(ScriptingClassGetName(fieldClass)) : className) +
                                " on '" + gameObject.GetName() + "'");
        return nullptr;
    }
    // A component picked by name has not been compared with the field yet. "@Door:Light" for a
    // field that takes a Camera finds the light and is turned down here, with both classes in the
    // message.
    if (!IsKindOf(ScriptingObjectGetClass(wrapper), fieldClass))
    {
        m_Values.Fail(line, "'" + text + "' is of class " + ScriptingClassGetName(ScriptingObjectGetClass(wrapper)) +
                                "; the field takes " + ScriptingClassGetName(fieldClass));
        return nullptr;
    }
    return wrapper;
}

ScriptingObjectPtr ContentBuilder::ResolveFieldReference(const std::string& text, ScriptingClassPtr fieldClass, int line)
{
    if (!text.empty() && text[0] == '@')
    {
        const size_t colon = text.find(':');
        // For "@Door:Lock" the colon is at 5, so four characters from position 1 give "Door" and
        // the rest gives "Lock". Without a colon the path runs to the end and the class name is
        // empty.
        const std::string path = text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
        const std::string className = colon == std::string::npos ? "" : text.substr(colon + 1);
        // The scope is the one ResolveScriptFields set from the field line being applied.
        GameObject* gameObject = FindObjectByPath(path, m_CurrentScope);
        if (gameObject == nullptr)
        {
            m_Values.Fail(line, "'" + path + "' finds no object");
            return nullptr;
        }
        return ReferenceToObject(*gameObject, className, fieldClass, text, line);
    }
    const size_t colon = text.find(':');
    // A text without a colon leaves kind empty, which matches no kind and ends in the message
    // listing the forms.
    const std::string kind = colon == std::string::npos ? "" : text.substr(0, colon);
    const std::string name = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (kind == "prefab")
    {
        // The prefab may be built at this point, adding its scripts to m_ScriptRecords while
        // ResolveScriptFields is still looping; that loop reaches them later. The reference goes
        // to the prefab's root or one of the root's components.
        PrefabAsset* prefab = FindOrBuildPrefabAsset(name, line);
        return prefab != nullptr ? ReferenceToObject(*prefab->root, "", fieldClass, text, line) : nullptr;
    }
    // Tested ahead of the lookup so that a misspelt kind and an asset that is not described get
    // different messages.
    if (std::find(std::begin(kAssetReferenceKinds), std::end(kAssetReferenceKinds), kind) == std::end(kAssetReferenceKinds))
    {
        m_Values.Fail(line, "'" + text + "' is no reference (" + kReferenceForms + ")");
        return nullptr;
    }
    // Assets are keyed by kind and name together: "sound:step" is looked up as "sound/step", so a
    // sprite may be called "step" too.
    const auto found = m_Assets.find(kind + "/" + name);
    if (found == m_Assets.end())
    {
        m_Values.Fail(line, "no " + kind + " '" + name + "' is described");
        return nullptr;
    }
    ScriptingObjectPtr wrapper = WrapperOf(*found->second, nullptr);
    if (wrapper == nullptr || !IsKindOf(ScriptingObjectGetClass(wrapper), fieldClass))
    {
        // With no wrapper there is no managed class to name, and the message falls back on the
        // kind.
        m_Values.Fail(line, "'" + text + "' is of class " +
                                (wrapper != nullptr ? ScriptingClassGetName(ScriptingObjectGetClass(wrapper)) : kind) +
                                "; the field takes " + ScriptingClassGetName(fieldClass));
        return nullptr;
    }
    return wrapper;
}

bool ContentBuilder::ReadFieldTextLines(const std::string& path, int line, std::vector<std::string>& lines)
{
    std::string text;
    if (!ReadContentFile(path, line, text))
        return false;
    lines.clear();
    size_t at = 0;
    while (at < text.size())
    {
        // The last line needs no newline: end becomes the text's size and at then passes it, which
        // ends the loop. "a\r\n\nb\n" gives "a", an empty entry and "b"; the closing newline adds
        // no further entry.
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string entry = text.substr(at, end - at);
        if (!entry.empty() && entry.back() == '\r')
            entry.pop_back();
        lines.push_back(entry);
        // Checked after the push, so exactly kMaxContentListEntries lines are accepted and the
        // next one fails. The lines read so far are still in the vector then, and a caller should
        // disregard them on false.
        if (lines.size() > kMaxContentListEntries)
            return m_Values.Fail(line, "'" + path + "' has more than " + std::to_string(kMaxContentListEntries) + " lines");
        at = end + 1;
    }
    return true;
}

int ContentBuilder::FindLayerNumber(const std::string& name) const
{
    return FindContentLayer(m_Project.GetSettings(), name);
}

// Works from the class description alone and needs no instance, so a listener can be checked
// before any script is constructed.
bool ContentBuilder::CheckListenerMethod(const std::string& scriptClass, const ContentListener& listener, int line)
{
    ContentScriptClass found;
    if (!FindContentScriptClass(scriptClass, found))
        return m_Values.Fail(line, "no assembly describes the script class '" + scriptClass + "'");
    std::string cause;
    // Fail is reached just when the search returns false, and reports the cause that the search
    // filled in.
    return FindContentListenerMethod(found.klass, listener, cause) || m_Values.Fail(line, cause);
}
