#pragma once

#include <cstdint>
#include <vector>

struct ContentPcmSound;

// The sound encoded as Ogg Vorbis in memory, through the sound-file library (which the sound
// kit's decoding reads back); false when the library cannot encode it.
bool EncodeContentVorbis(const ContentPcmSound& sound, std::vector<uint8_t>& encoded);
