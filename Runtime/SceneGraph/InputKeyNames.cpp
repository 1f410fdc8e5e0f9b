/*
 * Translates between key codes and their names. The code-to-name table is built on first use and
 * then stays, so KeyCodeToName works at any time. The reverse map is filled from that table by
 * BuildKeyNameMap, and until then, or after ReleaseKeyNameMap, KeyNameToCode answers 0 for every
 * name.
 */
#include "Runtime/SceneGraph/InputKeyNames.h"

#include <array>
#include <map>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
using KeyNameTable = std::array<std::string, kKeyCodeCount>;

// Each entry takes the next code, so position in the list is what assigns it; inserting a name
// shifts all those after it.
void NameKeyRange(KeyNameTable& names, int32_t first, std::initializer_list<const char*> list)
{
    int32_t code = first;
    for (const char* name : list)
        names[code++] = name;
}

// The code is the character itself, 97 giving "a", and both ends are included.
void NameCharacterKeys(KeyNameTable& names, int32_t first, int32_t last)
{
    for (int32_t code = first; code <= last; ++code)
        names[code] = std::string(1, char(code));
}

void NameNumberedKeys(KeyNameTable& names, int32_t first, int32_t count, const std::string& prefix,
                      const std::string& suffix = "")
{
    for (int32_t n = 0; n < count; ++n)
        names[first + n] = prefix + std::to_string(n) + suffix;
}

KeyNameTable BuildKeyNameTable()
{
    KeyNameTable names;
    NameKeyRange(names, 8, {"backspace", "tab"});
    names[12] = "clear";
    names[13] = "return";
    names[19] = "pause";
    names[27] = "escape";
    names[32] = "space";
    NameCharacterKeys(names, 33, 36);
    // Codes 37 and 65 to 90 get no name, so letters are found in lower case only.
    NameCharacterKeys(names, 38, 64);
    NameCharacterKeys(names, 91, 96);
    NameCharacterKeys(names, 97, 122);
    names[127] = "delete";
    NameNumberedKeys(names, 160, 96, "world ");
    NameNumberedKeys(names, 256, 10, "[", "]");
    NameKeyRange(names, 266, {"[.]", "[/]", "[*]", "[-]", "[+]"});
    NameKeyRange(names, 271,
                 {"enter", "equals", "up", "down", "right", "left", "insert", "home", "end", "page up", "page down"});
    // Counting from 1 puts "f1" at 282 and "f15" at 296.
    for (int32_t n = 1; n <= 15; ++n)
        names[281 + n] = "f" + std::to_string(n);
    // These 23 names fill 300 to 322, right up to the first mouse button at 323.
    NameKeyRange(names, 300,
                 {"numlock", "caps lock", "scroll lock", "right shift", "left shift", "right ctrl", "left ctrl",
                  "right alt", "left alt", "right cmd", "left cmd", "left super", "right super", "alt gr", "compose",
                  "help", "print screen", "sys req", "break", "menu", "power", "euro", "undo"});
    NameNumberedKeys(names, kMouseButtonKeyCode, kMouseButtonCount, "mouse ");
    NameNumberedKeys(names, 330, 20, "joystick button ");
    // Each joystick has a block of 20 codes: the first starts at 350, the eleventh at 550 and ends
    // at 569, the last code in the table.
    for (int32_t joystick = 1; joystick <= 11; ++joystick)
        NameNumberedKeys(names, 350 + (joystick - 1) * 20, 20, "joystick " + std::to_string(joystick) + " button ");
    return names;
}

const KeyNameTable& KeyNames()
{
    static const KeyNameTable names = BuildKeyNameTable();
    return names;
}

using KeyNameMap = std::map<std::string, int32_t>;
KeyNameMap* gKeyNameMap = nullptr;
}

const std::string& KeyCodeToName(int32_t code)
{
    static const std::string empty;
    return code >= 0 && code < kKeyCodeCount ? KeyNames()[code] : empty;
}

int32_t KeyNameToCode(const std::string& name)
{
    if (name.empty() || gKeyNameMap == nullptr)
        return 0;
    auto found = gKeyNameMap->find(name);
    return found != gKeyNameMap->end() ? found->second : 0;
}

void BuildKeyNameMap()
{
    if (gKeyNameMap != nullptr)
        return;
    gKeyNameMap = NewLabeled<KeyNameMap>(kMemManager);
    const KeyNameTable& names = KeyNames();
    for (int32_t code = 0; code < kKeyCodeCount; ++code)
    {
        // Nameless codes are left out. Should two codes share a name, emplace keeps the lower one.
        if (!names[code].empty())
            gKeyNameMap->emplace(names[code], code);
    }
}

void ReleaseKeyNameMap()
{
    if (gKeyNameMap != nullptr)
        DeleteLabeled(gKeyNameMap, kMemManager);
    // Clearing the pointer lets a later BuildKeyNameMap start again.
    gKeyNameMap = nullptr;
}
