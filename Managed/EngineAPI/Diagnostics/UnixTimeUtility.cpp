/*
 * Converts a date to Unix milliseconds by subtracting tick counts. The epoch is set by the static
 * constructor, so the conversion makes sure that it has run before reading it.
 */
#include "Managed/EngineAPI/Diagnostics/UnixTimeUtility.h"

#include <cmath>

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UnixTimeUtility, OrvexEngine::kEngineImageName, "OrvexEngine", "UnixTimeUtility",
                    System::Object)
{
    using OrvexEngine::UnixTimeUtility;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&UnixTimeUtility::epoch>("epoch", kFieldPrivate | kFieldInitOnly);
    c.StaticConstructor(&UnixTimeUtility::StaticConstructor);
    c.Method<&UnixTimeUtility::ToUnixTimeMilliseconds>("ToUnixTimeMilliseconds");
}

namespace OrvexEngine
{
System::DateTime UnixTimeUtility::epoch{};

void UnixTimeUtility::StaticConstructor()
{
    epoch._ctor(621355968000000000, System::DateTimeKind::Utc);
}

int64_t UnixTimeUtility::ToUnixTimeMilliseconds(System::DateTime date)
{
    xelcor::EnsureInitialized<UnixTimeUtility>();
    // A tick is 100 nanoseconds, so 10000 ticks make a millisecond. A date 25000 ticks past the
    // epoch gives 2.5 and rounds to 2; 35000 ticks give 3.5 and round to 4.
    double milliseconds = static_cast<double>(date.ToUniversalTime().m_ticks - epoch.m_ticks) / 10000.0;
    // The default rounding mode takes halves to the even neighbour.
    return xelcor::CheckedConvert<int64_t>(std::nearbyint(milliseconds));
}
}
