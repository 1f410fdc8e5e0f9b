#include "Platform/Xelcor/ClassLibrary/System/IO/TextReader.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::IO::TextReader, xelcor::kCorlibImageName, "System.IO", "TextReader", System::Object)
{
    using System::IO::TextReader;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    c.Abstract<&TextReader::ReadToEnd>("ReadToEnd");
}

namespace System::IO
{
String* TextReader::ReadToEnd()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The text reader does not implement this member.");
}
}
