#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlReader.h"

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Xml::XmlReader, xelcor::kCorlibImageName, "System.Xml", "XmlReader", System::Object)
{
    using System::Xml::XmlReader;
    c.Flags(kTypeAttributePublic);
    c.Field<&XmlReader::_input>("_input", kFieldPrivate);
    c.Method<&XmlReader::Create>("Create");
}

namespace System::Xml
{
XmlReader* XmlReader::Create(IO::TextReader* input)
{
    if (input == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: input");
    auto* reader = xelcor::New<XmlReader>();
    reader->_input = input;
    return reader;
}

String* XmlReader::ReadRemainingText()
{
    return _input->ReadToEndVirtual();
}
}
