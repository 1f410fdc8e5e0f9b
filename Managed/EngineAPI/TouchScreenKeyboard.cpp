/*
 * Connects the managed TouchScreenKeyboard to the engine's native keyboard. The Open overloads all
 * end in the longest one, which creates the object; its constructor packs the options into a block
 * of integers and hands that to the native side together with the object. After that, each
 * instance accessor is a single engine call that passes the object along. Destroy releases the
 * native record, and Finalize calls it for objects that are being collected. Whether a keyboard is
 * supported is answered here from the platform number.
 */
#include "Managed/EngineAPI/TouchScreenKeyboard.h"

#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/DeviceInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_TOUCH_SCREEN_KEYBOARD_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::TouchScreenKeyboardType, OrvexEngine::kEngineImageName, "OrvexEngine",
                   "TouchScreenKeyboardType")
{
    // Must stay in step with the TouchScreenKeyboardType enumerators, whose numbers are also what
    // the constructor sends to the engine.
    c.EnumValue("Default", 0);
    c.EnumValue("ASCIICapable", 1);
    c.EnumValue("NumbersAndPunctuation", 2);
    c.EnumValue("URL", 3);
    c.EnumValue("NumberPad", 4);
    c.EnumValue("PhonePad", 5);
    c.EnumValue("NamePhonePad", 6);
    c.EnumValue("EmailAddress", 7);
}

XELCOR_DEFINE_CLASS(OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments, OrvexEngine::kEngineImageName,
                    "OrvexEngine", "TouchScreenKeyboard_InternalConstructorHelperArguments", System::ValueType)
{
    using Arguments = OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments;
    c.Flags(kTypeAttributeSealed);
    // The registration order follows the struct's declaration order, five 32-bit integers in a
    // row.
    c.Field<&Arguments::keyboardType>("keyboardType");
    c.Field<&Arguments::autocorrection>("autocorrection");
    c.Field<&Arguments::multiline>("multiline");
    c.Field<&Arguments::secure>("secure");
    c.Field<&Arguments::alert>("alert");
}

XELCOR_DEFINE_CLASS(OrvexEngine::TouchScreenKeyboard, OrvexEngine::kEngineImageName, "OrvexEngine", "TouchScreenKeyboard",
                    System::Object)
{
    using OrvexEngine::TouchScreenKeyboard;
    using OrvexEngine::TouchScreenKeyboardType;
    using Open7 = TouchScreenKeyboard* (*)(System::String*, TouchScreenKeyboardType, bool, bool, bool, bool, System::String*);
    using Open5 = TouchScreenKeyboard* (*)(System::String*, TouchScreenKeyboardType, bool, bool, bool);
    using Open4 = TouchScreenKeyboard* (*)(System::String*, TouchScreenKeyboardType, bool, bool);
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&TouchScreenKeyboard::keyboardWrapper>("keyboardWrapper", kFieldPrivate);
    c.Constructor<&TouchScreenKeyboard::_ctor>();
    // The three overloads share one managed name, so the cast to a function pointer type picks
    // which one each line registers.
    c.Method<static_cast<Open7>(&TouchScreenKeyboard::Open)>("Open");
    c.Method<static_cast<Open5>(&TouchScreenKeyboard::Open)>("Open");
    c.Method<static_cast<Open4>(&TouchScreenKeyboard::Open)>("Open");
    c.Method<&TouchScreenKeyboard::Destroy>("Destroy", kMethodPrivate);
    // Registered as an override of the finalizer, with family access rather than public.
    c.Virtual<&TouchScreenKeyboard::Finalize>("Finalize", kMethodFamily);
    c.Property<&TouchScreenKeyboard::get_text, &TouchScreenKeyboard::set_text>("text");
    c.Property<&TouchScreenKeyboard::get_active, &TouchScreenKeyboard::set_active>("active");
    c.Property<&TouchScreenKeyboard::get_done>("done");
    c.Property<&TouchScreenKeyboard::get_wasCanceled>("wasCanceled");
    // Write-only: the null getter leaves managed code with a setter and nothing to read.
    c.Property<nullptr, &TouchScreenKeyboard::set_hideInput>("hideInput");
    c.Property<&TouchScreenKeyboard::get_isSupported>("isSupported");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Stands in for the placeholder in the shorter overloads, which thus pass a real empty string and
// not null.
System::String* EmptyText() { return System::String::FromUtf8(""); }
}

