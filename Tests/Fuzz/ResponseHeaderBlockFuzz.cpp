// Links: Classes Networking Host
// Any bytes as a peer's header lines: the final-response collection keeps a response or fails,
// and the header block built from a kept response parses back into exactly its fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Orvex/WWWConnection.h"
#include "Platform/Host/URLConnection.h"
#include "Runtime/Networking/ResponseHeaders.h"

// Cuts the input into lines, feeds them to the collector and, if a final response results, builds
// its header block, parses that and compares the map with the response field by field.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    HostResponseHeaderCollector collector;
    size_t start = 0;
    while (start < size && collector.GetState() == HostResponseHeaderCollector::State::kCollecting)
    {
        size_t end = start;
        // Each line keeps its newline, and the last may have none: "A: b\nC" is handed over as
        // five bytes and then one.
        while (end < size && text[end] != '\n')
            ++end;
        if (end < size)
            ++end;
        collector.AddLine(text + start, end - start);
        start = end;
    }
    if (collector.GetState() != HostResponseHeaderCollector::State::kFinal)
        return 0;

    const HostURLResponse& response = collector.GetResponse();
    const std::string block = OrvexWWWConnectionDelegate::BuildResponseHeaderBlock(response);
    ResponseHeaderMap map;
    ParseHeaderBlock(map, block.data(), block.size());
    if (block.find('\0') != std::string::npos || block.find('\r') != std::string::npos)
        abort();
    bool serverSentStatus = false;
    for (const auto& [name, value] : response.allHeaderFields)
    {
        // Two names are equal without regard to case when neither sorts before the other.
        if (ASCIICaseInsensitiveLess()(name, "Status") == ASCIICaseInsensitiveLess()("Status", name))
        {
            serverSentStatus = true;
            continue;
        }
        auto found = map.find(name);
        if (found == map.end() || found->second != value)
            abort();
    }
    // The block adds a status entry unless the server sent one: three fields without "Status" give
    // four entries, three with it stay three.
    if (map.size() != response.allHeaderFields.size() + (serverSentStatus ? 0 : 1))
        abort();
    const std::string statusStart = "HTTP/1.1 " + std::to_string(response.statusCode) + " ";
    // Only the start is compared, such as "HTTP/1.1 200 ", so any reason text may follow.
    if (!serverSentStatus && map["Status"].compare(0, statusStart.size(), statusStart) != 0)
        abort();
    return 0;
}
