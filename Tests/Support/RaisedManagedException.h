#pragma once

// What a managed call raised, for tests of managed code (header only, for programs that link the
// managed runtime): the exception's class name and message, both empty when the call returned.

#include <functional>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

struct RaisedException
{
    std::string className;
    std::string message;
};

inline RaisedException RaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        auto* exception = reinterpret_cast<System::Exception*>(raised.Exception());
        return {exception->klass->name, System::String::ToUtf8(exception->get_Message())};
    }
    return {};
}
