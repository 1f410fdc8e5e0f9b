/*
 * Holds the single shared record, built on the first call.
 */
#include "Runtime/Audio/Kit/AudioHostInfo.h"

AudioHostInfo& GetAudioHostInfo()
{
    static AudioHostInfo info;
    return info;
}
