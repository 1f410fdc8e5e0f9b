#pragma once

// The game's entry point to its conversations: initialise once, start a conversation by index
// (with a callback for its end), pass the player's answers, read and write the global
// variables (the game's switches and counters too), and listen to the relay's events. One
// conversation runs at a time; everything runs on the main thread.

#include "Game/FrontEnd/Conversations/ConversationEvents.h"

namespace Game
{
struct ConversationSystem : System::Object
{
    static bool initialized;
    static ConversationEvents* Events;

    XELCOR_MANAGED_CLASS();

    // Creates the relay, loads the database and connects the relay to the static events; a
    // second call does nothing.
    static void Initialize();
    static void StartConversation(int32_t index);
    static void RunConversation(int32_t index) { StartConversation(index); }
    static void StartConversationWithCallback(int32_t index, ConversationCallback* callback);
    static void RunConversationWithCallback(int32_t index, ConversationCallback* callback)
    {
        StartConversationWithCallback(index, callback);
    }
    static void ChooseOption(int32_t i);
    static void ContinueConversation() { ChooseOption(0); }
    static void EndConversation();
    static bool GetBool(int32_t i);
    static void SetBool(int32_t i, bool value);
    static float GetFloat(int32_t i);
    static void SetFloat(int32_t i, float value);
    static System::String* GetString(int32_t i);
    static void SetString(int32_t i, System::String* value);
    static System::String* SaveVariablesToXml();
    static void LoadVariablesFromXml(System::String* text);
    static ConversationEvents* get_Events() { return Events; }
    static void set_Events(ConversationEvents* value) { Events = value; }
};
}
