#pragma once

// System.Xml.XmlNodeType: the kinds of node the XML reader stops on, with the platform's values.

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace System::Xml
{
enum class XmlNodeType : int32_t
{
    None = 0,
    Element = 1,
    Attribute = 2,
    Text = 3,
    CDATA = 4,
    Whitespace = 13,
    EndElement = 15,
};
}
XELCOR_MANAGED_ENUM(System::Xml::XmlNodeType);
