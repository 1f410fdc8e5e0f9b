#pragma once

// System.Uri: an address kept as the text it was made from.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Uri : Object
{
    String* m_String;

    XELCOR_MANAGED_CLASS();

    // ArgumentNullException for null text, UriFormatException for text without a scheme.
    void _ctor(String* uriString);
    String* ToString() { return m_String; }
    String* get_OriginalString() { return m_String; }
};
}
