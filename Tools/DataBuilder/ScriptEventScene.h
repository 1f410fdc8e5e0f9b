#pragma once

// A scene whose script holds a serializable event with persistent listeners, stored under the
// field names that data written before the event's fields were renamed carries: the listener
// group as "m_PersistentListeners", its list as "m_Listeners", and each listener's target,
// method, mode, arguments and call state as "instance", "methodName", "mode", "arguments" and
// "m_Enabled". The engine's script serializer reads them through the older names its event
// classes declare.

#include <cstdint>
#include <string>
#include <vector>

class SerializedFileBuilder;

// Path IDs of the scene's objects in its file.
inline constexpr int64_t kScriptEventTargetScriptPath = 1;
inline constexpr int64_t kScriptEventHolderScriptPath = 2;
inline constexpr int64_t kScriptEventGameObjectPath = 3;
inline constexpr int64_t kScriptEventTransformPath = 4;
inline constexpr int64_t kScriptEventTargetPath = 5;  // the script component the listeners call
inline constexpr int64_t kScriptEventHolderPath = 6;  // the script component that holds the event

struct StoredEventListenerDescription
{
    std::string methodName;
    int32_t mode = 0;        // 0 the event's own arguments, 1 none, 3 int, 4 float, 5 string, 6 bool
    int32_t callState = 2;   // 0 off
    int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
};

struct ScriptEventSceneDescription
{
    std::string assemblyName;  // "Game.dll"
    std::string namespaze;
    std::string targetClass;   // the listeners' target script
    std::string holderClass;   // the script whose field holds the event
    std::string eventField;    // that field's name
    std::vector<StoredEventListenerDescription> listeners;
};

// One game object with a transform, the target script and the holder script, and the two script
// assets, at the path IDs above.
void AddScriptEventScene(SerializedFileBuilder& level, const ScriptEventSceneDescription& scene);
