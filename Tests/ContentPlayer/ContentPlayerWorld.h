#pragma once

// One content folder of three scenes built by the data builder with the content tests' assembly
// (ContentTestDataBuilderMain.cpp), and the player started on it inside the test program, as the
// player starts: the first scene loads, later ones by name or build index.
//
// Build list: "Menu" (the menu with the listener button, the scriptable-object and sprite
// resources), then "Level1" and "Level2", one file twice with height 2 and 5: every script-field
// family, placed prefabs and a script whose fields refer to every kind of object.

#include <string>

#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace ContentPlayerWorld
{
// The scene loaded (by name, or build index when name is empty), its frames run until it is active.
void LoadScene(const std::string& name, int index = -1);
const std::string& ActiveScenePath();
void RunFrames(int count);

// The active scene's game object of that name (a root or any object), or null.
OrvexEngine::GameObject* Find(const char* name);

template <class T>
T* FindScript(const char* objectName)
{
    OrvexEngine::GameObject* gameObject = Find(objectName);
    return gameObject != nullptr ? gameObject->GetComponent<T>() : nullptr;
}

inline std::string Text(System::String* text)
{
    return System::String::ToUtf8(text);
}

// Messages the scene loads logged (a layout mismatch in the checked read among them).
const std::string& LoadMessages();
}  // namespace ContentPlayerWorld
