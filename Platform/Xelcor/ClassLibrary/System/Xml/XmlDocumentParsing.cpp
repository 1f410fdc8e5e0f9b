#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlDocumentParsing.h"

#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Xelcor/SemanticChecks.h"

namespace System::Xml
{
namespace
{
// Keeps white space when it is a value's whole text (a string of blanks); the document type
// declaration is parsed only to be refused; text beside the root element is kept as a node
// (a fragment's) so that it can be refused too.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

// The parser counts its offset in its own UTF-8 copy; for a text beyond ASCII the place is
// near the fault rather than on it.
std::pair<int, int> LineAndColumnAt(std::u16string_view text, ptrdiff_t offset)
{
    int line = 1;
    int column = 1;
    for (ptrdiff_t i = 0; i < offset && size_t(i) < text.size(); ++i)
    {
        if (text[size_t(i)] == u'\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    return {line, column};
}

// Depth-first without recursion, so that the check itself needs no deep stack.
void CheckNesting(const pugi::xml_node& root)
{
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 0}};
    while (!pending.empty())
    {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node.type() == pugi::node_doctype)
            RaiseXmlDocumentError("DTD is prohibited in this XML document.");
        if (depth > kMaximumXmlNesting)
            RaiseXmlDocumentError("Elements are nested more than " + std::to_string(kMaximumXmlNesting) + " deep.");
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            pending.emplace_back(child, depth + 1);
    }
}

// One root element, and nothing but markup around it (the parser takes more).
void CheckDocumentLevel(const pugi::xml_document& document)
{
    int elements = 0;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
    {
        const bool blank = child.type() == pugi::node_pcdata &&
                           std::string_view(child.value()).find_first_not_of(" \t\r\n") == std::string_view::npos;
        if ((child.type() == pugi::node_pcdata && !blank) || child.type() == pugi::node_cdata)
            RaiseXmlDocumentError("Data at the root level is invalid.");
        if (child.type() == pugi::node_element)
            ++elements;
    }
    if (elements == 0)
        RaiseXmlDocumentError("Root element is missing.");
    if (elements > 1)
        RaiseXmlDocumentError("There are multiple root elements.");
}
}

void RaiseXmlDocumentError(const std::string& reason)
{
    const std::string message = "There is an error in XML document. " + reason;
    xelcor::RaiseCorlibException("System", "InvalidOperationException", message.c_str());
}

void ParseXmlDocument(std::u16string_view text, pugi::xml_document& document)
{
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size() * sizeof(char16_t), kParseOptions, pugi::encoding_utf16_le);
    if (!result)
    {
        const auto [line, column] = LineAndColumnAt(text, result.offset);
        RaiseXmlDocumentError("(" + std::to_string(line) + ", " + std::to_string(column) + ") " + result.description());
    }
    CheckNesting(document);
    CheckDocumentLevel(document);
}
}
