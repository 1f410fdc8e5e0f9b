/*
 * Describes the gender enum to the managed runtime and turns a value into the letter that events
 * carry.
 */
#include "Managed/Analytics/UserGender.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_ENUM(OrvexEngine::Analytics::UserGender, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                   "UserGender")
{
    c.EnumValue("Male", 0);
    c.EnumValue("Female", 1);
    c.EnumValue("Unknown", 2);
}

namespace OrvexEngine::Analytics
{
System::String* UserGenderText(UserGender gender)
{
    switch (gender)
    {
    case UserGender::Male:
        return System::String::FromUtf8("M");
    case UserGender::Female:
        return System::String::FromUtf8("F");
    // Takes Unknown and any number without an enumerator: 7 cast to UserGender also gives "U".
    default:
        return System::String::FromUtf8("U");
    }
}
}  // namespace OrvexEngine::Analytics
