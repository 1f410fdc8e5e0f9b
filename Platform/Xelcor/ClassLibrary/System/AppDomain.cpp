/*
 * Describes the domain, its event arguments and its handler delegate to the runtime, and carries
 * an uncaught exception to the subscribed handlers. Subscribing and unsubscribing replace one
 * combined delegate held by the single AppDomain object, and RaiseUnhandledException invokes that
 * delegate. The object is made on first use, whether by a subscriber or by the raise itself.
 */
#include "Platform/Xelcor/ClassLibrary/System/AppDomain.h"

#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::UnhandledExceptionEventArgs, xelcor::kCorlibImageName, "System", "UnhandledExceptionEventArgs",
                    System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&System::UnhandledExceptionEventArgs::m_exception>("_exception", kFieldPrivate);
    c.Field<&System::UnhandledExceptionEventArgs::m_isTerminating>("_isTerminating", kFieldPrivate);
    c.Method<&System::UnhandledExceptionEventArgs::get_ExceptionObject>("get_ExceptionObject");
    c.Method<&System::UnhandledExceptionEventArgs::get_IsTerminating>("get_IsTerminating");
}

XELCOR_DEFINE_CLASS(System::UnhandledExceptionEventHandler, xelcor::kCorlibImageName, "System", "UnhandledExceptionEventHandler",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(System::AppDomain, xelcor::kCorlibImageName, "System", "AppDomain", System::Object)
{
    using System::AppDomain;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&AppDomain::m_unhandledException>("UnhandledException", kFieldPrivate);
    c.StaticField<&AppDomain::s_CurrentDomain>("s_CurrentDomain", kFieldPrivate);
    // Event accessors are ordinary methods marked with the special-name flag, as .NET metadata has
    // them.
    c.Method<&AppDomain::add_UnhandledException>("add_UnhandledException", kMethodPublic | kMethodSpecialName);
    c.Method<&AppDomain::remove_UnhandledException>("remove_UnhandledException", kMethodPublic | kMethodSpecialName);
    c.Property<&AppDomain::get_CurrentDomain>("CurrentDomain");
}

namespace System
{
AppDomain* AppDomain::s_CurrentDomain = nullptr;

AppDomain* AppDomain::get_CurrentDomain()
{
    // Later calls return the same object, so handlers added through one call are seen by the next.
    if (s_CurrentDomain == nullptr)
        s_CurrentDomain = reinterpret_cast<AppDomain*>(xelcor::NewObject(Class()));
    return s_CurrentDomain;
}

void AppDomain::add_UnhandledException(UnhandledExceptionEventHandler* handler)
{
    // Combine returns the joined delegate instead of changing its arguments, so the result has to
    // be stored back. With no handler yet, the result is the new handler itself.
    m_unhandledException = static_cast<UnhandledExceptionEventHandler*>(Delegate::Combine(m_unhandledException, handler));
}

void AppDomain::remove_UnhandledException(UnhandledExceptionEventHandler* handler)
{
    // Removing the last handler gives null, which RaiseUnhandledException tests for.
    m_unhandledException = static_cast<UnhandledExceptionEventHandler*>(Delegate::Remove(m_unhandledException, handler));
}

void AppDomain::RaiseUnhandledException(XelcorObject* exception)
{
    // The try covers the allocations as well as the handlers, so a ManagedException from either
    // ends here; other C++ exceptions pass through.
    try
    {
        AppDomain* domain = get_CurrentDomain();
        // Tested first so that no arguments object is allocated when nobody listens.
        if (domain->m_unhandledException == nullptr)
            return;
        auto* arguments = reinterpret_cast<UnhandledExceptionEventArgs*>(xelcor::NewObject(UnhandledExceptionEventArgs::Class()));
        arguments->m_exception = static_cast<Object*>(exception);
        arguments->m_isTerminating = true;
        domain->m_unhandledException->Invoke(domain, arguments);
    }
    catch (const xelcor::ManagedException&)
    {
    }
}
}
