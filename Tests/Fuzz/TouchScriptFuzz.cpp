// Links: Classes
// A touch script as the player's -play reads it: any bytes give events or an error naming a
// line, and a cursor walks whatever was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/TouchScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TouchScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error))
    {
        if (error.compare(0, 5, "line ") != 0 || !script.Events().empty())
            __builtin_trap();
        return 0;
    }
    TouchScriptCursor cursor(script);
    for (long frame = 1; frame <= script.LastFrame() && frame <= 64; ++frame)
        cursor.TakeFrame(frame);
    return 0;
}
