#pragma once

// Reading a game frame against the level's camera: where a world point shows, which texels
// differ from the sky behind them (the sky is a vertical gradient fixed to the camera, so a row's
// first texel is that row's sky), the shot's and the creature's colours, and the blobs of a colour.
// Sizes are in the screen's points and become texels at the frame's own scale: the screen is
// 1136 x 640 points, however many texels a point the session draws.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Host/Screen.h"
#include "Tests/Game/GameSession.h"

namespace FramePixels
{
struct Pixel
{
    int x = 0;
    int y = 0;
};

struct Rgb
{
    int r, g, b;
};

// The screen's width in points; the canvases are laid out for its 1136 x 640.
constexpr double kScreenPointsWide = 1136.0;

inline double TexelsPerPoint(const GameSession::Frame& frame)
{
    return double(frame.width) / kScreenPointsWide;
}

// A length of `points` in the frame's texels.
inline int Texels(const GameSession::Frame& frame, double points)
{
    return int(std::lround(points * TexelsPerPoint(frame)));
}

// An area of `squarePoints` in the frame's texels.
inline int TexelArea(const GameSession::Frame& frame, double squarePoints)
{
    const double scale = TexelsPerPoint(frame);
    return int(std::lround(squarePoints * scale * scale));
}

// The host's main screen in texels: its points at its scale, the size of every frame it shows.
inline Pixel ScreenTexels()
{
    const HostScreen* screen = HostGetMainScreen();
    return Pixel{int(screen->width * screen->scale), int(screen->height * screen->scale)};
}

// Where a canvas laid out around the screen's centre shows its point (x, y), y up.
inline Pixel CanvasPixel(const GameSession::Frame& frame, double x, double y)
{
    const double scale = TexelsPerPoint(frame);
    return Pixel{int(frame.width / 2 + std::lround(scale * x)), int(frame.height / 2 - std::lround(scale * y))};
}

inline Rgb ColourAt(const GameSession::Frame& frame, int x, int y)
{
    const uint8_t* p = frame.At(x, y);
    return Rgb{p[0], p[1], p[2]};
}

inline bool Inside(const GameSession::Frame& frame, Pixel pixel)
{
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < frame.width && pixel.y < frame.height;
}

// Where the main camera shows a world point: columns from the left, rows from the top.
inline Pixel Projected(const GameSession::Frame& frame, OrvexEngine::Vector3 world)
{
    const OrvexEngine::Vector3 viewport = OrvexEngine::Camera::get_main()->WorldToViewportPoint(world);
    return Pixel{int(viewport.x * float(frame.width)), int((1.0f - viewport.y) * float(frame.height))};
}

inline bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// True where something is drawn over the sky: the texel is not its row's sky.
inline bool IsNotSky(const GameSession::Frame& frame, int x, int y)
{
    return !Near(ColourAt(frame, x, y), ColourAt(frame, 0, y), 12);
}

// The player shot's cyan and white, and its trail's cyan.
inline bool IsShotTexel(const GameSession::Frame& frame, int x, int y)
{
    const Rgb c = ColourAt(frame, x, y);
    return (c.r < 160 && c.g > 180 && c.b > 200) || (c.r > 235 && c.g > 235 && c.b > 235);
}

// The drifting creature's green.
inline bool IsCreatureTexel(const GameSession::Frame& frame, int x, int y)
{
    const Rgb c = ColourAt(frame, x, y);
    return c.g > c.r + 50 && c.g > c.b + 50;
}

// Texels in the square of `radius` around the pixel that `test` accepts.
inline int CountAround(const GameSession::Frame& frame, Pixel centre, int radius, const std::function<bool(int, int)>& test)
{
    int count = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x)
            if (Inside(frame, Pixel{x, y}) && test(x, y))
                ++count;
    return count;
}

// The 4-connected blobs of at least `smallest` texels that `test` accepts, above row `lastRow`.
inline int CountBlobs(const GameSession::Frame& frame, int lastRow, int smallest, const std::function<bool(int, int)>& test)
{
    std::vector<char> seen(size_t(frame.width) * size_t(frame.height), 0);
    int blobs = 0;
    std::vector<Pixel> stack;
    for (int y = 0; y < lastRow && y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            if (seen[size_t(y) * frame.width + x] || !test(x, y))
                continue;
            int size = 0;
            stack.push_back(Pixel{x, y});
            seen[size_t(y) * frame.width + x] = 1;
            while (!stack.empty())
            {
                const Pixel p = stack.back();
                stack.pop_back();
                ++size;
                for (Pixel n : {Pixel{p.x + 1, p.y}, Pixel{p.x - 1, p.y}, Pixel{p.x, p.y + 1}, Pixel{p.x, p.y - 1}})
                {
                    if (!Inside(frame, n) || n.y >= lastRow || seen[size_t(n.y) * frame.width + n.x] || !test(n.x, n.y))
                        continue;
                    seen[size_t(n.y) * frame.width + n.x] = 1;
                    stack.push_back(n);
                }
            }
            if (size >= smallest)
                ++blobs;
        }
    return blobs;
}
}
