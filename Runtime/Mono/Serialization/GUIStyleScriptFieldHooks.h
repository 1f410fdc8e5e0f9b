#pragma once

#include <cstdint>

class CheckedReadTransfer;
class RemapTransfer;
class StreamReadTransfer;
class StreamWriteTransfer;
class SwappedStreamReadTransfer;
class TypeTreeTransfer;

// What script fields of the managed GUIStyle need of its native style, which lives in the
// immediate-mode GUI module: making, copying and freeing one, and its six transfers. The module
// installs the table when it starts and removes it when it stops; without it GUIStyle fields are
// not serialized. Styles are opaque here.
struct GUIStyleScriptFieldHooks
{
    void* (*create)();
    void (*destroy)(void* style);
    void (*copy)(void* destination, const void* source);
    void (*write)(void* style, StreamWriteTransfer& transfer);
    void (*read)(void* style, StreamReadTransfer& transfer);
    void (*readSwapped)(void* style, SwappedStreamReadTransfer& transfer);
    void (*readChecked)(void* style, CheckedReadTransfer& transfer);
    void (*describe)(void* style, TypeTreeTransfer& transfer);
    void (*remap)(void* style, RemapTransfer& transfer);
    // The fewest bytes one stored style takes, the bound stored counts are checked against.
    uint32_t minimumStoredSize;
};

void SetGUIStyleScriptFieldHooks(const GUIStyleScriptFieldHooks* hooks);
const GUIStyleScriptFieldHooks* GetGUIStyleScriptFieldHooks();
