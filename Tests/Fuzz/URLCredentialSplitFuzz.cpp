// Links: Classes Host
// Any bytes as a request URL: the credential split leaves a URL without user and password
// that asks for the same resource (scheme, host, port, path, query and fragment unchanged).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Orvex/WWWConnection.h"
#include "Platform/Host/URLConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string url(reinterpret_cast<const char*>(data), size);
    std::string user = "unset", password = "unset";
    const std::string rebuilt = OrvexWWWConnectionDelegate::ExtractUserPassFromUrl(url, &user, &password);
    const HostURL before = HostParseURL(url);
    if (!before.valid || !before.hasUser)
    {
        if (rebuilt != url || user != "unset" || password != "unset")
            abort();
        return 0;
    }
    const HostURL after = HostParseURL(rebuilt);
    if (!after.valid || after.hasUser || after.hasPassword)
        abort();
    if (user != before.user || password != (before.hasPassword ? before.password : ""))
        abort();
    if (after.scheme != before.scheme || after.host != before.host || after.hasPort != before.hasPort ||
        after.port != before.port || after.path != before.path || after.hasQuery != before.hasQuery ||
        after.query != before.query || after.hasFragment != before.hasFragment || after.fragment != before.fragment)
        abort();
    return 0;
}
