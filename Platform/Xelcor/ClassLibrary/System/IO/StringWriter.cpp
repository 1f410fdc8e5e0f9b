#include "Platform/Xelcor/ClassLibrary/System/IO/StringWriter.h"

#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::IO::StringWriter, xelcor::kCorlibImageName, "System.IO", "StringWriter", System::IO::TextWriter)
{
    using System::IO::StringWriter;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&StringWriter::_sb>("_sb", kFieldPrivate);
    c.Constructor<&StringWriter::_ctor>();
    c.Virtual<&StringWriter::Write>("Write");
    c.Virtual<&StringWriter::ToString>("ToString");
}

namespace System::IO
{
void StringWriter::_ctor()
{
    _sb = xelcor::New<Text::StringBuilder>();
}

void StringWriter::Write(String* value)
{
    if (value != nullptr)
        _sb->Append(value);
}

String* StringWriter::ToString()
{
    return _sb->ToString();
}
}
