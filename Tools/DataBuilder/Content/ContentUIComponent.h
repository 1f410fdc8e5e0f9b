#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

class ScriptComponentRecord;

// The library scripts' assets are reached through reserved instance IDs, as the game's are; no
// live object has an ID this large.
inline constexpr int kContentLibraryScriptReferenceBase = 0x3E000000;

// One UI script component of a content scene. Its game object lists the record (a script
// component with the UI class's script asset), and the level stores, in the record's place, the
// record's behaviour fields followed by the component's own stored fields.
class ContentUIComponent
{
public:
    ContentUIComponent(ScriptComponentRecord& record, size_t scriptIndex, const char* className)
        : m_Record(record), m_ScriptIndex(scriptIndex), m_ClassName(className)
    {
    }
    virtual ~ContentUIComponent() = default;

    ScriptComponentRecord& GetRecord() const { return m_Record; }
    size_t GetScriptIndex() const { return m_ScriptIndex; }
    const std::string& GetClassName() const { return m_ClassName; }

    // Writes the component at pathID; each UI class has a stored layout (typeID) of its own.
    virtual void Write(SerializedFileBuilder& level, int64_t pathID, const StoredMonoBehaviour& behaviour,
                       int32_t typeID) const = 0;

private:
    ScriptComponentRecord& m_Record;
    size_t m_ScriptIndex;
    std::string m_ClassName;
};

// A behaviour's fields, then the stored fields of the UI class.
template <class Fields>
struct StoredUIScriptComponent
{
    StoredMonoBehaviour behaviour;
    Fields fields;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        behaviour.Transfer(transfer);
        fields.Transfer(transfer);
    }
};

template <class Fields>
class ContentUIComponentOf : public ContentUIComponent
{
public:
    using ContentUIComponent::ContentUIComponent;

    Fields fields;

    void Write(SerializedFileBuilder& level, int64_t pathID, const StoredMonoBehaviour& behaviour,
               int32_t typeID) const override
    {
        StoredUIScriptComponent<Fields> value{behaviour, fields};
        level.AddValue(pathID, kMonoBehaviourClassID, value, "MonoBehaviour", typeID);
    }

private:
    static constexpr int kMonoBehaviourClassID = 114;
};

// A reference from a UI component's stored field to a component of a game object named in the
// content, resolved once every block is built: `kind` is "graphic" (the object's image or text),
// "toggleGroup", or "script:<class>" (the object's script of that class). The name is a path.
struct ContentUIReference
{
    std::string objectName;
    std::string kind;
    int line = 0;
    std::function<void(int instanceID)> assign;
    // Where the object's path starts: the scene's roots, or a prefab copy's root.
    size_t scope = 0;
};
