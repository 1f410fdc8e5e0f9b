#include "Managed/Analytics/AnalyticsResultCode.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::Analytics::AnalyticsResultCode, OrvexEngine::kAnalyticsImageName,
                   "OrvexEngine.Analytics", "AnalyticsResultCode")
{
    c.EnumValue("Success", 0);
    c.EnumValue("NotStarted", 1);
    c.EnumValue("Disabled", 2);
    c.EnumValue("TooManyParameters", 3);
    c.EnumValue("TooLong", 4);
    c.EnumValue("RateLimited", 5);
    c.EnumValue("InvalidArgument", 6);
    c.EnumValue("PlatformNotSupported", 7);
}
