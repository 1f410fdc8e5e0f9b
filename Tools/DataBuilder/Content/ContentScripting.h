#pragma once

#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingWrappers.h"

// The game's script assets are reached through reserved instance IDs that a file maps to the file
// holding them (the other assemblies' from kContentLibraryScriptReferenceBase); no live object has
// an ID this large.
inline constexpr int kContentGameScriptReferenceBase = 0x3F000000;

// A managed assembly the builder describes beside the game's band (a test's script classes);
// `next` names one more, opened after it.
struct ContentExtraAssembly
{
    const char* name;
    void (*registration)();
    const ContentExtraAssembly* next = nullptr;
};

// Starts the managed runtime in the builder, describes the engine's library, the game's band
// (RegisterGameManagedAssemblies) and the extra assembly, and opens them through a scripting
// manager as the player does, so that script classes and their stored fields are found by the
// engine's own rules. No script code runs but constructors. Once per process.
void StartContentScripting(const ContentExtraAssembly* extra);
void StopContentScripting();

// The assemblies opened after the engine's, in order: the band's, then the extra one.
const std::vector<std::string>& GetContentScriptAssemblies();

struct ContentScriptClass
{
    ScriptingClassPtr klass = nullptr;
    std::string assembly;
    std::string namespaze;
    std::string name;
};

// "<Class>" is a class of the game's assembly by its name (else the first of that name in another
// opened assembly); "<Namespace>.<Class>" that class of any opened assembly (the kit's as
// "Quillomar.<Class>"). False when no assembly describes it.
bool FindContentScriptClass(const std::string& text, ContentScriptClass& found);

// The managed class the engine wraps objects of the native class in (its nearest base's).
ScriptingClassPtr ManagedClassOfNativeClass(int classID);
