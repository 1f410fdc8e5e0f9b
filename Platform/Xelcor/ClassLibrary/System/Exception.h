#pragma once

// System.Exception and the exception classes the runtime and the class library raise.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Exception : Object
{
    String* _message;
    Exception* _innerException;
    String* _stackTraceString;
    // The result code a host sees for the exception; classes that define their own set it in
    // their constructors.
    int32_t _HResult;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    void _ctor(String* message) { _message = message; }
    void _ctor(String* message, Exception* innerException)
    {
        _message = message;
        _innerException = innerException;
    }
    String* get_Message();
    String* get_StackTrace() { return _stackTraceString; }
    Exception* get_InnerException() { return _innerException; }
    int32_t get_HResult() { return _HResult; }
    void set_HResult(int32_t value) { _HResult = value; }
    String* ToString();

    // A new exception of a class derived from Exception, with its message, no constructor run.
    static Exception* Create(XelcorClass* klass, String* message);
};

// Classes that add nothing to their parent's fields.
#define XELCOR_EXCEPTION_CLASS(Name, Parent) \
    struct Name : Parent                      \
    {                                         \
        XELCOR_MANAGED_CLASS();               \
    }

XELCOR_EXCEPTION_CLASS(SystemException, Exception);
XELCOR_EXCEPTION_CLASS(NullReferenceException, SystemException);
XELCOR_EXCEPTION_CLASS(IndexOutOfRangeException, SystemException);
XELCOR_EXCEPTION_CLASS(InvalidCastException, SystemException);
XELCOR_EXCEPTION_CLASS(ArrayTypeMismatchException, SystemException);
XELCOR_EXCEPTION_CLASS(ArithmeticException, SystemException);
XELCOR_EXCEPTION_CLASS(OverflowException, ArithmeticException);
XELCOR_EXCEPTION_CLASS(DivideByZeroException, ArithmeticException);
XELCOR_EXCEPTION_CLASS(InvalidOperationException, SystemException);
XELCOR_EXCEPTION_CLASS(NotSupportedException, SystemException);
XELCOR_EXCEPTION_CLASS(NotImplementedException, SystemException);
XELCOR_EXCEPTION_CLASS(FormatException, SystemException);
XELCOR_EXCEPTION_CLASS(UriFormatException, FormatException);
XELCOR_EXCEPTION_CLASS(TypeLoadException, SystemException);
XELCOR_EXCEPTION_CLASS(OutOfMemoryException, SystemException);
XELCOR_EXCEPTION_CLASS(MemberAccessException, SystemException);
XELCOR_EXCEPTION_CLASS(MissingMemberException, MemberAccessException);
XELCOR_EXCEPTION_CLASS(MissingMethodException, MissingMemberException);
XELCOR_EXCEPTION_CLASS(ObjectDisposedException, InvalidOperationException);

struct ArgumentException : SystemException
{
    String* _paramName;
    XELCOR_MANAGED_CLASS();
};
XELCOR_EXCEPTION_CLASS(ArgumentNullException, ArgumentException);
XELCOR_EXCEPTION_CLASS(ArgumentOutOfRangeException, ArgumentException);

struct TypeInitializationException : SystemException
{
    String* _typeName;
    XELCOR_MANAGED_CLASS();
};

namespace Collections::Generic
{
XELCOR_EXCEPTION_CLASS(KeyNotFoundException, SystemException);
}
}
