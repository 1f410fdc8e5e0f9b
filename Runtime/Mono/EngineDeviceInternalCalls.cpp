/*
 * Serves device facts, the on-screen keyboard and text asset contents to scripts. Device facts are
 * queried on first use and kept in function-local statics. A keyboard object owns a native record
 * stored in a slot of the managed object, while the visible keyboard belongs to the shell and is
 * reached through optional function pointers. The record acts as the ticket: instance calls
 * consult the shell only while it is present.
 */
#include "Runtime/Mono/EngineDeviceInternalCalls.h"

#include <cstring>
#include <iterator>
#include <string>

#include "Managed/EngineAPI/DeviceInternalCalls.h"
#include "Managed/EngineAPI/TouchScreenKeyboard.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Runtime/Mono/ScriptingShellSeam.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"

namespace
{
// What one managed keyboard opened with; the shell keeps the live text.
struct KeyboardRecord
{
    int32_t keyboardType = 0;
    std::string placeholder;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
};

// A null keyboard object or one without its record stands for "no keyboard", never an error.
KeyboardRecord* RecordOf(XelcorObject* keyboard)
{
    // Returns the slot's current content, which is null again once Destroy has run.
    return keyboard != nullptr ? NativeRecordSlot<KeyboardRecord>(keyboard) : nullptr;
}

// The system facts do not change while the process runs: ask once.
const std::string& CachedOperatingSystem()
{
    // A function-local static is initialised on the first call only, and the language makes that
    // step thread-safe. The returned reference stays valid until the process exits.
    static const std::string text = GetSystemName() + " " + GetSystemVersion();
    return text;
}

const std::string& CachedDeviceModel()
{
    static const std::string model = GetDeviceModelString();
    return model;
}

// The platform asks again after a failed query; scripts see the first answer for the whole run.
int32_t CachedMemorySize()
{
    static const int32_t megabytes = GetPhysicalMemoryMB();
    return megabytes;
}

const std::string& CachedProcessorType()
{
    static const std::string type = GetProcessorTypeString();
    return type;
}

// The cached text is native; a managed string is made from it for each call.
XelcorString* SystemInfo_get_operatingSystem() { return ScriptingStringNew(CachedOperatingSystem()); }
XelcorString* SystemInfo_get_processorType() { return ScriptingStringNew(CachedProcessorType()); }
int32_t SystemInfo_get_systemMemorySize() { return CachedMemorySize(); }
XelcorString* SystemInfo_get_deviceModel() { return ScriptingStringNew(CachedDeviceModel()); }

// The shell's keyboard answers; with no shell installed the keyboard is closed.
bool AskShell(bool (*question)()) { return question != nullptr && question(); }

// The shell function takes no keyboard argument, so two managed keyboards that both hold records
// read the same text.
std::string KeyboardText()
{
    std::string (*text)() = GetScriptingShellSeam().keyboardText;
    return text != nullptr ? text() : std::string();
}

void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(
    XelcorObject* self, OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments, XelcorString* text,
    XelcorString* textPlaceholder)
{
    // With no object to hold the record or no options to read, nothing is opened and nothing is
    // allocated.
    if (self == nullptr || arguments == nullptr)
        return;
    // Allocated before the shell is called, so a failed allocation does not leave a keyboard open
    // that its managed object cannot reach.
    auto* record = NewLabeled<KeyboardRecord>(kMemMono);
    if (record == nullptr)
        return;
    record->keyboardType = int32_t(arguments->keyboardType);
    record->placeholder = ScriptingStringToUTF8(textPlaceholder);
    record->autocorrection = arguments->autocorrection != 0;
    record->multiline = arguments->multiline != 0;
    record->secure = arguments->secure != 0;
    record->alert = arguments->alert != 0;
    // The starting text goes to the shell only and is not kept in the record. Without a shell
    // function the record is still installed, so the object counts as constructed.
    if (auto open = GetScriptingShellSeam().keyboardOpen)
        open(ScriptingStringToUTF8(text), uint32_t(record->keyboardType), record->autocorrection, record->multiline,
             record->secure, record->alert, record->placeholder);
    // A second construction on one object must not leak the first record.
    KeyboardRecord*& slot = NativeRecordSlot<KeyboardRecord>(self);
    // The slot is a reference into the managed object: the old record is deleted through it first,
    // and the assignment below then makes the new one visible to RecordOf.
    DeleteLabeled(slot, kMemMono);
    slot = record;
}

// Frees the record only; the shell is not told to close the keyboard.
void TouchScreenKeyboard_Destroy(XelcorObject* self)
{
    if (self == nullptr)
        return;
    KeyboardRecord*& slot = NativeRecordSlot<KeyboardRecord>(self);
    DeleteLabeled(slot, kMemMono);
    // Clearing the slot makes later calls on the object take the "no keyboard" path instead of
    // reading freed memory.
    slot = nullptr;
}

XelcorString* TouchScreenKeyboard_get_text(XelcorObject* self)
{
    return ScriptingStringNew(RecordOf(self) != nullptr ? KeyboardText() : std::string());
}

// Does nothing without a record or without the shell function; the text is converted only when
// both exist.
void TouchScreenKeyboard_set_text(XelcorObject* self, XelcorString* text)
{
    if (RecordOf(self) != nullptr)
        if (auto set = GetScriptingShellSeam().keyboardSetText)
            set(ScriptingStringToUTF8(text));
}

// Takes no keyboard object, so the setting reaches the shell even when no record exists.
void TouchScreenKeyboard_set_hideInput(bool hidden)
{
    if (auto hide = GetScriptingShellSeam().keyboardSetInputHidden)
        hide(hidden);
}
bool TouchScreenKeyboard_get_active(XelcorObject* self)
{
    return RecordOf(self) != nullptr && AskShell(GetScriptingShellSeam().keyboardIsActive);
}

void TouchScreenKeyboard_set_active(XelcorObject* self, bool active)
{
    if (RecordOf(self) != nullptr)
        if (auto set = GetScriptingShellSeam().keyboardSetActive)
            set(active);
}

// False covers several cases: still editing, no record, or no shell function. It does not by
// itself prove that a keyboard is open.
bool TouchScreenKeyboard_get_done(XelcorObject* self)
{
    return RecordOf(self) != nullptr && AskShell(GetScriptingShellSeam().keyboardIsDone);
}
bool TouchScreenKeyboard_get_wasCanceled(XelcorObject* self)
{
    return RecordOf(self) != nullptr && AskShell(GetScriptingShellSeam().keyboardWasCanceled);
}

XelcorString* TextAsset_get_text(XelcorObject* self)
{
    // Bound by reference to the asset's own text; the copy is made below, cut at the first zero
    // byte. The bytes "ab", 0, "c" therefore give "ab".
    const std::string& script = InternalCallReceiver<TextAsset>(self).GetScript();
    // The text ends at its first zero byte, as a C string would.
    return ScriptingStringNew(std::string(script.c_str(), std::strlen(script.c_str())));
}

// Three managed classes are registered through this single table.
const xelcor::InternalCallEntry kEngineDeviceCalls[] = {
    ORVEX_SYSTEM_INFO_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_TOUCH_SCREEN_KEYBOARD_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_TEXT_ASSET_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineDeviceInternalCalls(size_t& count)
{
    count = std::size(kEngineDeviceCalls);
    return kEngineDeviceCalls;
}
