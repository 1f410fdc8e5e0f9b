/*
 * Writes markup piece by piece to a text writer, keeping a stack of open element names and a flag
 * for a start tag whose closing bracket is still owed. Whatever is written next settles that flag:
 * an immediate WriteEndElement makes the element empty, anything else first completes the tag.
 * Line breaks and indentation come from BeginElementLine, which uses the size of the stack as the
 * depth.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlTextWriter.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_ENUM(System::Xml::Formatting, xelcor::kCorlibImageName, "System.Xml", "Formatting")
{
    c.EnumValue("None", 0).EnumValue("Indented", 1);
}

XELCOR_DEFINE_CLASS(System::Xml::XmlTextWriter, xelcor::kCorlibImageName, "System.Xml", "XmlTextWriter", System::Object)
{
    using System::Xml::XmlTextWriter;
    c.Flags(kTypeAttributePublic);
    c.Field<&XmlTextWriter::_textWriter>("_textWriter", kFieldPrivate);
    c.Field<&XmlTextWriter::_formatting>("_formatting", kFieldPrivate);
    c.Field<&XmlTextWriter::_indentation>("_indentation", kFieldPrivate);
    c.Field<&XmlTextWriter::_openElements>("_openElements", kFieldPrivate);
    c.Field<&XmlTextWriter::_startTagOpen>("_startTagOpen", kFieldPrivate);
    c.Field<&XmlTextWriter::_written>("_written", kFieldPrivate);
    c.Constructor<&XmlTextWriter::_ctor>();
    c.Property<&XmlTextWriter::get_Formatting, &XmlTextWriter::set_Formatting>("Formatting");
    c.Property<&XmlTextWriter::get_Indentation, &XmlTextWriter::set_Indentation>("Indentation");
    c.Method<&XmlTextWriter::WriteRaw>("WriteRaw");
    c.Method<&XmlTextWriter::WriteStartElement>("WriteStartElement");
    c.Method<&XmlTextWriter::WriteEndElement>("WriteEndElement");
}

namespace System::Xml
{
namespace
{
constexpr int32_t kDefaultIndentation = 2;

// Works on single UTF-16 units, so both halves of a surrogate pair pass as characters beyond
// ASCII.
bool IsNameStartUnit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= 0x80;
}

bool IsNameUnit(char16_t c)
{
    return IsNameStartUnit(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

// Letters, digits, "_", "-", ".", ":" and characters beyond ASCII, not starting with a digit,
// "-" or ".".
void CheckElementName(String* name)
{
    // Must come before the look at units[0], which an empty name does not have.
    if (String::IsNullOrEmpty(name))
        xelcor::RaiseCorlibException("System", "ArgumentException", "The empty string '' is not a valid local name.");
    const std::u16string_view units = name->View();
    bool valid = IsNameStartUnit(units[0]);
    for (char16_t unit : units)
        valid = valid && IsNameUnit(unit);
    if (!valid)
        xelcor::RaiseCorlibException("System", "ArgumentException",
                                     ("Invalid name character in '" + name->ToUtf8() + "'.").c_str());
}
}

void XmlTextWriter::_ctor(IO::TextWriter* w)
{
    if (w == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: w");
    _textWriter = w;
    _formatting = Formatting::None;
    _indentation = kDefaultIndentation;
    _openElements = Collections::Generic::List<String*>::New();
}

void XmlTextWriter::set_Indentation(int32_t value)
{
    if (value < 0)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Indentation value must be greater than 0.");
    _indentation = value;
}

void XmlTextWriter::Write(std::u16string_view text)
{
    _textWriter->WriteVirtual(String::New(text));
    _written = true;
}

void XmlTextWriter::WriteRaw(String* data)
{
    // Completes the pending tag without a line break, so the text directly follows it.
    if (_startTagOpen)
        Write(u">");
    _startTagOpen = false;
    _textWriter->WriteVirtual(data);
    _written = true;
}

// Ends an open start tag; when indenting, a line of its own at the depth of the open elements.
void XmlTextWriter::BeginElementLine()
{
    if (_startTagOpen)
        Write(u">");
    _startTagOpen = false;
    // The first output gets no line break, so the text does not begin with a blank line. With an
    // indentation of 2 and two open elements, a line starts with four spaces.
    if (_formatting == Formatting::Indented && _written)
        Write(u"\n" + std::u16string(size_t(_indentation) * size_t(OpenElementCount()), u' '));
}

void XmlTextWriter::WriteStartElement(String* localName)
{
    // Checked before anything is written, so a refused name leaves the output and the pending tag
    // as they were.
    CheckElementName(localName);
    BeginElementLine();
    Write(u"<" + std::u16string(localName->View()));
    // Added only after the line was begun, so that the element is indented at its parent's depth
    // and its children one level deeper.
    _openElements->Add(localName);
    _startTagOpen = true;
}

void XmlTextWriter::WriteEndElement()
{
    const int32_t open = OpenElementCount();
    if (open == 0)
        xelcor::RaiseCorlibException("System", "InvalidOperationException", "There was no XML start tag open.");
    String* name = _openElements->get_Item(open - 1);
    // Taken off the stack before BeginElementLine counts it, so the end tag lines up with its
    // start tag.
    _openElements->RemoveAt(open - 1);
    if (_startTagOpen)
    {
        Write(u" />");
        _startTagOpen = false;
        return;
    }
    BeginElementLine();
    Write(u"</" + std::u16string(name->View()) + u">");
}

// The markup goes out unchecked and nothing is added to the stack, so an element left open in it
// would be unknown to WriteEndElement.
void XmlTextWriter::WriteElementMarkup(std::u16string_view markup)
{
    BeginElementLine();
    Write(markup);
}
}
