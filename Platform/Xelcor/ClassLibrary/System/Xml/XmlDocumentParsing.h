#pragma once

// The XML reader's parsing of outside text: a well-formed document with one root element,
// no document type declaration (so no DTD is read and no entity but the predefined ones and
// character references is resolved) and elements nested at most kMaximumXmlNesting deep.
// Anything else raises InvalidOperationException "There is an error in XML document", with
// the line and column where the parser stopped and the reason.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace System::Xml
{
inline constexpr int kMaximumXmlNesting = 64;

// The text is a managed string's UTF-16; pugixml reads it in place of a conversion of ours.
void ParseXmlDocument(std::u16string_view text, pugi::xml_document& document);
[[noreturn]] void RaiseXmlDocumentError(const std::string& reason);
}
