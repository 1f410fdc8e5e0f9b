#pragma once

#include <cstdint>
#include <string>

// What scripts reach of the shell, which sits above the scripting bridge: the on-screen keyboard,
// the touch table and the shell's between-frame events. The shell interface installs the entries
// at start-up. Until then the keyboard is closed with empty text, no finger is down, no mouse is present, and the
// shell is not told when the managed runtime starts or stops.
struct ScriptingShellSeam
{
    void (*keyboardOpen)(const std::string& text, uint32_t keyboardType, bool autocorrection, bool multiline,
                         bool secure, bool alert, const std::string& placeholder) = nullptr;
    std::string (*keyboardText)() = nullptr;
    void (*keyboardSetText)(const std::string& text) = nullptr;
    void (*keyboardSetInputHidden)(bool hidden) = nullptr;
    bool (*keyboardIsActive)() = nullptr;
    bool (*keyboardIsDone)() = nullptr;
    bool (*keyboardWasCanceled)() = nullptr;
    void (*keyboardSetActive)(bool active) = nullptr;

    int (*touchCount)() = nullptr;
    // Copies touch `index` of the current input frame (the 68-byte managed touch record) into
    // `output`; false for an index outside the table.
    bool (*touchAt)(int index, void* output) = nullptr;
    bool (*mousePresent)() = nullptr;

    // Where the shell's events go to the engine assembly's static methods: handed a caller of
    // such a method by name when the managed runtime starts, and null when it stops.
    using EngineStaticInvoker = void (*)(const char* namespaceName, const char* className, const char* methodName);
    void (*setEngineStaticInvoker)(EngineStaticInvoker invoker) = nullptr;
};
ScriptingShellSeam& GetScriptingShellSeam();
