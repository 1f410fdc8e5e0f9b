/*
 * Reads the steady clock in milliseconds, converted to RakNetTime, and treats a sleep of zero as a
 * yield.
 */
#include "Platform/RakNet/GetTime.h"

#include <chrono>
#include <thread>

RakNetTime RakNet::GetTime()
{
    using namespace std::chrono;
    return RakNetTime(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RakSleep(unsigned milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
