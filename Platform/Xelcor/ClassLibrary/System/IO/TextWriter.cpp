#include "Platform/Xelcor/ClassLibrary/System/IO/TextWriter.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::IO::TextWriter, xelcor::kCorlibImageName, "System.IO", "TextWriter", System::Object)
{
    using System::IO::TextWriter;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    c.Abstract<&TextWriter::Write>("Write");
}

namespace System::IO
{
void TextWriter::Write(String*)
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The text writer does not implement this member.");
}
}
