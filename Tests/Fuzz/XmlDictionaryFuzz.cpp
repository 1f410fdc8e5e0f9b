// Links: Game Xelcor
// Arbitrary text read as a stored XML dictionary into dictionaries of three key and value type
// pairs (string to int, int to string, string to a record of lists). The reader's refusal
// (InvalidOperationException) and the dictionary's own (ArgumentException for a key read twice,
// ArgumentNullException for a nil key) are expected and keep the entries read before; any other
// exception or a crash is a fault. Whatever was read is written again and reads back to the same
// text, unless it holds a character XML cannot (the writer's ArgumentException).
#include <cstdint>
#include <cstring>
#include <string>

#include "Game/Gameplay/Collections/XmlDictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringReader.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringWriter.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace XmlDictionaryFuzzing
{
constexpr const char* kImageName = "XmlDictionaryFuzz.dll";

struct Sample : System::Object
{
    System::Collections::Generic::List<float>* levels;
    System::Collections::Generic::List<bool>* flags;
    System::Collections::Generic::List<System::String*>* names;
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
};
}

XELCOR_DEFINE_CLASS(XmlDictionaryFuzzing::Sample, XmlDictionaryFuzzing::kImageName, "XmlDictionaryFuzzing", "Sample",
                    System::Object)
{
    using XmlDictionaryFuzzing::Sample;
    c.Field<&Sample::levels>("levels");
    c.Field<&Sample::flags>("flags");
    c.Field<&Sample::names>("names");
    c.Constructor<&Sample::_ctor>();
}

namespace
{
using System::String;

bool IsRaised(const xelcor::ManagedException& raised, const char* className)
{
    return std::strcmp(raised.Exception()->klass->name, className) == 0;
}

bool IsExpectedRefusal(const xelcor::ManagedException& raised)
{
    return IsRaised(raised, "InvalidOperationException") || IsRaised(raised, "ArgumentException") ||
           IsRaised(raised, "ArgumentNullException");
}

template <typename D>
int32_t EntriesEnumerated(D* dictionary)
{
    int32_t entries = 0;
    dictionary->ForEachEntry([&](const auto&) { ++entries; });
    return entries;
}

// The dictionary inside a "table" element; empty when the writer refuses a text.
template <typename D>
std::string Written(D* dictionary)
{
    auto* text = xelcor::New<System::IO::StringWriter>();
    auto* writer = xelcor::New<System::Xml::XmlTextWriter>(text);
    writer->WriteStartElement(String::FromUtf8("table"));
    try
    {
        dictionary->WriteXml(writer);
    }
    catch (const xelcor::ManagedException& raised)
    {
        if (!IsRaised(raised, "ArgumentException"))
            __builtin_trap();
        return {};
    }
    writer->WriteEndElement();
    return String::ToUtf8(text->ToString());
}

template <typename D>
bool ReadInto(D* dictionary, String* text)
{
    auto* reader = System::Xml::XmlReader::Create(xelcor::New<System::IO::StringReader>(text));
    try
    {
        reader->MoveToContent();
        dictionary->ReadXml(reader);
    }
    catch (const xelcor::ManagedException& raised)
    {
        if (!IsExpectedRefusal(raised))
            __builtin_trap();
        return false;
    }
    return true;
}

template <typename D>
void ReadAndWriteAgain(String* text)
{
    D* dictionary = D::New();
    ReadInto(dictionary, text);
    if (EntriesEnumerated(dictionary) != dictionary->get_Count())
        __builtin_trap();
    const std::string written = Written(dictionary);
    if (written.empty())
        return;
    D* again = D::New();
    if (!ReadInto(again, String::FromUtf8(written)) || again->get_Count() != dictionary->get_Count() || Written(again) != written)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xelcor_api_init("XmlDictionaryFuzz");
    xelcor::RegisterAssembly(XmlDictionaryFuzzing::kImageName, {&XmlDictionaryFuzzing::Sample::Class});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    String* text = String::FromUtf8(reinterpret_cast<const char*>(data), size);
    ReadAndWriteAgain<Game::XmlDictionary<String*, int32_t>>(text);
    ReadAndWriteAgain<Game::XmlDictionary<int32_t, String*>>(text);
    ReadAndWriteAgain<Game::XmlDictionary<String*, XmlDictionaryFuzzing::Sample*>>(text);
    return 0;
}
