/*
 * Builds the out-of-memory text in one string, then sends it to the console and after that to the
 * log. Each formatted piece passes through a stack buffer before it is appended. The strings
 * allocate too, so MemoryManager::FailAllocation sets a per-thread flag around the report, and a
 * failure in here returns null instead of reporting again.
 */
#include "Runtime/CoreServices/Memory/MemoryReport.h"

#include <cstdarg>
#include <cstdio>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryConsole.h"
#include "Runtime/CoreServices/Memory/MemoryManager.h"

namespace
{
constexpr size_t kFormatTempStringBufferSize = 10240;
constexpr size_t kOutOfMemoryReportReserve = 30720;

const char* MemoryLabelNameForReport(MemoryLabel label)
{
    return label >= 0 && label < kMemLabelCount ? GetMemoryLabelName(label) : "Custom";
}
}

TempLabelString FormatTempString(const char* format, ...)
{
    char buffer[kFormatTempStringBufferSize];
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    if (written < 0)
        return TempLabelString();
    // vsnprintf returns the uncut length: 12000 against the 10240-byte buffer becomes 10239, which
    // leaves out the terminator.
    size_t length = static_cast<size_t>(written) < sizeof(buffer) ? static_cast<size_t>(written) : sizeof(buffer) - 1;
    return TempLabelString(buffer, length);
}

void AppendMemoryOverview(TempLabelString& text)
{
    text += "Memory overview\n\n";
    MemoryManager& manager = GetMemoryManager();
    // The bootstrap allocator is not registered, so before start-up or after retirement only the
    // heading appears.
    for (int i = 0; i < manager.GetRegisteredAllocatorCount(); ++i)
    {
        const BaseAllocator* allocator = manager.GetRegisteredAllocator(i);
        text += FormatTempString("[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                                 allocator->GetUsedBytes(), allocator->GetPeakUsedBytes(),
                                 allocator->GetReservedBytes());
    }
}

void ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file)
{
    TempLabelString text;
    // Reserved up front so that appending need not keep growing the string while memory is short.
    text.Reserve(kOutOfMemoryReportReserve);
    text += "Could not allocate memory: System out of memory!\n";
    text += FormatTempString("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
                             static_cast<int>(alignment), MemoryLabelNameForReport(label));
    text += FormatTempString("Allocation happend at: Line:%d in %s\n", line, file ? file : "");
    AppendMemoryOverview(text);
    // Passed through "%s" because a percent sign in the file path would otherwise be read as a
    // conversion.
    PrintMemoryConsole("%s", text.c_str());
    PostLogEntry(text.c_str(), 0, "", __LINE__, kLogModeFatalError);
}