// Does not write keyboardWrapper itself; the native helper receives this object along with the
// options.
void TouchScreenKeyboard::_ctor(System::String* text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                bool multiline, bool secure, bool alert, System::String* textPlaceholder)
{
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments{};
    arguments.keyboardType = static_cast<uint32_t>(keyboardType);
    // Each bool is widened to exactly 0 or 1, because the native side reads 32-bit integers and
    // not single bytes.
    arguments.autocorrection = autocorrection ? 1u : 0u;
    arguments.multiline = multiline ? 1u : 0u;
    arguments.secure = secure ? 1u : 0u;
    arguments.alert = alert ? 1u : 0u;
    // The argument block lives on this stack frame, so its address is good only for the length of
    // the call.
    TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper::Invoke(this, &arguments, RawString(text),
                                                                              RawString(textPlaceholder));
}

// Allocates the object and runs _ctor; the arguments go on in the order _ctor declares them.
TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure, bool alert,
                                               System::String* textPlaceholder)
{
    return xelcor::New<TouchScreenKeyboard>(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure)
{
    // The alert flag is off and the placeholder empty.
    return Open(text, keyboardType, autocorrection, multiline, secure, false, EmptyText());
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(System::String* text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline)
{
    // Turns secure off as well. It calls the longest overload directly, so a change to the
    // defaults of the five-argument form does not carry over to this one.
    return Open(text, keyboardType, autocorrection, multiline, false, false, EmptyText());
}

System::String* TouchScreenKeyboard::get_text() { return ManagedString(TouchScreenKeyboard_get_text::Invoke(this)); }
void TouchScreenKeyboard::set_text(System::String* value) { TouchScreenKeyboard_set_text::Invoke(this, RawString(value)); }
bool TouchScreenKeyboard::get_active() { return TouchScreenKeyboard_get_active::Invoke(this); }
void TouchScreenKeyboard::set_active(bool value) { TouchScreenKeyboard_set_active::Invoke(this, value); }
bool TouchScreenKeyboard::get_done() { return TouchScreenKeyboard_get_done::Invoke(this); }
bool TouchScreenKeyboard::get_wasCanceled() { return TouchScreenKeyboard_get_wasCanceled::Invoke(this); }
// Static, so no object is passed: the setting applies to no particular keyboard instance.
void TouchScreenKeyboard::set_hideInput(bool value) { TouchScreenKeyboard_set_hideInput::Invoke(value); }
void TouchScreenKeyboard::Destroy() { TouchScreenKeyboard_Destroy::Invoke(this); }

bool TouchScreenKeyboard::get_isSupported() { return IsSupportedOn(static_cast<int32_t>(Application::get_platform())); }

// Takes the platform as a plain number, so the decision can be made for a platform other than the
// running one. The answer is an allow list: 8 gives true, while 9, like every number not listed,
// falls to the default and gives false.
bool TouchScreenKeyboard::IsSupportedOn(int32_t platform)
{
    switch (platform)
    {
    case 8: case 11: case 21: case 22: case 23: case 26: case 30: case 31:
        return true;
    default:
        return false;
    }
}

void TouchScreenKeyboard::Finalize()
{
    // Works as a finally block. The guard is built before Destroy runs, so its destructor calls
    // the base finalizer after Destroy, both on a normal return and while an exception unwinds the
    // frame.
    struct BaseFinalizer
    {
        TouchScreenKeyboard* self;
        // The qualified name selects the base version; a plain Finalize() on this pointer would
        // call this class's own method again and never end.
        ~BaseFinalizer() { self->System::Object::Finalize(); }
    } base{this};
    Destroy();
}
}
