#include <cstdio>

#include "Runtime/CoreServices/Memory/MemoryReport.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

int main(int argc, char** argv)
{
    RuntimeInitialize();
    {
        TempLabelString overview;
        AppendMemoryOverview(overview);
        fputs(overview.c_str(), stdout);
    }
    RuntimeCleanup();
    return 0;
}
