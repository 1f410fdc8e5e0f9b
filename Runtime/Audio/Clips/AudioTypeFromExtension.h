#pragma once

#include <string>

// The sound type of a file extension in any case: "ogg" 14, "mp2" and "mp3" 13, "wav" 20,
// "it" 10, "xm" 21, "s3m" 17, "mod" 12, anything else 0.
int GetAudioTypeFromExtension(const std::string& extension);
// A known type that is not Ogg Vorbis.
bool IsSupportedStreamExtension(const std::string& extension);
// Tracker modules (IT, MOD, S3M, XM) cannot be streamed while they arrive.
bool IsTrackerAudioType(int audioType);
// The extension of a URL's path (after its last '.', before any query), lowered to ASCII lower
// case; empty when the last path segment has none.
std::string LoweredURLExtension(const std::string& url);
