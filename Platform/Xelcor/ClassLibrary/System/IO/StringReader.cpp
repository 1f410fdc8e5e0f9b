/*
 * Implements a text reader over a string: the constructor refuses null and stores the string, and
 * ReadToEnd returns what lies after _pos and moves it to the end.
 */
#include "Platform/Xelcor/ClassLibrary/System/IO/StringReader.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::IO::StringReader, xelcor::kCorlibImageName, "System.IO", "StringReader", System::IO::TextReader)
{
    using System::IO::StringReader;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&StringReader::_s>("_s", kFieldPrivate);
    c.Field<&StringReader::_pos>("_pos", kFieldPrivate);
    c.Constructor<&StringReader::_ctor>();
    c.Virtual<&StringReader::ReadToEnd>("ReadToEnd");
}

namespace System::IO
{
void StringReader::_ctor(String* s)
{
    if (s == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: s");
    _s = s;
    _pos = 0;
}

String* StringReader::ReadToEnd()
{
    // From the start the original string is returned without a copy. After that _pos equals the
    // length, so a second call takes the empty rest.
    String* rest = _pos == 0 ? _s : _s->Substring(_pos);
    _pos = _s->get_Length();
    return rest;
}
}
