/*
 * Registers System.Exception and the exception classes derived from it with the runtime, and
 * builds and prints exception objects. Each definition gives the corlib image, the managed
 * namespace and name, and the parent. Two macros share the work: XELCOR_DEFINE_CLASS takes a body
 * that lists the members, and XELCOR_DEFINE_EXCEPTION covers classes that add none. Create makes
 * an object of a class picked at run time, while get_Message and ToString read the fields that
 * Create or a constructor filled.
 */
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::Exception, xelcor::kCorlibImageName, "System", "Exception", System::Object)
{
    using System::Exception;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // The managed names keep the underscores of the C++ fields, and all four fields are private,
    // so managed code reaches them through the accessors registered below.
    c.Field<&Exception::_message>("_message", kFieldPrivate);
    c.Field<&Exception::_innerException>("_innerException", kFieldPrivate);
    c.Field<&Exception::_stackTraceString>("_stackTraceString", kFieldPrivate);
    c.Field<&Exception::_HResult>("_HResult", kFieldPrivate);
    // _ctor has three overloads, so &Exception::_ctor alone is ambiguous; each cast picks one
    // signature. A new overload needs its own line here before managed code can find it.
    c.Constructor<static_cast<void (Exception::*)()>(&Exception::_ctor)>();
    c.Constructor<static_cast<void (Exception::*)(System::String*)>(&Exception::_ctor)>();
    c.Constructor<static_cast<void (Exception::*)(System::String*, Exception*)>(&Exception::_ctor)>();
    c.Method<&Exception::get_HResult>("get_HResult");
    // The getter is registered without an access flag, while the setter is marked kMethodFamily:
    // derived classes may set the result code, other managed code only reads it.
    c.Method<&Exception::set_HResult>("set_HResult", kMethodFamily);
    c.Virtual<&Exception::ToString>("ToString");
    c.VirtualProperty<&Exception::get_Message>("Message");
    c.VirtualProperty<&Exception::get_StackTrace>("StackTrace");
    c.Property<&Exception::get_InnerException>("InnerException");
    // The property joins two accessors by name, so these strings must match the names registered
    // for them above.
    c.Property("HResult", "get_HResult", "set_HResult");
}

// Registers a class that has flags but no fields or constructors of its own. A class that gains a
// field needs a full XELCOR_DEFINE_CLASS body instead, as ArgumentException has for _paramName.
#define XELCOR_DEFINE_EXCEPTION(Type, Namespace, Name, Parent)                 \
    XELCOR_DEFINE_CLASS(Type, xelcor::kCorlibImageName, Namespace, Name, Parent) \
    {                                                                          \
        c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);            \
    }

// The last argument is the managed parent and must agree with the C++ parent given in Exception.h.
// It builds the chain that handlers match on: MissingMethodException goes up through
// MissingMemberException, MemberAccessException and SystemException to Exception, so a handler for
// any of these takes it. The lines need not follow that order; ArgumentNullException stands before
// its parent ArgumentException.
XELCOR_DEFINE_EXCEPTION(System::SystemException, "System", "SystemException", System::Exception)
XELCOR_DEFINE_EXCEPTION(System::NullReferenceException, "System", "NullReferenceException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::IndexOutOfRangeException, "System", "IndexOutOfRangeException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::InvalidCastException, "System", "InvalidCastException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::ArrayTypeMismatchException, "System", "ArrayTypeMismatchException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::ArithmeticException, "System", "ArithmeticException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::OverflowException, "System", "OverflowException", System::ArithmeticException)
XELCOR_DEFINE_EXCEPTION(System::DivideByZeroException, "System", "DivideByZeroException", System::ArithmeticException)
XELCOR_DEFINE_EXCEPTION(System::InvalidOperationException, "System", "InvalidOperationException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::NotSupportedException, "System", "NotSupportedException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::NotImplementedException, "System", "NotImplementedException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::FormatException, "System", "FormatException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::UriFormatException, "System", "UriFormatException", System::FormatException)
XELCOR_DEFINE_EXCEPTION(System::TypeLoadException, "System", "TypeLoadException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::OutOfMemoryException, "System", "OutOfMemoryException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::MemberAccessException, "System", "MemberAccessException", System::SystemException)
XELCOR_DEFINE_EXCEPTION(System::MissingMemberException, "System", "MissingMemberException", System::MemberAccessException)
XELCOR_DEFINE_EXCEPTION(System::MissingMethodException, "System", "MissingMethodException", System::MissingMemberException)
XELCOR_DEFINE_EXCEPTION(System::ObjectDisposedException, "System", "ObjectDisposedException", System::InvalidOperationException)
XELCOR_DEFINE_EXCEPTION(System::ArgumentNullException, "System", "ArgumentNullException", System::ArgumentException)
XELCOR_DEFINE_EXCEPTION(System::ArgumentOutOfRangeException, "System", "ArgumentOutOfRangeException", System::ArgumentException)
XELCOR_DEFINE_EXCEPTION(System::Collections::Generic::KeyNotFoundException, "System.Collections.Generic", "KeyNotFoundException",
                        System::SystemException)

XELCOR_DEFINE_CLASS(System::ArgumentException, xelcor::kCorlibImageName, "System", "ArgumentException", System::SystemException)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // Declared once here; ArgumentNullException and ArgumentOutOfRangeException inherit the field.
    c.Field<&System::ArgumentException::_paramName>("_paramName", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(System::TypeInitializationException, xelcor::kCorlibImageName, "System", "TypeInitializationException",
                    System::SystemException)
{
    // Sealed, unlike the other exception classes here, so managed code cannot derive from it.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&System::TypeInitializationException::_typeName>("_typeName", kFieldPrivate);
}

namespace System
{
// The class is known only at run time, so the object comes from NewObject and is cast. The cast is
// unchecked: a klass not derived from Exception would have its memory written as if it held
// _message. Only the message is set here; a result code that the class sets in its constructor is
// not.
Exception* Exception::Create(XelcorClass* klass, String* message)
{
    auto* exception = reinterpret_cast<Exception*>(xelcor::NewObject(klass));
    exception->_message = message;
    return exception;
}

String* Exception::get_Message()
{
    // A null message, as the parameterless constructor leaves it, comes back as an empty string,
    // so callers of this getter need no null check.
    return _message != nullptr ? _message : String::Allocate(0);
}

// Builds the text from the class name, message, inner exception and stack trace, in that order,
// leaving out the parts that are missing. With message "outer" and an inner exception that prints
// as "B: inner", a class A.E gives "A.E: outer ---> B: inner", then the line that ends the inner
// trace, then its own trace.
String* Exception::ToString()
{
    // klass is the class of the object itself, so a derived exception prints its own name although
    // this method is inherited.
    std::string text = xelcor::FullName(klass);
    std::string message = String::ToUtf8(_message);
    if (!message.empty())
        text += ": " + message;
    // The virtual call lets an inner exception with its own ToString print itself. If that one has
    // an inner exception too, the call nests, so the whole chain appears from the outermost
    // inwards.
    if (_innerException != nullptr)
        text += " ---> " + String::ToUtf8(_innerException->ToStringVirtual()) + "\n  --- End of inner exception stack trace ---";
    if (_stackTraceString != nullptr && _stackTraceString->m_length > 0)
        text += "\n" + _stackTraceString->ToUtf8();
    return String::FromUtf8(text);
}
}
