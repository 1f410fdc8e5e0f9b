#pragma once

// The player's gender as a game reports it: 0, 1, or any other value for unknown.

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Analytics
{
enum class UserGender : int32_t
{
    Male = 0,
    Female = 1,
    Unknown = 2,
};

// The text the user-information event carries: "M", "F", and "U" for every other value.
System::String* UserGenderText(UserGender gender);
}  // namespace OrvexEngine::Analytics

XELCOR_MANAGED_ENUM(OrvexEngine::Analytics::UserGender);
