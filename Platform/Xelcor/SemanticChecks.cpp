/*
 * Builds the managed exceptions behind the header's inline checks and answers their runtime type
 * tests. Each raising function creates an exception object of its class and hands it to Raise; all
 * are declared noreturn, so callers such as NullCheck need no path for coming back.
 * IsInstanceOfClass serves both the cast templates and the array store check.
 */
#include "Platform/Xelcor/SemanticChecks.h"

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"

namespace xelcor
{
void RaiseCorlibException(const char* namespaze, const char* name, const char* message)
{
    XelcorClass* klass = ClassFromName(CorlibImage(), namespaze, name);
    // A name the core library lacks falls back to System::Exception, so the failure is still
    // raised, though under a more general class.
    if (klass == nullptr)
        klass = System::Exception::Class();
    Raise(System::Exception::Create(klass, message != nullptr ? System::String::FromUtf8(message) : nullptr));
}

void RaiseNullReference()
{
    Raise(System::Exception::Create(System::NullReferenceException::Class(), nullptr));
}

void RaiseIndexOutOfRange()
{
    Raise(System::Exception::Create(System::IndexOutOfRangeException::Class(),
                                    System::String::FromUtf8("Index was outside the bounds of the array.")));
}

void RaiseInvalidCast(const XelcorClass* from, const XelcorClass* to)
{
    std::string message = "Specified cast is not valid.";
    // Both names are needed for the detailed text; if either class is null, the general message
    // stands.
    if (from != nullptr && to != nullptr)
        message = "Unable to cast object of type '" + FullName(from) + "' to type '" + FullName(to) + "'.";
    Raise(System::Exception::Create(System::InvalidCastException::Class(), System::String::FromUtf8(message)));
}

void RaiseArrayTypeMismatch()
{
    Raise(System::Exception::Create(System::ArrayTypeMismatchException::Class(),
                                    System::String::FromUtf8("Attempted to access an element as a type incompatible with the array.")));
}

void RaiseOverflow()
{
    Raise(System::Exception::Create(System::OverflowException::Class(),
                                    System::String::FromUtf8("Arithmetic operation resulted in an overflow.")));
}

void RaiseDivideByZero()
{
    Raise(System::Exception::Create(System::DivideByZeroException::Class(),
                                    System::String::FromUtf8("Attempted to divide by zero.")));
}

bool IsInstanceOfClass(const XelcorObject* object, const XelcorClass* klass)
{
    // Null is an instance of nothing, so `as` yields null; CastClass and CheckArrayStore let null
    // through before asking.
    if (object == nullptr)
        return false;
    const XelcorClass* actual = object->klass;
    if (ClassIsSubclassOf(actual, klass, true))
        return true;
    // Array covariance: a Derived[] is a Base[] for reference elements.
    if (actual->kind == XelcorClassKind::kArray && klass->kind == XelcorClassKind::kArray &&
        !actual->elementClass->IsValueType() && !klass->elementClass->IsValueType())
        return ClassIsSubclassOf(actual->elementClass, klass->elementClass, true);
    // An int[] tested against object[] ends here, because covariance excludes value-type elements.
    return false;
}

void CheckArrayStore(const XelcorObject* array, XelcorObject* value)
{
    // Tests against the array's runtime element class: storing a Base into a Derived[] held as
    // Base[] raises. A null value passes without the array being read; otherwise the array must be
    // non-null.
    if (value != nullptr && !IsInstanceOfClass(value, array->klass->elementClass))
        RaiseArrayTypeMismatch();
}
}
