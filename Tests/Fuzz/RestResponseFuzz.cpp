// Links: Networking
// Any bytes as a REST response: the first byte picks where the header text ends and the error
// text (if any) begins. Parsing never fails; every stored name is upper case, no value or name
// holds a line break, and the status is 0, 200 or a three-digit-or-less number that the texts
// carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/Networking/Cloud/WWWRestClient.h"

using OrvexEngine::CloudWebService::ParseRestResponse;
using OrvexEngine::CloudWebService::WWWRestHeaderMap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = rest.empty() ? 0 : size_t(data[0]) % (rest.size() + 1);
    const std::string headerText = rest.substr(0, split);
    const bool hasError = (data[0] & 0x80) != 0;
    const std::string errorText = rest.substr(split);
    WWWRestHeaderMap headers;
    uint32_t status = 12345;
    ParseRestResponse(headerText, hasError ? errorText.c_str() : nullptr, headers, status);
    if (status >= 1000)
        abort();
    if (!hasError && status == 0)
        abort();
    for (const auto& [name, value] : headers)
    {
        for (char c : name)
            if ((c >= 'a' && c <= 'z') || c == '\n')
                abort();
        if (value.find('\n') != std::string::npos)
            abort();
    }
    return 0;
}
