/*
 * Keeps one process-wide record, with every flag false until set-up changes it.
 */
#include "Classes/Orvex/DisplayRenderingCapabilities.h"

DisplayRenderingCapabilities& GetDisplayRenderingCapabilities()
{
    static DisplayRenderingCapabilities capabilities;
    return capabilities;
}
