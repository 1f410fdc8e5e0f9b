#pragma once

// What the game's end-to-end plays look for in a level's or the boss scene's frame: the ship
// where its transform projects, the HUD's hearts, the white fade and the boss's health bar.

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"

namespace LevelFramePixels
{
// The HUD is laid out for 1136 x 640 and scaled to the frame's height: a unit is a point. The
// hearts' row starts 16 units in from the top left, its first icon 8 units into the row, each
// icon 32 units wide and 36 apart, centred on the row's 40-unit height.
inline FramePixels::Pixel HeartIconCentre(const GameSession::Frame& frame, int index)
{
    return FramePixels::Pixel{FramePixels::Texels(frame, 16 + 8 + 36 * index + 16), FramePixels::Texels(frame, 16 + 20)};
}
constexpr int kHeartIcons = 5;

inline bool IsHeartTexel(const GameSession::Frame& frame, int x, int y)
{
    const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
    return c.r > c.g + 80 && c.r > c.b + 60;
}

// The hearts the HUD shows: the first `hearts` icons active and drawn, the rest neither.
inline void ExpectTheHearts(const GameSession::Frame& frame, int hearts, const char* stage)
{
    ASSERT_GT(frame.width, 0) << stage;
    ASSERT_GE(hearts, 1) << stage;
    OrvexEngine::Transform* row = GameSession::FindGameObject("Hearts")->get_transform();
    for (int i = 0; i < kHeartIcons; ++i)
    {
        const bool shown = i < hearts;
        EXPECT_EQ(row->GetChild(i)->get_gameObject()->get_activeSelf(), shown) << stage << ": heart " << i + 1;
        const int texels = FramePixels::CountAround(frame, HeartIconCentre(frame, i), FramePixels::Texels(frame, 6),
                                                    [&](int x, int y) { return IsHeartTexel(frame, x, y); });
        if (shown)
            EXPECT_GT(texels, FramePixels::TexelArea(frame, 37.5)) << stage << ": heart " << i + 1 << " drawn";
        else
            EXPECT_EQ(texels, 0) << stage << ": heart " << i + 1 << " not drawn";
    }
}

// The ship's texels around where its transform projects, and as many hearts as the game data
// carries.
inline void ExpectTheShipAndTheHearts(const GameSession::Frame& frame, const char* stage)
{
    ASSERT_GT(frame.width, 0) << stage;
    const FramePixels::Pixel shipAt = FramePixels::Projected(frame, GameSession::FindGameObject("Ship")->get_transform()->get_position());
    ASSERT_TRUE(FramePixels::Inside(frame, shipAt)) << stage;
    EXPECT_GT(FramePixels::CountAround(frame, shipAt, FramePixels::Texels(frame, 15), [&](int x, int y) { return FramePixels::IsNotSky(frame, x, y); }),
              FramePixels::TexelArea(frame, 250))
        << stage << ": the ship at " << shipAt.x << ", " << shipAt.y;
    ExpectTheHearts(frame, Game::GameDataManager::instance->currentHearts, stage);
}

// Every texel white: the level's fade at its end.
inline bool AllWhite(const GameSession::Frame& frame)
{
    for (size_t i = 0; i < frame.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (frame.rgba[i + c] < 253)
                return false;
    return !frame.rgba.empty();
}

// The boss's bar (Prefabs/BossBar.prefab): its middle row 114 units down a display laid out for a
// height of 640, a unit a point; its fill is a light red.
constexpr int kBossBarRow = 114;
inline bool IsBarTexel(FramePixels::Rgb c) { return c.r > 200 && c.g < 120 && c.b < 120; }

// The bar's fill texels around the middle of its row.
inline int BossBarTexels(const GameSession::Frame& frame)
{
    return FramePixels::CountAround(frame, FramePixels::Pixel{frame.width / 2, FramePixels::Texels(frame, kBossBarRow)}, FramePixels::Texels(frame, 6),
                                    [&](int x, int y) { return IsBarTexel(FramePixels::ColourAt(frame, x, y)); });
}
}  // namespace LevelFramePixels
