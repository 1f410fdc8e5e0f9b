/*
 * Logs the refusal out of line, which keeps the logging header out of CallbackArray.h.
 */
#include "Runtime/CoreServices/Modules/CallbackArray.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"

void ReportCallbackRegistrationFailed()
{
    PostLogEntry("Callback registration failed. Increase kMaxCallback.", 0, "", __LINE__, kLogModeLimitError);
}
