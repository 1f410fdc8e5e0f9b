#pragma once

// The stored forms of the UI's script components ("OrvexEngine.UI.dll", namespace
// "OrvexEngine.EventSystems"), field for field as the engine's script serializer reads them,
// with the former field names older data carries where the UI still reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/DataBuilder/StoredSceneObjects.h"
#include "Tools/DataBuilder/StoredSerializedEvent.h"

class SerializedFileBuilder;

inline constexpr const char kUIAssemblyName[] = "OrvexEngine.UI.dll";
inline constexpr const char kUIEventSystemsNamespace[] = "OrvexEngine.EventSystems";
inline constexpr const char kUIEventSystemClass[] = "EventSystem";
inline constexpr const char kUIStandaloneInputModuleClass[] = "StandaloneInputModule";
inline constexpr const char kUITouchInputModuleClass[] = "TouchInputModule";
inline constexpr const char kUIEventTriggerClass[] = "EventTrigger";

struct StoredUIEventSystem
{
    StoredMonoBehaviour behaviour;
    bool withBehaviour = true;  // false: the script's own fields alone
    PPtr<GameObject> firstSelected;
    bool sendNavigationEvents = true;
    int32_t dragThreshold = 5;
    bool formerNames = false;  // the first selection under "m_Selected"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (withBehaviour)
            behaviour.Transfer(transfer);
        transfer.Transfer(firstSelected, formerNames ? "m_Selected" : "m_FirstSelected");
        transfer.Transfer(sendNavigationEvents, "m_sendNavigationEvents");
        transfer.Align();
        transfer.Transfer(dragThreshold, "m_DragThreshold");
    }
};

struct StoredUIStandaloneInputModule
{
    StoredMonoBehaviour behaviour;
    bool withBehaviour = true;  // false: the script's own fields alone
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;
    bool forceModuleActive = false;
    bool formerNames = false;  // the forcing flag under "m_AllowActivationOnMobileDevice"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (withBehaviour)
            behaviour.Transfer(transfer);
        transfer.Transfer(horizontalAxis, "m_HorizontalAxis");
        transfer.Transfer(verticalAxis, "m_VerticalAxis");
        transfer.Transfer(submitButton, "m_SubmitButton");
        transfer.Transfer(cancelButton, "m_CancelButton");
        transfer.Transfer(inputActionsPerSecond, "m_InputActionsPerSecond");
        transfer.Transfer(repeatDelay, "m_RepeatDelay");
        transfer.Transfer(forceModuleActive, formerNames ? "m_AllowActivationOnMobileDevice" : "m_ForceModuleActive");
        transfer.Align();
    }
};

struct StoredUITouchInputModule
{
    StoredMonoBehaviour behaviour;
    bool withBehaviour = true;  // false: the script's own fields alone
    bool forceModuleActive = false;
    bool formerNames = false;  // the forcing flag under "m_AllowActivationOnStandalone"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (withBehaviour)
            behaviour.Transfer(transfer);
        transfer.Transfer(forceModuleActive, formerNames ? "m_AllowActivationOnStandalone" : "m_ForceModuleActive");
        transfer.Align();
    }
};

struct StoredUIEventTriggerEntry
{
    int32_t eventID = 4;  // the stored event type number; 4 is a click
    StoredSerializedEvent callback;

    static const char* GetTypeString() { return "Entry"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(eventID, "eventID");
        transfer.Transfer(callback, "callback");
    }
};

struct StoredUIEventTrigger
{
    StoredMonoBehaviour behaviour;
    bool withBehaviour = true;  // false: the script's own fields alone
    std::vector<StoredUIEventTriggerEntry> entries;
    bool formerNames = false;  // the entries under "delegates"

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (withBehaviour)
            behaviour.Transfer(transfer);
        transfer.Transfer(entries, formerNames ? "delegates" : "m_Delegates");
    }
};

// The script asset of a UI class at pathID.
void AddUIScriptAsset(SerializedFileBuilder& file, int64_t pathID, const char* className);

// Path IDs of the event-trigger scene's objects in its file.
inline constexpr int64_t kUITriggerSceneTriggerScriptPath = 1;
inline constexpr int64_t kUITriggerSceneListenerScriptPath = 2;
inline constexpr int64_t kUITriggerSceneGameObjectPath = 3;
inline constexpr int64_t kUITriggerSceneTransformPath = 4;
inline constexpr int64_t kUITriggerSceneListenerPath = 5;  // the game script the listeners call
inline constexpr int64_t kUITriggerSceneTriggerPath = 6;

struct StoredUITriggerEntryDescription
{
    int32_t eventID = 4;
    std::vector<std::string> methodNames;  // persistent listeners on the game script, given the event data
};

struct StoredUITriggerSceneDescription
{
    std::string listenerAssembly;  // the game script's assembly, namespace and class
    std::string listenerNamespace;
    std::string listenerClass;
    std::vector<StoredUITriggerEntryDescription> entries;
    bool formerNames = true;  // the entries under "delegates"
};

// One game object with a transform, the game script and an event trigger whose entries call it,
// and the two script assets, at the path IDs above.
void AddStoredUITriggerScene(SerializedFileBuilder& level, const StoredUITriggerSceneDescription& scene);
