// Every class of the core library, described when the runtime starts so that lookups by
// name find them.
#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/AppDomain.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/ArrayList.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTimeOffset.h"
#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"
#include "Platform/Xelcor/ClassLibrary/System/Guid.h"
#include "Platform/Xelcor/ClassLibrary/System/Uri.h"
#include "Platform/Xelcor/ClassLibrary/System/Environment.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/File.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringReader.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringWriter.h"
#include "Platform/Xelcor/ClassLibrary/System/Math.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/Random.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryFormatter.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/SerializationException.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Text/StringBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Threading/Monitor.h"
#include "Platform/Xelcor/ClassLibrary/System/Threading/Thread.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Schema/XmlSchema.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/IXmlSerializable.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"
#include "Platform/Xelcor/Runtime.h"

namespace xelcor
{
// Works in two steps. RegisterAssembly first gets the classes that have one fixed C++ type, as a
// list of their Class functions. The two loops then make records for generic definitions, which
// have a name and a parameter count but no Class function, because a template such as Func has one
// only once its arguments are filled in. Everything goes in under kCorlibImageName, the same
// constant that the Record functions of Action, Func and Dictionary pass to InflatedRecordOf, so a
// definition and its instantiations agree on their image. The using directive lets the list write
// Collections::ArrayList for System::Collections::ArrayList.
void RegisterCorlibClasses()
{
    using namespace System;
    // The list holds the addresses of the Class functions, not their results, so building it runs
    // none of them. Types such as DateTimeKind and IO::FileMode, which are enums in .NET, go in
    // through xelcor::TypeTraits, because a C++ enum cannot carry a static Class member. The array
    // and collection code raises its exceptions by strings, such as System with ArgumentException,
    // and the classes behind those strings are listed here; keep the two in step when renaming or
    // removing one. Action<> is listed as an ordinary class, since the delegate without parameters
    // is not generic in managed code.
    RegisterAssembly(kCorlibImageName,
                     {
                         &Object::Class, &ValueType::Class, &Enum::Class, &Attribute::Class, &ObsoleteAttribute::Class, &String::Class, &Array::Class,
                         &Type::Class, &Void::Class, &Boolean::Class, &Char::Class, &SByte::Class, &Byte::Class,
                         &Int16::Class, &UInt16::Class, &Int32::Class, &UInt32::Class, &Int64::Class, &UInt64::Class,
                         &Single::Class, &Double::Class, &IntPtr::Class,
                         &Exception::Class, &SystemException::Class, &NullReferenceException::Class,
                         &IndexOutOfRangeException::Class, &InvalidCastException::Class, &ArrayTypeMismatchException::Class,
                         &ArithmeticException::Class, &OverflowException::Class, &DivideByZeroException::Class,
                         &InvalidOperationException::Class, &NotSupportedException::Class, &NotImplementedException::Class,
                         &FormatException::Class, &UriFormatException::Class, &TypeLoadException::Class, &OutOfMemoryException::Class, &MemberAccessException::Class,
                         &MissingMemberException::Class, &MissingMethodException::Class, &ObjectDisposedException::Class,
                         &ArgumentException::Class, &ArgumentNullException::Class, &ArgumentOutOfRangeException::Class,
                         &TypeInitializationException::Class, &Collections::Generic::KeyNotFoundException::Class,
                         &Delegate::Class, &MulticastDelegate::Class, &UnhandledExceptionEventArgs::Class,
                         &UnhandledExceptionEventHandler::Class, &AppDomain::Class, &Threading::Thread::Class,
                         &IDisposable::Class, &Collections::IEnumerator::Class, &Collections::IEnumerable::Class,
                         &Collections::IteratorEnumerator::Class, &Math::Class, &Text::StringBuilder::Class,
                         &Action<>::Class, &Reflection::MemberInfo::Class, &Reflection::MethodInfo::Class,
                         &Reflection::FieldInfo::Class, &Reflection::PropertyInfo::Class,
                         &Reflection::ConstructorInfo::Class, &Reflection::ParameterInfo::Class,
                         &Reflection::TargetInvocationException::Class, &Reflection::TargetParameterCountException::Class,
                         &Reflection::AmbiguousMatchException::Class, &xelcor::TypeTraits<Reflection::BindingFlags>::Class,
                         &Activator::Class, &Collections::IList::Class, &Collections::IDictionary::Class,
                         &Collections::ArrayList::Class, &Collections::Hashtable::Class, &DateTime::Class, &DateTimeOffset::Class, &Decimal::Class, &Guid::Class, &Uri::Class, &Environment::Class,
                         &Random::Class, &xelcor::TypeTraits<DateTimeKind>::Class, &Threading::Monitor::Class,
                         &Threading::SynchronizationLockException::Class, &GC::Class, &IO::IOException::Class,
                         &IO::FileNotFoundException::Class, &IO::Stream::Class, &IO::FileStream::Class, &IO::File::Class,
                         &xelcor::TypeTraits<IO::FileMode>::Class,
                         &Runtime::Serialization::SerializationException::Class,
                         &Runtime::Serialization::Formatters::Binary::BinaryFormatter::Class,
                         &IO::TextWriter::Class, &IO::StringWriter::Class, &IO::TextReader::Class, &IO::StringReader::Class,
                         &xelcor::TypeTraits<Xml::Formatting>::Class, &Xml::XmlTextWriter::Class, &Xml::XmlReader::Class,
                         &Xml::Serialization::XmlSerializer::Class,
                         &xelcor::TypeTraits<Xml::XmlNodeType>::Class, &Xml::Schema::XmlSchema::Class,
                         &Xml::Serialization::IXmlSerializable::Class,
                     });
    // Generic definitions, found by name; each instantiation has its own record.
    for (const char* name : {"List`1", "Dictionary`2", "KeyValuePair`2", "HashSet`1", "Queue`1", "Stack`1", "IEnumerable`1",
                             "IEnumerator`1"})
        GenericDefinitionRecord(kCorlibImageName, "System.Collections.Generic", name);
    // The number after the backtick counts type parameters, and for Func that includes the result:
    // Func`5 takes four parameters and returns a fifth type, while Action`4 takes four and returns
    // nothing. Plain Action is absent because it has no type parameters and is in the class list
    // above. The spelling has to match what the Record functions pass to InflatedRecordOf, which
    // for delegates comes from kActionNames, kFuncNames and the literal in Comparison. A delegate
    // with more parameters therefore needs a longer name table and a looser static_assert in
    // Action.h as well as a name here.
    for (const char* name : {"Action`1", "Action`2", "Action`3", "Action`4", "Func`1", "Func`2", "Func`3", "Func`4", "Func`5", "Comparison`1", "Nullable`1"})
        GenericDefinitionRecord(kCorlibImageName, "System", name);
}
}
