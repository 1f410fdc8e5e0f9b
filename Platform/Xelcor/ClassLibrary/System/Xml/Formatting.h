#pragma once

// System.Xml.Formatting: whether an XML text writer indents child elements.

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace System::Xml
{
enum class Formatting : int32_t
{
    None = 0,
    Indented = 1,
};
}
XELCOR_MANAGED_ENUM(System::Xml::Formatting);
