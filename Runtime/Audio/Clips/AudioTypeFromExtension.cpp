/*
 * Maps file extensions to FMOD sound types and cuts the extension out of a URL.
 * AudioClip::InitStream chains the two: "music/Song.MP3?x=1" becomes "mp3" and then
 * FMOD_SOUND_TYPE_MPEG. The functions keep no state beyond a constant table.
 */
#include "Runtime/Audio/Clips/AudioTypeFromExtension.h"

#include "Platform/FMOD/FMODTypes.h"

namespace
{
// Changes only A to Z, so the result does not depend on the locale and other bytes pass through.
std::string LoweredASCII(const std::string& text)
{
    std::string lowered = text;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lowered;
}
}  // namespace

int GetAudioTypeFromExtension(const std::string& extension)
{
    struct Entry
    {
        const char* extension;
        int type;
    };
    static const Entry kTypes[] = {
        {"ogg", FMOD_SOUND_TYPE_OGGVORBIS}, {"mp2", FMOD_SOUND_TYPE_MPEG}, {"mp3", FMOD_SOUND_TYPE_MPEG},
        {"wav", FMOD_SOUND_TYPE_WAV},       {"it", FMOD_SOUND_TYPE_IT},    {"xm", FMOD_SOUND_TYPE_XM},
        {"s3m", FMOD_SOUND_TYPE_S3M},       {"mod", FMOD_SOUND_TYPE_MOD},
    };
    std::string lowered = LoweredASCII(extension);
    for (const Entry& entry : kTypes)
        if (lowered == entry.extension)
            return entry.type;
    return FMOD_SOUND_TYPE_UNKNOWN;
}

bool IsSupportedStreamExtension(const std::string& extension)
{
    int type = GetAudioTypeFromExtension(extension);
    return type != FMOD_SOUND_TYPE_UNKNOWN && type != FMOD_SOUND_TYPE_OGGVORBIS;
}

bool IsTrackerAudioType(int audioType)
{
    return audioType == FMOD_SOUND_TYPE_IT || audioType == FMOD_SOUND_TYPE_MOD || audioType == FMOD_SOUND_TYPE_S3M ||
           audioType == FMOD_SOUND_TYPE_XM;
}

std::string LoweredURLExtension(const std::string& url)
{
    // Without a '?' or '#', the search gives npos and substr keeps the whole URL.
    std::string path = url.substr(0, url.find_first_of("?#"));
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder or host: "v1.2/clip" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return LoweredASCII(path.substr(dot + 1));
}
