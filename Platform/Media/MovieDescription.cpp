/*
 * Parses the line-based text that describes a movie and derives its frame count.
 * ParseMovieDescription cuts the text into lines, drops comments, splits the rest into words and
 * lets the first word choose the key, whose values go through the bounded number parsers. Keys may
 * come in any order but only once each, so what is required can be checked only after the last
 * line. The first fault ends the parse, with its line number in the error. The bounds on sides,
 * rate, duration and tracks limit what the rest of the media code has to handle.
 */
#include "Platform/Media/MovieDescription.h"

#include <algorithm>

namespace
{
constexpr int kMaxSide = 4096;
constexpr int kMaxFrameRate = 240;
constexpr int64_t kMaxDurationMilliseconds = 3600 * 1000;
constexpr size_t kMaxTracks = 8;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number of at most nine digits within [low, high]; no sign, no spaces.
bool ParseBoundedInt(std::string_view text, int low, int high, int& out)
{
    // Nine digits fit an int, so the value is sound before the range is checked. Leading zeros
    // count towards the nine.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), IsDigit))
        return false;
    int64_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    if (value < low || value > high)
        return false;
    out = int(value);
    return true;
}

// Seconds with up to three decimals, as milliseconds.
bool ParseSeconds(std::string_view text, int64_t& milliseconds)
{
    // Without a dot, find gives npos and the whole text becomes the integer part.
    const size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 7 || !std::all_of(whole.begin(), whole.end(), IsDigit))
        return false;
    // Digits are needed on both sides of a dot: "5." fails here and ".5" above.
    if (dot != std::string_view::npos &&
        (fraction.empty() || fraction.size() > 3 || !std::all_of(fraction.begin(), fraction.end(), IsDigit)))
        return false;
    int64_t value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    int64_t thousandths = 0;
    // Missing decimals count as zeros: "1.5" gives 500 thousandths and 1500 ms in all, "2.05"
    // gives 50 and 2050 ms.
    for (size_t i = 0; i < 3; ++i)
        thousandths = thousandths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    milliseconds = value * 1000 + thousandths;
    // The result is written even when it is too long, so callers must go by the return value:
    // 3600.001 stores 3600001 and returns false.
    return milliseconds <= kMaxDurationMilliseconds;
}

// Splits at spaces and tabs, where a run of them counts as one gap. The words are views into the
// caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        // Blanks at the end of a line leave an empty stretch, which is not a word.
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Returns false so that a caller can set the error and leave in one statement.
bool Fail(std::string& error, size_t line, const std::string& what)
{
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}
}  // namespace

bool MovieDescription::HasVideo() const
{
    return std::find(tracks.begin(), tracks.end(), "video") != tracks.end();
}

int64_t MovieDescription::FrameCount() const
{
    // A movie without a frame rate, such as one with audio only, has no frames. At 30 a second,
    // 1000 ms gives 30 frames and 1001 ms gives 31, as frame 30 starts at 1.000 s.
    if (frameRate <= 0)
        return 0;
    // ceil(duration * rate): frame i starts at i / rate, which must lie before the end.
    return (durationMilliseconds * frameRate + 999) / 1000;
}

bool ParseMovieDescription(std::string_view text, MovieDescription& out, std::string& error)
{
    // Nothing from an earlier parse survives. After a failure the result may be partly filled, so
    // it is of use only when true is returned.
    out = MovieDescription{};
    if (text.size() > kMaxMovieDescriptionBytes)
        return Fail(error, 0, "longer than " + std::to_string(kMaxMovieDescriptionBytes) + " bytes");
    bool seenSize = false, seenRate = false, seenDuration = false, seenTracks = false, seenPlayable = false;
    size_t lineNumber = 0;
    size_t at = 0;
    // The "<=" lets the empty stretch after a final newline, or an empty text, count as a line.
    // The step to end + 1 then passes the size and ends the loop.
    while (at <= text.size())
    {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Accepts files with CRLF line ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Checked before the comment is cut off, so a zero byte inside a comment is refused too.
        if (line.find('\0') != std::string_view::npos)
            return Fail(error, lineNumber, "holds a zero byte");
        const size_t hash = line.find('#');
        if (hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        const std::string_view key = words[0];
        // Marks a key as seen, or fails on its second use. The mark is set before the value is
        // parsed.
        auto once = [&](bool& seen) {
            if (seen)
                return Fail(error, lineNumber, "'" + std::string(key) + "' given twice");
            seen = true;
            return true;
        };
        if (key == "size")
        {
            if (!once(seenSize))
                return false;
            // A wrong word count is folded into "no x found", which also keeps words[1] from being
            // read when it does not exist. For "640x480x2" the split is at the first x, and
            // "480x2" then fails as a number.
            const size_t x = words.size() == 2 ? words[1].find('x') : std::string_view::npos;
            if (x == std::string_view::npos || !ParseBoundedInt(words[1].substr(0, x), 1, kMaxSide, out.width) ||
                !ParseBoundedInt(words[1].substr(x + 1), 1, kMaxSide, out.height))
                return Fail(error, lineNumber, "size must be WIDTHxHEIGHT, each 1 to 4096");
        }
        else if (key == "frameRate")
        {
            if (!once(seenRate))
                return false;
            if (words.size() != 2 || !ParseBoundedInt(words[1], 1, kMaxFrameRate, out.frameRate))
                return Fail(error, lineNumber, "frameRate must be a whole number from 1 to 240");
        }
        else if (key == "duration")
        {
            if (!once(seenDuration))
                return false;
            if (words.size() != 2 || !ParseSeconds(words[1], out.durationMilliseconds))
                return Fail(error, lineNumber, "duration must be seconds from 0 to 3600, at most three decimals");
        }
        else if (key == "tracks")
        {
            if (!once(seenTracks))
                return false;
            // The key itself is one of the words, so eight tracks make nine.
            if (words.size() < 2 || words.size() - 1 > kMaxTracks)
                return Fail(error, lineNumber, "tracks must list one to eight tracks");
            // Kinds may repeat and their order is kept, since track IDs are taken from the
            // positions.
            for (size_t i = 1; i < words.size(); ++i)
            {
                if (words[i] != "video" && words[i] != "audio")
                    return Fail(error, lineNumber, "unknown track kind '" + std::string(words[i]) + "'");
                out.tracks.emplace_back(words[i]);
            }
        }
        else if (key == "playable")
        {
            if (!once(seenPlayable))
                return false;
            if (words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
                return Fail(error, lineNumber, "playable must be yes or no");
            out.playable = words[1] == "yes";
        }
        else
        {
            // The key is cut to 32 characters to keep the message short whatever the file holds.
            return Fail(error, lineNumber, "unknown key '" + std::string(key.substr(0, 32)) + "'");
        }
    }
    if (!seenDuration)
        return Fail(error, lineNumber, "no duration");
    if (!seenTracks)
        return Fail(error, lineNumber, "no tracks");
    // The reverse is allowed: size and frameRate may be given for a movie without video.
    if (out.HasVideo() && (!seenSize || !seenRate))
        return Fail(error, lineNumber, "a video track needs size and frameRate");
    return true;
}
