#pragma once

// The owner of the loaded conversation database for the rest of the process, and the accessors
// of its global variables by index. Before Load every use raises NullReferenceException; an
// index outside a list raises IndexOutOfRangeException and changes nothing.

#include "Game/FrontEnd/Conversations/ConversationDatabase.h"

namespace Game
{
struct DatabaseHolder : System::Object
{
    static ConversationDatabase* current;

    XELCOR_MANAGED_CLASS();

    // Converts the conversation asset at its resource path; NullReferenceException when it is
    // missing or of another type.
    static void Load();
    // Absent, with a warning, for an index at or above the count; IndexOutOfRangeException for
    // a negative one.
    static Conversation* GetConversation(int32_t index);
    static bool GetBool(int32_t i);
    static float GetFloat(int32_t i);
    static System::String* GetString(int32_t i);
    static void SetBool(int32_t i, bool value);
    static void SetFloat(int32_t i, float value);
    static void SetString(int32_t i, System::String* value);
    // The global variables as an indented XML document.
    static System::String* SaveVariablesToXml();
    static void LoadVariablesFromXml(System::String* text);

    static GlobalVariables* Globals();
};
}
