// Links: EngineAPI
// The JSON reader on outside text, and the writer on what it read. The first byte picks how the
// rest becomes text: even as UTF-8, odd as raw UTF-16 units (so that lone surrogates and any unit
// reach the reader). Reading must never raise; what it reads must write to text that an outside
// JSON library accepts and that reads back; from the second writing on the text stays the same
// (the first may still change: a double -0 writes "-0", which reads back as the integer 0).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
System::String* TextOf(const uint8_t* data, size_t size)
{
    if ((data[0] & 1) == 0)
        return System::String::FromUtf8(reinterpret_cast<const char*>(data + 1), size - 1);
    std::u16string units;
    for (size_t i = 1; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return System::String::New(units);
}

// Valid UTF-16 only: a lone surrogate read from a string cannot be written as UTF-8 for the peer.
bool IsWellFormed(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xelcor_api_init("Fuzz Root Domain");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    using OrvexEngine::Json::JsonCodec;
    System::Object* value = nullptr;
    bool read = false;
    try
    {
        read = JsonCodec::TryParse(TextOf(data, size), &value);
    }
    catch (const xelcor::ManagedException&)
    {
        __builtin_trap();
    }
    if (!read)
        return 0;
    System::String* written = JsonCodec::Serialize(value);
    if (written == nullptr)
        __builtin_trap();
    if (IsWellFormed(written->View()) && !nlohmann::json::accept(written->ToUtf8()))
        __builtin_trap();
    System::Object* again = nullptr;
    if (!JsonCodec::TryParse(written, &again))
        __builtin_trap();
    System::String* rewritten = JsonCodec::Serialize(again);
    System::Object* third = nullptr;
    if (rewritten == nullptr || !JsonCodec::TryParse(rewritten, &third) || !System::String::Equals(JsonCodec::Serialize(third), rewritten))
        __builtin_trap();
    return 0;
}
