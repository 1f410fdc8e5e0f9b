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
    c.Constructor<&XmlTextWriter::_ctor>();
    c.Property<&XmlTextWriter::get_Formatting, &XmlTextWriter::set_Formatting>("Formatting");
    c.Property<&XmlTextWriter::get_Indentation, &XmlTextWriter::set_Indentation>("Indentation");
    c.Method<&XmlTextWriter::WriteRaw>("WriteRaw");
}

namespace System::Xml
{
namespace
{
constexpr int32_t kDefaultIndentation = 2;
}

void XmlTextWriter::_ctor(IO::TextWriter* w)
{
    if (w == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: w");
    _textWriter = w;
    _formatting = Formatting::None;
    _indentation = kDefaultIndentation;
}

void XmlTextWriter::set_Indentation(int32_t value)
{
    if (value < 0)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Indentation value must be greater than 0.");
    _indentation = value;
}

void XmlTextWriter::WriteRaw(String* data)
{
    _textWriter->WriteVirtual(data);
}
}
