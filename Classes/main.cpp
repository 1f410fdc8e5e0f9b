#include <cstdio>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

int main(int argc, char** argv)
{
    RuntimeInitialize();
    printf("OrvexPlayer: runtime core started\n");
    RuntimeCleanup();
    printf("OrvexPlayer: shut down\n");
    return 0;
}
