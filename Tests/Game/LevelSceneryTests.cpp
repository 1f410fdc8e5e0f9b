// The level's scenery played end to end: the coin rain's coins reach the ship's collector, things
// past the strip's edge come back on the other side while the hills' copies and the vent's mirror
// keep a strip width away, the theme entries draw the hills in their own tints and the dusk theme
// its palette, the scattered decorations stand on the ground behind the play, the slot row fills
// in a row closed by its end piece, two of the vents' lamps are lit at a time, the cargo level goes
// without the rain, and the vents and a hurt ship let out smoke. Each test sets its state up itself, so none hangs on the seeded play.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Gameplay/Coins/CoinCollector.h"
#include "Game/Gameplay/Coins/CoinRain.h"
#include "Game/Gameplay/Effects/SmokeLine.h"
#include "Game/Gameplay/Effects/SpriteTintFader.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Pieces/RandomSlot.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/SceneEntry.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace LevelSceneryChecks
{
using SceneEntry::Enter;
using SceneEntry::UntilPlayBegins;
using SceneEntry::ScriptOf;
using FramePixels::Pixel;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

Transform* TransformOf(const char* objectName)
{
    GameObject* object = GameSession::FindGameObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return object != nullptr ? object->get_transform() : nullptr;
}

std::string NameOf(GameObject* object) { return System::String::ToUtf8(object->get_name()); }

TEST(LevelScenery, TheCoinRainDropsCoinsOverThePlayThatTheShipsCollectorTakes)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    auto* rain = ScriptOf<Game::CoinRain>("CoinRain", "CoinRain");
    auto* collector = ScriptOf<Game::CoinCollector>("CoinCollector", "CoinCollector");
    ASSERT_TRUE(rain != nullptr && collector != nullptr);
    // The first wave comes in a second after play begins; the rain drops while it does.
    for (int frames = 0; frames < 600 && rain->coinsDropped < 4.0f; ++frames)
        ASSERT_TRUE(session.Step(1));
    ASSERT_GE(rain->coinsDropped, 4.0f) << "the rain fell while the wave came in";

    // No creature has been shot yet: every coin about is the rain's, inside its eighty units and
    // its twenty rows, or at most the five units a dropped coin drifts beyond them.
    constexpr float kDrift = 5.0f;
    std::vector<GameObject*> coins;
    for (GameObject* coin : GameSession::FindTagged("Coin"))
        if (coin->get_activeInHierarchy())
            coins.push_back(coin);
    ASSERT_GE(coins.size(), 2u);
    for (GameObject* coin : coins)
    {
        const Vector3 at = coin->get_transform()->get_position();
        EXPECT_LE(std::fabs(at.x), 40.0f + kDrift);
        EXPECT_GE(at.y, -kDrift);
        EXPECT_LT(at.y, 20.0f + kDrift);
    }

    // Two of them brought within the magnet's reach, beside the ship: they fly in and the
    // collector takes them.
    const int before = collector->coinsCollected;
    Transform* ship = TransformOf("Ship");
    ASSERT_NE(ship, nullptr);
    for (size_t i = 0; i < 2; ++i)
    {
        const Vector3 at = ship->get_position();
        coins[i]->get_transform()->set_position(Vector3{at.x, at.y + 3.0f, at.z});
        for (int frames = 0; frames < 120 && collector->coinsCollected < before + int(i) + 1; ++frames)
        {
            ASSERT_TRUE(session.Step(1));
        }
    }
    EXPECT_GE(collector->coinsCollected, before + 2);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(LevelScenery, ThingsPastTheStripsEdgeComeBackOnTheOtherSideAndTheCopiesKeepAStripWidthAway)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(session.Step(2));
    // The hills' two halves make the wrap group as wide as the ground: 400 units.
    struct Copy
    {
        const char* copy;
        const char* tracked;
        float offset;
    };
    for (const Copy& c : {Copy{"HillsCopyRight", "HillsLeft", 400.0f}, Copy{"HillsCopyLeft", "HillsRight", -400.0f},
                          Copy{"VentMirror", "VentEdge", -400.0f}})
    {
        Transform* copy = TransformOf(c.copy);
        Transform* tracked = TransformOf(c.tracked);
        ASSERT_TRUE(copy != nullptr && tracked != nullptr);
        EXPECT_NEAR(copy->get_position().x, tracked->get_position().x + c.offset, 1e-3f) << c.copy;
        EXPECT_EQ(copy->get_position().y, tracked->get_position().y) << c.copy;
    }

    // Each cloud carried past an end reappears at the other, on the play's plane.
    struct Carried
    {
        const char* name;
        float to;
        float expected;
    };
    for (const Carried& c : {Carried{"Cloud", 201.0f, -200.0f}, Carried{"Cloud", -230.0f, 200.0f}, Carried{"CloudFar", 250.0f, -200.0f},
                             Carried{"Cloud", 150.0f, 150.0f}})
    {
        Transform* cloud = TransformOf(c.name);
        ASSERT_NE(cloud, nullptr);
        const float height = cloud->get_position().y;
        cloud->set_position(Vector3{c.to, height, 0.0f});
        ASSERT_TRUE(session.Step(1));
        EXPECT_NEAR(cloud->get_position().x, c.expected, 1e-3f) << c.name << " carried to " << c.to;
        EXPECT_EQ(cloud->get_position().y, height);
    }

    // The edge's vent carried over the middle: its mirror follows to the right end.
    Transform* edge = TransformOf("VentEdge");
    ASSERT_NE(edge, nullptr);
    edge->set_position(Vector3{-190.0f, 0.0f, 0.5f});
    ASSERT_TRUE(session.Step(1));
    EXPECT_NEAR(TransformOf("VentMirror")->get_position().x, 210.0f, 1e-3f);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

struct Average
{
    double r = 0, g = 0, b = 0;
};

// The hills' mean colour in a band just over their foot, across the middle of the frame.
Average HillsColour(const GameSession::Frame& frame, Transform* hills, float x)
{
    const Pixel foot = FramePixels::Projected(frame, Vector3{x, 0.4f, hills->get_position().z});
    Average sum;
    int count = 0;
    for (int dx = -FramePixels::Texels(frame, 300); dx <= FramePixels::Texels(frame, 300); ++dx)
    {
        const FramePixels::Rgb c = FramePixels::ColourAt(frame, foot.x + dx, foot.y);
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        ++count;
    }
    return Average{sum.r / count, sum.g / count, sum.b / count};
}

TEST(LevelScenery, EachThemeEntryDrawsTheHillsInItsOwnTintAndTheDuskThemeItsPalette)
{
    LogCapture log;
    struct Entry
    {
        const char* scene;
        bool dusk;
    };
    const Entry entries[] = {{"Level", false}, {"LevelTheme1", false}, {"LevelTheme2", false}, {"LevelTheme3", true}};
    std::vector<Average> drawn;
    std::vector<OrvexEngine::Color> tints;
    OrvexEngine::Color normalVent{}, duskVent{};
    for (const Entry& entry : entries)
    {
        GameSession& session = Enter(entry.scene);
        ASSERT_TRUE(session.Step(2));
        auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
        Transform* hills = TransformOf("HillsLeft");
        GameObject* vent = GameSession::FindGameObject("VentA");
        ASSERT_TRUE(level != nullptr && hills != nullptr && vent != nullptr);
        for (const char* piece : {"HillsLeft", "HillsRight", "HillsCopyLeft", "HillsCopyRight"})
        {
            const OrvexEngine::Color colour = GameSession::FindGameObject(piece)->GetComponent<OrvexEngine::SpriteRenderer>()->get_color();
            EXPECT_EQ(colour.r, level->levelTint.r) << entry.scene << " " << piece;
            EXPECT_EQ(colour.g, level->levelTint.g) << entry.scene << " " << piece;
            EXPECT_EQ(colour.b, level->levelTint.b) << entry.scene << " " << piece;
        }
        tints.push_back(level->levelTint);
        (entry.dusk ? duskVent : normalVent) = vent->GetComponent<OrvexEngine::SpriteRenderer>()->get_color();
        const GameSession::Frame frame = session.Shoot(std::string("Hills-") + entry.scene);
        ASSERT_GT(frame.width, 0);
        drawn.push_back(HillsColour(frame, hills, TransformOf("Ship")->get_position().x));
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
        {
            const double apart = std::fabs(drawn[i].r - drawn[j].r) + std::fabs(drawn[i].g - drawn[j].g) + std::fabs(drawn[i].b - drawn[j].b);
            EXPECT_GT(apart, 12.0) << entries[i].scene << " and " << entries[j].scene << " draw the hills alike";
            EXPECT_FALSE(tints[i].r == tints[j].r && tints[i].g == tints[j].g && tints[i].b == tints[j].b);
        }
    // The dusk theme's vents are darker and redder than the others'.
    EXPECT_LT(duskVent.g, normalVent.g);
    EXPECT_GT(duskVent.r - duskVent.g, normalVent.r - normalVent.g);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(LevelScenery, DecorationsStandOnTheGroundBehindThePlayAndTheSlotRowFillsInARow)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(session.Step(5));
    Transform* decorations = TransformOf("Decorations");
    ASSERT_NE(decorations, nullptr);
    ASSERT_EQ(decorations->get_childCount(), 60);
    for (int i = 0; i < decorations->get_childCount(); ++i)
    {
        const Vector3 at = decorations->GetChild(i)->get_position();
        EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "on the ground's top";
        EXPECT_NEAR(at.z, 10.0f, 1e-3f) << "behind the play";
        EXPECT_LE(std::fabs(at.x), 150.0f);
        const std::string name = NameOf(decorations->GetChild(i)->get_gameObject());
        EXPECT_TRUE(name.rfind("SceneryRock", 0) == 0 || name.rfind("SceneryPlant", 0) == 0) << name;
    }

    // Every slot holds one of the six pieces where it stands; the end piece sits a slot's width
    // right of the last.
    Transform* row = TransformOf("SlotRow");
    ASSERT_NE(row, nullptr);
    float lastX = 0.0f;
    for (int slot = 1; slot <= 5; ++slot)
    {
        Transform* own = row->Find(System::String::FromUtf8(("Slot" + std::to_string(slot)).c_str()));
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->get_childCount(), 1) << "slot " << slot;
        const std::string piece = NameOf(own->GetChild(0)->get_gameObject());
        EXPECT_EQ(piece.rfind("SlotPiece", 0), 0u) << piece;
        EXPECT_EQ(Vector3::Distance(own->GetChild(0)->get_position(), own->get_position()), 0.0f);
        if (slot > 1)
        {
            EXPECT_NEAR(own->get_position().x - lastX, 2.0f, 1e-3f);
        }
        lastX = own->get_position().x;
        EXPECT_EQ(own->get_position().y, 0.0f);
    }
    Transform* end = nullptr;
    for (int i = 0; i < row->get_childCount(); ++i)
        if (NameOf(row->GetChild(i)->get_gameObject()).rfind("SlotEnd", 0) == 0)
            end = row->GetChild(i);
    ASSERT_NE(end, nullptr) << "the end piece closes the row";
    EXPECT_NEAR(end->get_position().x, lastX + 2.0f, 1e-3f);

    // Drawn: the row's pieces show over the sky along the ground.
    Transform* ship = TransformOf("Ship");
    ship->set_position(Vector3{row->get_position().x + 5.0f, 4.0f, 0.0f});
    ASSERT_TRUE(session.Step(30));
    const GameSession::Frame frame = session.Shoot("SlotRow");
    ASSERT_GT(frame.width, 0);
    const Pixel middle = FramePixels::Projected(frame, Vector3{row->get_position().x + 5.0f, 0.8f, 1.0f});
    ASSERT_TRUE(FramePixels::Inside(frame, middle));
    EXPECT_GT(FramePixels::CountAround(frame, middle, FramePixels::Texels(frame, 40),
                                       [&](int x, int y) {
                                           const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
                                           return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 90 && c.r < 230;
                                       }),
              FramePixels::TexelArea(frame, 400))
        << "the pieces' greys along the ground";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

// The vents' lamps lit now: those whose fade aims at the lit colour.
int LitLamps(std::vector<Game::SpriteTintFader*>& lamps)
{
    int lit = 0;
    for (Game::SpriteTintFader* lamp : lamps)
        lit += lamp->targetColor.r == lamp->litColor.r ? 1 : 0;
    return lit;
}

TEST(LevelScenery, TwoOfTheFourVentLampsAreLitAndTheChoiceMovesOn)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(session.Step(60));
    std::vector<Game::SpriteTintFader*> lamps;
    for (const char* vent : {"VentA", "VentB", "VentEdge", "VentMirror"})
    {
        Transform* lamp = TransformOf(vent)->Find(System::String::FromUtf8("Lamp"));
        ASSERT_NE(lamp, nullptr) << vent;
        lamps.push_back(reinterpret_cast<Game::SpriteTintFader*>(GameSession::FindComponent(lamp->get_gameObject(), "SpriteTintFader")));
        ASSERT_NE(lamps.back(), nullptr) << vent;
    }
    EXPECT_EQ(LitLamps(lamps), 2);
    // A lit lamp has faded most of the way up within the second.
    for (Game::SpriteTintFader* lamp : lamps)
        if (lamp->targetColor.r == lamp->litColor.r)
        {
            EXPECT_GT(lamp->sprite->get_color().r, 0.8f);
        }
    // Over many cycles two stay lit each time, and every lamp has its turn.
    std::vector<bool> everLit(lamps.size(), false);
    for (int cycle = 0; cycle < 12; ++cycle)
    {
        ASSERT_TRUE(session.Step(181));
        EXPECT_EQ(LitLamps(lamps), 2) << "cycle " << cycle;
        for (size_t i = 0; i < lamps.size(); ++i)
            everLit[i] = everLit[i] || lamps[i]->targetColor.r == lamps[i]->litColor.r;
    }
    for (size_t i = 0; i < lamps.size(); ++i)
        EXPECT_TRUE(everLit[i]) << "lamp " << i;
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(LevelScenery, TheCargoLevelGoesWithoutTheCoinRain)
{
    LogCapture log;
    GameSession& session = Enter("CargoLevel");
    ASSERT_TRUE(session.Step(120));
    GameObject* rain = GameSession::FindGameObject("CoinRain");
    EXPECT_TRUE(rain == nullptr || !rain->get_activeInHierarchy());
    EXPECT_TRUE(GameSession::FindTagged("Coin").empty()) << "no coin falls while the brief waits";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(LevelScenery, TheVentsAndAHurtShipLetOutRisingSmoke)
{
    LogCapture log;
    GameSession& session = Enter("Level");
    ASSERT_TRUE(UntilPlayBegins(session));
    // A vent's wisp has grown to its full length and risen over its foot.
    Transform* vent = TransformOf("VentA");
    ASSERT_NE(vent, nullptr);
    auto* ventSmoke = reinterpret_cast<Game::SmokeLine*>(
        GameSession::FindComponent(vent->Find(System::String::FromUtf8("Smoke"))->get_gameObject(), "SmokeLine"));
    ASSERT_NE(ventSmoke, nullptr);
    EXPECT_TRUE(ventSmoke->full);
    EXPECT_GT(ventSmoke->positions->Get(ventSmoke->vertexCount - 1).y, ventSmoke->positions->Get(0).y + 0.4f);

    // A hit that leaves two hit points or fewer: the ship lets out smoke as it thrusts, each puff
    // with its wisp.
    auto* health = ScriptOf<Game::ShipHealth>("Ship", "ShipHealth");
    ASSERT_NE(health, nullptr);
    health->hitPoints = 3;
    health->invulnerable = false;
    health->TakeDamage(1.0f);
    ASSERT_GE(health->hitPoints, 1);
    ASSERT_LE(health->hitPoints, 2);
    std::string error;
    ASSERT_TRUE(session.Play("1 down 0 0.85 0.45\n", 40, &error)) << error;
    int wisps = 0;
    Transform* ship = TransformOf("Ship");
    GameObject* pool = GameSession::FindGameObject("Smoke Pool");
    ASSERT_TRUE(ship != nullptr && pool != nullptr);
    std::vector<Transform*> pending{pool->get_transform()};
    while (!pending.empty())
    {
        Transform* at = pending.back();
        pending.pop_back();
        for (int i = 0; i < at->get_childCount(); ++i)
            pending.push_back(at->GetChild(i));
        GameObject* object = at->get_gameObject();
        if (NameOf(object) != "Wisp" || !object->get_activeInHierarchy())
            continue;
        auto* line = reinterpret_cast<Game::SmokeLine*>(GameSession::FindComponent(object, "SmokeLine"));
        ASSERT_NE(line, nullptr);
        if (line->vertexCount > 2)
        {
            ++wisps;
            EXPECT_GT(line->positions->Get(line->vertexCount - 1).y, line->positions->Get(1).y) << "the wisp rises";
        }
    }
    EXPECT_GE(wisps, 1) << "the hurt ship's puffs trail wisps";
    ASSERT_TRUE(session.Play("1 up 0 0.85 0.45\n", 1, &error)) << error;
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}
}
