#pragma once

// The XML serializer's parsing of outside text: a well-formed document with one root element,
// no document type declaration (so no DTD is read and no entity but the predefined ones and
// character references is resolved) and elements nested at most kMaximumXmlNesting deep.
// Anything else raises InvalidOperationException "There is an error in XML document", with
// the line and column where the parser stopped and the reason.

#include <string>

#include <pugixml.hpp>

namespace System::Xml::Serialization
{
inline constexpr int kMaximumXmlNesting = 64;

void ParseXmlDocument(const std::string& text, pugi::xml_document& document);
[[noreturn]] void RaiseXmlDocumentError(const std::string& reason);
}
