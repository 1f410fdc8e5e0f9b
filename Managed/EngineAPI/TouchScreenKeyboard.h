#pragma once

// OrvexEngine.TouchScreenKeyboard: the system's on-screen keyboard for one text entry. The native
// keyboard record's address sits in keyboardWrapper (zero when there is none); without one every
// getter answers "" or false and the setters do nothing.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// What the native constructor is handed, each flag 0 or 1.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;

    XELCOR_MANAGED_CLASS();
};

struct TouchScreenKeyboard : System::Object
{
    void* keyboardWrapper;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
               bool secure, bool alert, System::String* textPlaceholder);

    static TouchScreenKeyboard* Open(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure, bool alert, System::String* textPlaceholder);
    static TouchScreenKeyboard* Open(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline, bool secure);
    static TouchScreenKeyboard* Open(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                     bool multiline);

    System::String* get_text();
    void set_text(System::String* value);
    bool get_active();
    void set_active(bool value);
    bool get_done();
    bool get_wasCanceled();
    static void set_hideInput(bool value);
    // Decided here from Application.platform.
    static bool get_isSupported();
    static bool IsSupportedOn(int32_t platform);

    // Frees the native record; the base finalizer runs even when that raises.
    void Finalize();
    void Destroy();
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::TouchScreenKeyboardType);
