/*
 * Builds a managed address object around a single string. The constructor checks only that the
 * text opens with a scheme and a colon, then keeps the reference it was given, which ToString and
 * OriginalString both hand back. Nothing is split, normalised or unescaped.
 */
#include "Platform/Xelcor/ClassLibrary/System/Uri.h"

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Uri, xelcor::kCorlibImageName, "System", "Uri", System::Object)
{
    using System::Uri;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&Uri::m_String>("m_String", kFieldPrivate);
    c.Constructor<&Uri::_ctor>();
    c.Virtual<&Uri::ToString>("ToString");
    c.Property<&Uri::get_OriginalString>("OriginalString");
}

namespace System
{
void Uri::_ctor(String* uriString)
{
    if (uriString == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: uriString");
    std::u16string_view text = uriString->View();
    size_t colon = text.find(u':');
    // The first colon ends the scheme, so "a:b:c" is judged by "a" alone, and a colon at index 0
    // leaves no scheme.
    bool hasScheme = colon != std::u16string_view::npos && colon > 0;
    for (size_t i = 0; hasScheme && i < colon; ++i)
    {
        char16_t unit = text[i];
        // Digits, plus, minus and point count only after the first unit: "h2:x" passes, while
        // "2h:x" fails at i = 0, which also ends the loop.
        bool schemeUnit = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                          (i > 0 && ((unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-' || unit == u'.'));
        hasScheme = schemeUnit;
    }
    if (!hasScheme)
        xelcor::RaiseCorlibException("System", "UriFormatException", "Invalid URI: The format of the URI could not be determined.");
    m_String = uriString;
}
}
