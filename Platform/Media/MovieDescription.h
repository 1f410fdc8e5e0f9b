#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Media/MediaTime.h"

// A stand-in movie file: a short text of one "key value" line each, '#' starting a comment.
//
//     size 64x32          width x height of the video track, 1 to 4096 each
//     frameRate 30        whole frames a second, 1 to 240
//     duration 2.5        seconds, up to three decimals, at most 3600
//     tracks video audio  one to eight tracks, each "video" or "audio"
//     playable yes        "yes" or "no"
//
// Every key may appear once; duration and tracks are required, size and frameRate too when a
// video track is listed. Frame i is shown from i / frameRate seconds; its pixels are the
// pattern of MoviePatternPixel.
struct MovieDescription
{
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int64_t durationMilliseconds = 0;
    std::vector<std::string> tracks;  // "video" or "audio", in file order
    bool playable = true;

    MediaTime Duration() const { return MediaTime{durationMilliseconds, 1000}; }
    bool HasVideo() const;
    // Frames whose start lies before the end of the movie.
    int64_t FrameCount() const;
};

// Files longer than this are not movie descriptions.
constexpr size_t kMaxMovieDescriptionBytes = 4096;

// False with the reason ("line 3: unknown key 'colour'") in error when the text is malformed;
// out is then left in an unspecified state.
bool ParseMovieDescription(std::string_view text, MovieDescription& out, std::string& error);

// The BGRA pixel every pixel of frame `index` holds: the index's low three bytes as blue,
// green and red, alpha opaque.
inline void MoviePatternPixel(int64_t index, uint8_t bgra[4])
{
    bgra[0] = uint8_t(index);
    bgra[1] = uint8_t(index >> 8);
    bgra[2] = uint8_t(index >> 16);
    bgra[3] = 255;
}
