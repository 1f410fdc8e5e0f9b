/*
 * Keeps one shared record, constructed on the first call.
 */
#include "Runtime/Audio/AudioHostInfo.h"

AudioHostInfo& GetAudioHostInfo()
{
    static AudioHostInfo info;
    return info;
}
