#pragma once

// System.AppDomain: the one domain and its UnhandledException event, raised for exceptions
// that no caller caught.

#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace System
{
struct UnhandledExceptionEventArgs : Object
{
    Object* m_exception;
    bool m_isTerminating;

    XELCOR_MANAGED_CLASS();

    Object* get_ExceptionObject() { return m_exception; }
    bool get_IsTerminating() { return m_isTerminating; }
};

struct UnhandledExceptionEventHandler
    : TypedDelegate<UnhandledExceptionEventHandler, void(Object*, UnhandledExceptionEventArgs*)>
{
    XELCOR_MANAGED_CLASS();
};

struct AppDomain : Object
{
    UnhandledExceptionEventHandler* m_unhandledException;

    XELCOR_MANAGED_CLASS();

    static AppDomain* s_CurrentDomain;
    static AppDomain* get_CurrentDomain();
    void add_UnhandledException(UnhandledExceptionEventHandler* handler);
    void remove_UnhandledException(UnhandledExceptionEventHandler* handler);

    // Handlers that raise are ignored: there is nobody left to tell.
    static void RaiseUnhandledException(XelcorObject* exception);
};
}
