/*
 * Raises managed exceptions from UTF-8 messages. The two engine exceptions are allocated here with
 * a managed string and raised as objects, while the System ones are raised by namespace and name
 * through the core library helper. None of the helpers returns, so callers need no path after
 * them.
 */
#include "Game/Kit/Targeting/TargetingTexts.h"

#include "Managed/EngineAPI/Components/CullingGroup.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Quillomar::TargetingTexts
{
void RaiseComponentRequired(const std::string& message)
{
    xelcor::Raise(reinterpret_cast<XelcorObject*>(
        xelcor::New<OrvexEngine::ComponentRequiredException>(System::String::FromUtf8(message))));
}

void RaiseReferenceRequired(const std::string& message)
{
    xelcor::Raise(reinterpret_cast<XelcorObject*>(
        xelcor::New<OrvexEngine::ReferenceRequiredException>(System::String::FromUtf8(message))));
}

void RaiseNotImplemented(const std::string& message)
{
    // Passed as a C string, so the text ends at its first null character.
    xelcor::RaiseCorlibException("System", "NotImplementedException", message.c_str());
}

void RaiseInvalidCast(const std::string& message)
{
    xelcor::RaiseCorlibException("System", "InvalidCastException", message.c_str());
}

void RaiseNullReference(const std::string& message)
{
    xelcor::RaiseCorlibException("System", "NullReferenceException", message.c_str());
}
}
