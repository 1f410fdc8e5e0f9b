// The title and menu scene and the settings screen played end to end, each suite on the scene it
// starts with (ctest runs every suite in a program of its own): Content/Play/Title.touches holds
// the rising tone until the menu opens, holds the hold button to its completion, answers the
// greeting, buys the first slot's item with seeded coins and starts level 1 from the level select;
// Content/Play/Game.touches, the game's demonstration on its own save, taps the title as the
// application opens on it into the menu, buys an item with the save's coins, plays the first level
// to its end, walks the world map the menu's play then opens to a stage that it gives up, and on
// to a cargo stage whose crate it carries home, and plays the boss road, each stage at its own
// frame; the opening title only glows while held,
// and a tap or its time takes it into the menu; the settings screen's toggles, volume slider and
// back button.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/StageLaunchScreen.h"
#include "Game/FrontEnd/PauseControl.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Screens/LevelSelect.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Managed/EngineAPI/Time.h"
#include "Game/FrontEnd/Menu/HoldGlowButton.h"
#include "Game/FrontEnd/Saves/GameSaveData.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/FrontEnd/Screens/LevelLoader.h"
#include "Game/FrontEnd/RunResultsScreen.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/FrontEnd/Shop/PurchasedItemStore.h"
#include "Game/FrontEnd/Shop/ShopBuyButton.h"
#include "Game/FrontEnd/Shop/ShopScreen.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Scenery/LeaderboardClient.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Tests/Game/ContentTouchScript.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Game/LevelFramePixels.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/LogCapture.h"

// The tests and their helpers in a named namespace: the batched build joins this file's anonymous
// one with its neighbours'.
namespace TitleScreens
{
using FramePixels::Pixel;
using FramePixels::Rgb;
using Game::GameDataManager;

// The scenes' canvas is laid out for 1136 x 640 around the screen's centre and scaled with the
// screen's height: a canvas unit is a point (FramePixels::CanvasPixel).
using FramePixels::CanvasPixel;

// Where Title.scene puts things, in canvas units: the lettering's row, the shop's three slots'
// icons (their slots sit at x -340, 0 and 340) and the curtains' doors.
constexpr int kLetteringY = 150;
constexpr int kLetteringHalfWidth = 336;
constexpr int kLetteringHalfHeight = 60;
constexpr int kSlotIconX[] = {-340, 0, 340};
constexpr int kSlotIconY = 60;
constexpr int kSlotIconHalf = 80;
constexpr float kUpperDoorOpenY = 340.0f;

// The coins the purchase test seeds; above the dearest item.
constexpr int32_t kSeededCoins = 100;
constexpr int32_t kFullCharges = 10;

template <class T>
T* Component(const char* objectName, const char* className)
{
    return reinterpret_cast<T*>(GameSession::FindComponent(GameSession::FindGameObject(objectName), className));
}

bool Shown(const char* objectName)
{
    OrvexEngine::GameObject* object = GameSession::FindGameObject(objectName);
    return object != nullptr && object->get_activeInHierarchy();
}

std::string TextOf(const char* objectName)
{
    auto* text = Component<OrvexEngine::UI::Text>(objectName, "Text");
    return text != nullptr ? System::String::ToUtf8(text->get_text()) : std::string();
}

int Brightness(Rgb c)
{
    return (c.r + c.g + c.b) / 3;
}

// Texels of the lettering's own gold (1, 0.85, 0.35) in its band: the tinted glow behind it, at
// most 0.9 opaque over the dark screen, never reaches the gold's green.
int LetteringTexels(const GameSession::Frame& frame)
{
    const Pixel centre = CanvasPixel(frame, 0, kLetteringY);
    const int halfHeight = FramePixels::Texels(frame, kLetteringHalfHeight);
    const int halfWidth = FramePixels::Texels(frame, kLetteringHalfWidth);
    int count = 0;
    for (int y = centre.y - halfHeight; y <= centre.y + halfHeight; ++y)
        for (int x = centre.x - halfWidth; x <= centre.x + halfWidth; ++x)
        {
            const Rgb c = FramePixels::ColourAt(frame, x, y);
            count += c.r > 230 && c.g > 190 && c.b < 130;
        }
    return count;
}

// Texels of the lettering while the opening still fades in from black: warm, however dim.
int DimLetteringTexels(const GameSession::Frame& frame)
{
    const double scale = frame.width / 1136.0;
    int count = 0;
    for (int y = int(frame.height / 2 - scale * (kLetteringY + kLetteringHalfHeight)); y <= int(frame.height / 2 - scale * (kLetteringY - kLetteringHalfHeight)); ++y)
        for (int x = int(frame.width / 2 - scale * kLetteringHalfWidth); x <= int(frame.width / 2 + scale * kLetteringHalfWidth); ++x)
        {
            const Rgb c = FramePixels::ColourAt(frame, x, y);
            count += c.r > 150 && c.r > c.b + 90;
        }
    return count;
}

// Texels of a strong colour (the icons' tinted glyphs) in a slot's icon square.
int GlyphTexels(const GameSession::Frame& frame, int slot)
{
    const Pixel centre = CanvasPixel(frame, kSlotIconX[slot], kSlotIconY);
    return FramePixels::CountAround(frame, centre, FramePixels::Texels(frame, kSlotIconHalf), [&](int x, int y) {
        const Rgb c = FramePixels::ColourAt(frame, x, y);
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
    });
}

// Texels of the sold mark's red in a slot's icon square.
int SoldMarkTexels(const GameSession::Frame& frame, int slot)
{
    const Pixel centre = CanvasPixel(frame, kSlotIconX[slot], kSlotIconY);
    return FramePixels::CountAround(frame, centre, FramePixels::Texels(frame, 100), [&](int x, int y) {
        const Rgb c = FramePixels::ColourAt(frame, x, y);
        return c.r > 180 && c.g < 60 && c.b < 70;
    });
}

bool IsCurtainTexel(Rgb c)
{
    return c.r > c.g + 40 && c.r > c.b + 30;
}

template <class Record>
Record* ReadSaved(const char* fileName)
{
    System::Object* read = Game::SavedGameFile::Read(fileName, System::Type::Of<Record*>());
    return read != nullptr ? xelcor::CastClass<Record>(read) : nullptr;
}

// The session on a scene of the build list, or nothing when this program's session started on
// another (only ctest's one suite a program gives every suite its own).
GameSession* SessionOn(const char* scene)
{
    GameSession::Options options;
    options.firstScene = scene;
    GameSession& session = GameSession::Start(options);
    return session.FirstScene() == scene ? &session : nullptr;
}

// Steps frames until an object of that name is in the game; false after `most` frames.
bool StepUntilFound(GameSession& session, const char* objectName, int most)
{
    for (int frame = 0; frame < most && GameSession::FindGameObject(objectName) == nullptr; ++frame)
        if (!session.Step(1))
            return false;
    return GameSession::FindGameObject(objectName) != nullptr;
}

TEST(TitlePlay, TheHeldToneOpensTheMenuWhoseHoldButtonGreetingShopAndLevelSelectPlayThrough)
{
    GameSession* session = SessionOn("Title");
    if (session == nullptr)
        GTEST_SKIP() << "the session runs on another scene; ctest runs this suite in a program of its own";
    const std::string script = ContentTouchScript::Read("Title.touches");
    ASSERT_FALSE(script.empty());
    // The coins are seeded in the game's manager and saved, and the title starts again to open its
    // shop on them: the manager outlives the load. Full hearts and charges keep the consumables
    // (hearts and charges) out of the offers, so the item bought is one the store records.
    GameDataManager* data = GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    data->coins = kSeededCoins;
    data->currentHearts = data->maxHearts;
    data->itemTwentySevenCount = kFullCharges;
    data->Save();
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(Game::Names::kTitleScene));

    // Frame 2: the curtains cover the screen.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 1, 2));
    EXPECT_EQ(GameDataManager::instance, data);
    const GameSession::Frame closed = session->ReadShot("Title-curtains");
    ASSERT_EQ(closed.width, FramePixels::ScreenTexels().x);
    for (Pixel at : {CanvasPixel(closed, -500, 250), CanvasPixel(closed, 0, 100), CanvasPixel(closed, 400, -250),
                     CanvasPixel(closed, -300, -100)})
        EXPECT_TRUE(IsCurtainTexel(FramePixels::ColourAt(closed, at.x, at.y))) << "curtain at " << at.x << ", " << at.y;

    // Frame 60: the curtains are open on the title, its lettering over the glow.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 3, 60));
    EXPECT_NEAR(GameSession::FindGameObject("UpperDoor")->get_transform()->get_localPosition().y, kUpperDoorOpenY, 0.01f);
    const GameSession::Frame open = session->ReadShot("Title-open");
    EXPECT_GT(LetteringTexels(open), FramePixels::TexelArea(open, 5000)) << "the nine letters' strokes";
    for (Pixel at : {CanvasPixel(open, 0, 100), CanvasPixel(open, -300, -100)})
        EXPECT_FALSE(IsCurtainTexel(FramePixels::ColourAt(open, at.x, at.y))) << "no curtain at " << at.x << ", " << at.y;
    // Under the letters the glow lights the dark screen.
    const Pixel underLetters = CanvasPixel(open, 0, 85);
    const Pixel darkCorner = CanvasPixel(open, -540, -300);
    EXPECT_GT(Brightness(FramePixels::ColourAt(open, underLetters.x, underLetters.y)),
              Brightness(FramePixels::ColourAt(open, darkCorner.x, darkCorner.y)) + 40);

    // Held from frame 70, the tone rises until it completes and opens the menu (frame 240).
    auto* ramp = Component<Game::ToneRamp>("TitleGlow", "ToneRamp");
    ASSERT_NE(ramp, nullptr);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 61, 120));
    EXPECT_TRUE(ramp->pressed);
    EXPECT_GT(ramp->tone->get_volume(), 0.1f) << "the held tone rises";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 121, 240));
    EXPECT_TRUE(ramp->completed);
    auto* title = Component<Game::TitleScreenController>(Game::Names::kStartScreenObject, "TitleScreenController");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->menuOpen);
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_TRUE(Shown("LevelSelectPanel"));
    EXPECT_FALSE(Shown("TitleLettering"));
    const GameSession::Frame menu = session->ReadShot("Title-menu");
    EXPECT_LT(LetteringTexels(menu), FramePixels::TexelArea(menu, 50)) << "the lettering is gone with the title card";
    // The scores panel shows with the menu: the saved last and best scores; its sign-in is refused
    // by the platform service (nothing is reported) and its other button opens the leaderboard.
    EXPECT_TRUE(Shown("ScoresPanel"));
    EXPECT_EQ(TextOf("ScoreLine"), Game::Names::kLastScoreLabel + std::to_string(data->lastScore) + Game::Names::kBestScoreLabel +
                                       std::to_string(data->bestScore));
    auto* board = Component<Game::LeaderboardClient>("Leaderboard", "LeaderboardClient");
    ASSERT_NE(board, nullptr);
    {
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 241, 249));
        EXPECT_FALSE(log.ContainsSubstring(Game::Names::kSignedInLog)) << "the service answers the sign-in with false";
    }
    EXPECT_TRUE(board->shown) << "the leaderboard screen";

    // The hold button, held from frame 250, completes: its hint goes, the tutorial entry of the
    // level select shows with the completion sound.
    auto* hold = Component<Game::HoldGlowButton>("HoldButton", "HoldGlowButton");
    ASSERT_NE(hold, nullptr);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 250, 590));
    EXPECT_TRUE(hold->completed);
    EXPECT_TRUE(Shown("TutorialButton"));
    EXPECT_EQ(GameSession::FindGameObject("HoldHint"), nullptr);

    // The talk button starts the greeting: its first line, then the question's two answers; the
    // first answer's line, and the end puts the box away and brings the talk button back.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 591, 650));
    EXPECT_EQ(TextOf("ConversationLine"), "Welcome back, Pilot. The ship is fuelled.");
    EXPECT_TRUE(Shown("ConversationFrame"));
    EXPECT_FALSE(Shown("TalkButton"));
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 651, 690));
    EXPECT_TRUE(Shown("Answer0"));
    EXPECT_TRUE(Shown("Answer1"));
    EXPECT_EQ(TextOf("Answer0Label"), "Ready.");
    EXPECT_EQ(TextOf("Answer1Label"), "Tell me more first.");
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 691, 720));
    EXPECT_EQ(TextOf("ConversationLine"), "Then off you go.");
    EXPECT_FALSE(Shown("Answer0"));
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 721, 750));
    EXPECT_FALSE(Shown("ConversationFrame"));
    EXPECT_TRUE(Shown("TalkButton"));

    // The menu's shop button opens the shop's panel to 1135 x 642 with three offers.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 751, 840));
    OrvexEngine::GameObject* panel = GameSession::FindGameObject("ShopPanel");
    ASSERT_TRUE(panel != nullptr && panel->get_activeInHierarchy());
    const OrvexEngine::Vector2 size = reinterpret_cast<OrvexEngine::RectTransform*>(panel->get_transform())->get_sizeDelta();
    EXPECT_NEAR(size.x, 1135.0f, 0.5f);
    EXPECT_NEAR(size.y, 642.0f, 0.5f);
    EXPECT_EQ(TextOf("ShopCoins"), std::to_string(kSeededCoins) + Game::Names::kCoinSuffix);
    const GameSession::Frame shop = session->ReadShot("Title-shop");
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_TRUE(Shown(("Slot" + std::to_string(slot + 1)).c_str())) << "slot " << slot;
        EXPECT_GT(GlyphTexels(shop, slot), FramePixels::TexelArea(shop, 500)) << "slot " << slot << "'s icon";
        EXPECT_EQ(SoldMarkTexels(shop, slot), 0) << "slot " << slot;
    }
    auto* button = Component<Game::ShopBuyButton>("Slot1Buy", "ShopBuyButton");
    ASSERT_NE(button, nullptr);
    const int32_t item = button->itemId;
    const int32_t price = button->price;
    ASSERT_LE(price, kSeededCoins);
    EXPECT_EQ(TextOf("Slot1Price"), std::to_string(price) + Game::Names::kCoinSuffix);

    // Its buy button sells the item: the sold mark replaces the icon and the coins fall by the price,
    // on screen and in the saved files, which hold the purchase.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 841, 930));
    EXPECT_EQ(data->coins, kSeededCoins - price);
    EXPECT_FALSE(Shown("Slot1"));
    EXPECT_TRUE(Shown("Sold1"));
    EXPECT_EQ(TextOf("ShopCoins"), std::to_string(kSeededCoins - price) + Game::Names::kCoinSuffix);
    const GameSession::Frame bought = session->ReadShot("Title-bought");
    EXPECT_GT(SoldMarkTexels(bought, 0), FramePixels::TexelArea(bought, 1250)) << "the sold mark over the first slot";
    for (int slot = 1; slot < 3; ++slot)
        EXPECT_GT(GlyphTexels(bought, slot), FramePixels::TexelArea(bought, 500)) << "slot " << slot << " keeps its icon";
    auto* store = Component<Game::PurchasedItemStore>("Shop", "PurchasedItemStore");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Owns(item));
    Game::PurchasedItemsData* purchases = ReadSaved<Game::PurchasedItemsData>(Game::Names::kPurchasedItemsFile);
    ASSERT_NE(purchases, nullptr);
    EXPECT_TRUE(purchases->ownedItemIds->Contains(item));
    Game::GameSaveData* saved = ReadSaved<Game::GameSaveData>(Game::Names::kMainSaveFile);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->reservedValueA, kSeededCoins - price) << "the saved coin balance";

    // The shop is left; the level select's level 1 fades to white and loads the first level.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 931, 1010));
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_TRUE(Shown("LevelSelectPanel"));
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 1011, 1050));
    auto* loader = Component<Game::LevelLoader>("LevelLoader", "LevelLoader");
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->loadStarted);
    EXPECT_FALSE(data->bossPending) << "level 1 is played in the normal mode";
    ASSERT_TRUE(StepUntilFound(*session, "Ship", 1800)) << "the first level's ship (the load runs on its own thread, slower on a busy machine)";
    EXPECT_NE(Component<XelcorObject>(Game::Names::kStartScreenObject, "LevelController"), nullptr);
    EXPECT_EQ(GameSession::FindGameObject("Shop"), nullptr) << "the title is gone";
    EXPECT_EQ(GameDataManager::instance, data);
    EXPECT_EQ(data->coins, kSeededCoins - price);
}

// The menu's entry of the build list, where the opening title leaves for.
constexpr int32_t kMenuBuildIndex = 1;

// The demonstration's save: a new game with these coins, full hearts and charges.
constexpr int32_t kSavedCoins = 100;
constexpr int32_t kFirstLevelBuildIndex = 3;
// The frames of Game.touches where its stages end: the tap on the opening title, the fade's end
// (the title's transition), the menu's first frame, the held tone's completion, the shop open, the
// purchase, the shop closed and the level select's load started, the first level's first frame,
// and the first wave.
constexpr long kOpeningTapEnd = 76;
constexpr long kOpeningTransitionDone = 211;
constexpr long kMenuFirstFrame = 212;
constexpr long kMenuOpen = 452;
constexpr long kShopOpen = 552;
constexpr long kBought = 632;
constexpr long kLevelLoadStarted = 752;
constexpr long kLevelFirstFrame = 762;
constexpr long kClimbed = 1001;
constexpr long kFirstWave = 1212;
// The level's end: the last creature down by then, the results' shot and its tap's, the white
// screen's shot and the menu once its tap lets it in.
constexpr long kWavesDownBy = 1680;
constexpr long kResultsShot = 1720;
constexpr long kFinalResultsShot = 1748;
constexpr long kWhiteShot = 1820;
constexpr long kMenuReturnBy = 1850;
// The menu after the level, the held tone open; the menu's play, and the world map by then; its
// reveal of node 0's neighbours; the tap on node 5 and the pawn on its way there; the stage launch
// panel; its start, and the stage's first frame; the pause, the resume and the give-up taps; the
// menu after the stage by then; the map again with the walked path.
constexpr long kMenuAfterLevel = 2031;
constexpr long kMenusPlay = 2047;
constexpr long kMapBy = 2096;
constexpr long kMapRevealed = 2211;
constexpr long kPawnWalking = 2228;
constexpr long kStageLaunch = 2386;
constexpr long kStageStarted = 2398;
constexpr long kStageBy = 2476;
constexpr long kPaused = 2626;
constexpr long kResumed = 2678;
constexpr long kGivenUp = 2746;
constexpr long kMenuAfterStageBy = 3036;
constexpr long kMapWalked = 3406;
constexpr int32_t kMapBuildIndex = 2;
// The node the demonstration walks to: the neighbour of node 0 whose stage the seed's roll makes a
// cargo stage, not counting down there.
constexpr int32_t kWalkedNode = 5;
// The second walk, from there on to a cargo-kind neighbour: the walked node's neighbours shown
// again, the tap on one, its launch panel, its start and its level by then; the crate caught under
// the ship, touching the landing pad, then unloaded there; the give-up tap and the menu by then.
constexpr int32_t kSecondWalkNode = 10;
constexpr int32_t kCargoNodeState = 1;
constexpr long kNeighboursRevealed = 3415;
constexpr long kSecondWalkTapped = 3418;
constexpr long kSecondStageLaunch = 3686;
constexpr long kSecondStageStarted = 3698;
constexpr long kSecondStageBy = 3776;
constexpr long kCrateCaught = 5030;
constexpr long kCrateOnPad = 5335;
constexpr long kCrateDelivered = 5345;
constexpr long kSecondGivenUp = 5410;
constexpr long kMenuAfterSecondStageBy = 5700;
constexpr long kMapAgainWalked = 6070;
constexpr long kMapAgainMenuTapped = 6082;
constexpr long kMenuAfterMapBy = 6096;
// The menu again: the held tone opens it; the level select's boss entry; the boss level's first
// frame; the boss scene by its first touch; the menu after the exit screen's
// taps, and the script's last frame.
constexpr long kMenuReopened = 6277;
constexpr long kBossChosen = 6293;
constexpr long kBossLevelFirstFrame = 6327;
constexpr long kBossBuildIndex = 7;
constexpr long kArenaBy = 8716;
constexpr long kLastFrame = 10842;

// The session on the build's first scene, the title as the application opens on it, with the
// demonstration's save in its persistent folder, or nothing when this program's session started
// otherwise.
GameSession* SessionOnTheDemonstrationsSave()
{
    const std::string folder = TestRunRootFolder() + "/GamePlayPersistent";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(ORVEX_CONTENT_FOLDER) + "/Play/GameSave.dat", folder + Game::Names::kMainSaveFile,
                               std::filesystem::copy_options::overwrite_existing);
    GameSession::Options options;
    options.persistentFolder = folder;
    GameSession& session = GameSession::Start(options);
    const bool onIt = session.FirstScene().empty() && std::filesystem::equivalent(session.PersistentFolder(), folder);
    return onIt ? &session : nullptr;
}

// The share of a frame's texels, on a grid over the whole frame, darker than `brightest`.
double DarkShare(const GameSession::Frame& frame, int brightest)
{
    int dark = 0, all = 0;
    for (int y = frame.height / 20; y < frame.height; y += frame.height / 10)
        for (int x = frame.width / 40; x < frame.width; x += frame.width / 20)
        {
            dark += Brightness(FramePixels::ColourAt(frame, x, y)) <= brightest;
            ++all;
        }
    return all > 0 ? double(dark) / all : 0.0;
}

bool BuildIndexIs(int32_t index)
{
    return OrvexEngine::SceneManagement::SceneManager::GetSceneAt(0).get_buildIndex() == index;
}

// The first level from its first wave on: both waves shot down, the level's end with the run
// results counted and tapped through over the departure, the white screen and the menu.
void ExpectTheLevelPlayedToItsEndAndTheMenu(GameSession& session, const std::string& script, int32_t price)
{
    GameDataManager* data = GameDataManager::instance;
    Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
    long next = kFirstWave + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kWavesDownBy, [&] { return data->currentWave > spawner->maxWaves; }))
        << "both waves shot down, at wave " << data->currentWave;
    EXPECT_EQ(data->currentHearts, data->maxHearts) << "no hit taken";

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kResultsShot));
    auto* results = Component<Game::RunResultsScreen>("RunResults", "RunResultsScreen");
    ASSERT_NE(results, nullptr) << "the run results shown";
    EXPECT_TRUE(results->isCounting) << "the results count over the departure";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kResultsShot + 1, kFinalResultsShot));
    EXPECT_FALSE(results->isCounting) << "the tap showed the final numbers";
    EXPECT_GT(results->baseValue, 0) << "the shot creatures scored";
    EXPECT_EQ(results->oldCoins, kSavedCoins - price) << "the balance the shop left";
    EXPECT_EQ(results->newCoins, results->oldCoins + results->baseValue);
    EXPECT_EQ(data->coins, results->newCoins) << "the earned coins kept";

    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kFinalResultsShot + 1, kWhiteShot));
    const GameSession::Frame white = session.ReadShot("game-level-white");
    EXPECT_TRUE(LevelFramePixels::AllWhite(white)) << "the fade covers the frame in white";
    next = kWhiteShot + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kMenuReturnBy, [] { return BuildIndexIs(kMenuBuildIndex); })) << "the menu";
    EXPECT_EQ(GameDataManager::instance, data);
    EXPECT_FALSE(data->inGameFlag);
    EXPECT_TRUE(data->returningToMenu);
    EXPECT_EQ(data->coins, results->newCoins) << "the coins carried into the menu";
    EXPECT_EQ(data->worldNumber, 1) << "the won level's results raised the world";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kMenuAfterLevel));
    EXPECT_TRUE(Shown("MenuPanel")) << "the held tone opened the menu again";
}

// The map's canvas is laid out for 1136 x 640: its board's origin at the frame's centre, offset by
// the screen's slide. The pawn stands with its pivot on its node, its body some nine units above.
OrvexEngine::Vector2 MapScreenOffset()
{
    OrvexEngine::GameObject* screen = GameSession::FindGameObject(Game::Names::kMapScreenObject);
    return screen != nullptr ? screen->GetComponent<OrvexEngine::RectTransform>()->get_anchoredPosition() : OrvexEngine::Vector2{};
}

Rgb MapColourAt(const GameSession::Frame& frame, OrvexEngine::Vector2 onBoard, float above = 0.0f)
{
    const OrvexEngine::Vector2 offset = MapScreenOffset();
    const Pixel at = CanvasPixel(frame, int(onBoard.x + offset.x), int(onBoard.y + above + offset.y));
    return FramePixels::ColourAt(frame, at.x, at.y);
}

bool IsPawnRed(Rgb c)
{
    return c.r > 150 && c.g < 110 && c.b < 120;
}

constexpr float kPawnBodyAbovePivot = 9.0f;

std::vector<int32_t> Ids(System::Collections::Generic::List<int32_t>* list)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
        ids.push_back(list->get_Item(i));
    return ids;
}

template <class T>
T* OnMapScreen()
{
    OrvexEngine::GameObject* screen = GameSession::FindGameObject(Game::Names::kMapScreenObject);
    return screen != nullptr ? screen->GetComponent<T>() : nullptr;
}

Game::MapGraph* MapBoard()
{
    OrvexEngine::GameObject* board = GameSession::FindGameObject("Board");
    return board != nullptr ? board->GetComponent<Game::MapGraph>() : nullptr;
}

// The menu's play with the world raised: the world map, the walk to a neighbour and its stage,
// played in the node's mode, paused, resumed and given up; the menu and the map again on the
// walked path (kept in the map-progress file).
void ExpectTheMenusPlayOpensTheMapWhoseStageIsGivenUp(GameSession& session, const std::string& script)
{
    GameDataManager* data = GameDataManager::instance;
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kMenuAfterLevel + 1, kMenusPlay));
    long next = kMenusPlay + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kMapBy, [] { return BuildIndexIs(kMapBuildIndex); }))
        << "the menu's play opens the world map";
    EXPECT_FALSE(data->menuReturnFlag) << "the map is no menu";

    // The opening button slides the map in and the reveal shows node 0's neighbours; the walked-to
    // node does not count down.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kMapRevealed));
    Game::MapGraph* graph = MapBoard();
    auto* store = OnMapScreen<Game::MapProgressStore>();
    ASSERT_TRUE(graph != nullptr && store != nullptr);
    EXPECT_EQ(Ids(store->visited), std::vector<int32_t>{0}) << "a first start";
    Game::MapNode* walkedTo = graph->NodeAt(kWalkedNode);
    ASSERT_TRUE(walkedTo->get_gameObject()->get_activeSelf()) << "node " << kWalkedNode << " revealed";
    ASSERT_FALSE(walkedTo->isCountingDown) << "the seed's reveal leaves node " << kWalkedNode << " to walk to";
    const int32_t kind = walkedTo->nodeState;
    const OrvexEngine::Vector2 start = graph->PositionOf(0);
    const OrvexEngine::Vector2 goal = graph->PositionOf(kWalkedNode);

    // The tap on it: the pawn on its way, between the two nodes, on the walked path.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kMapRevealed + 1, kPawnWalking));
    EXPECT_EQ(Ids(store->visited), (std::vector<int32_t>{0, kWalkedNode}));
    OrvexEngine::GameObject* pawn = GameSession::FindGameObject("Pawn");
    ASSERT_NE(pawn, nullptr);
    const OrvexEngine::Vector2 between = pawn->GetComponent<OrvexEngine::RectTransform>()->get_anchoredPosition();
    EXPECT_TRUE(between.x != start.x || between.y != start.y) << "the pawn has set off";
    EXPECT_TRUE(between.x != goal.x || between.y != goal.y) << "the pawn is still on its way";
    const int32_t walkedConnector = Game::MapLayout::ConnectorFrom(0, kWalkedNode);
    EXPECT_TRUE(graph->connectors->get_Item(walkedConnector)->get_activeSelf()) << "the connector of the walk shows the walked path";
    const GameSession::Frame walking = session.ReadShot("game-map-pawn-walking");
    EXPECT_TRUE(IsPawnRed(MapColourAt(walking, between, kPawnBodyAbovePivot))) << "the pawn drawn between the nodes";

    // The map slides away and the stage launch panel shows the node's stage kind.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kPawnWalking + 1, kStageLaunch));
    auto* launch = OnMapScreen<Game::StageLaunchScreen>();
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->panel->get_activeSelf()) << "the stage launch panel";
    EXPECT_EQ(launch->node, kWalkedNode);
    const GameSession::Frame panel = session.ReadShot("game-map-stage-launch");
    const Pixel panelFrame = CanvasPixel(panel, -180, -100);
    EXPECT_GT(FramePixels::ColourAt(panel, panelFrame.x, panelFrame.y).b, 150) << "the panel's bright blue frame";
    const Pixel startButton = CanvasPixel(panel, -90, -98);
    const Rgb startColour = FramePixels::ColourAt(panel, startButton.x, startButton.y);
    EXPECT_GT(startColour.g, startColour.r + 60) << "the green start button";
    const Pixel beside = CanvasPixel(panel, -300, 0);
    EXPECT_LT(FramePixels::ColourAt(panel, beside.x, beside.y).b, 120) << "the dark backdrop beside the panel";

    // Its start plays the stage in the node's mode, in the scene of its kind's theme.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kStageLaunch + 1, kStageStarted));
    const Game::PlayMode mode = Game::LevelSelect::ModeOfStageKind(kind);
    next = kStageStarted + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kStageBy, [] { return GameSession::FindGameObject("Ship") != nullptr; }))
        << "the stage's level";
    EXPECT_TRUE(BuildIndexIs(Game::LevelLoader::SceneIndexOf(data, kWalkedNode))) << "the scene of the node's kind";
    EXPECT_EQ(data->lastNodeState, kind);
    EXPECT_EQ(data->specialWaveMode, mode == Game::PlayMode::Cargo) << "the node's mode";
    EXPECT_EQ(data->beamBossPending, mode == Game::PlayMode::BeamBoss);
    EXPECT_FALSE(data->bossPending);
    ASSERT_EQ(mode, Game::PlayMode::Cargo) << "the walked node's stage kind";
    // A theme level launched in the special mode shows the objects only that mode has: the landing
    // pad, the release marker and the off-screen marker, and its layout is generated.
    for (const char* name : {"LandingPad", "ReleaseMarker", "OffscreenMarker"})
        EXPECT_TRUE(Shown(name)) << name;
    auto* stageLevel = Component<Game::LevelController>(Game::Names::kStartScreenObject, "LevelController");
    ASSERT_NE(stageLevel, nullptr);
    EXPECT_TRUE(stageLevel->cargoModeStarted);
    EXPECT_GT(stageLevel->cargoRemaining, 0);

    // The pause control's buttons: the pause freezes the play under its overlay, the next tap lets
    // it go on, and the give-up destroys the ship, which ends the play and undoes its own pause.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kPaused));
    auto* pause = Component<Game::PauseControl>("PauseControls", "PauseControl");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(Shown("PauseOverlay"));
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kPaused + 1, kResumed));
    EXPECT_FALSE(pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kResumed + 1, kGivenUp));
    auto* level = Component<Game::LevelController>(Game::Names::kStartScreenObject, "LevelController");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->shipDestroyed);
    EXPECT_TRUE(level->playEnded);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f) << "the ended play runs on";

    // Over the wreck the screen fades to white, and the tap lets the menu in.
    next = kGivenUp + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kMenuAfterStageBy, [] { return BuildIndexIs(kMenuBuildIndex); }))
        << "the menu after the given-up stage";
    EXPECT_TRUE(LevelFramePixels::AllWhite(session.ReadShot("game-map-level-white"))) << "the fade over the wreck";
    EXPECT_TRUE(data->menuReturnFlag) << "the menu as the game returns to it";

    // The held tone and the menu's play: the map again, on the walked path, the pawn on its node.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kMapWalked));
    ASSERT_TRUE(BuildIndexIs(kMapBuildIndex)) << "the map again";
    graph = MapBoard();
    store = OnMapScreen<Game::MapProgressStore>();
    ASSERT_TRUE(graph != nullptr && store != nullptr);
    EXPECT_EQ(Ids(store->visited), (std::vector<int32_t>{0, kWalkedNode})) << "the walked path, loaded";
    EXPECT_TRUE(graph->connectors->get_Item(Game::MapLayout::ConnectorFrom(0, kWalkedNode))->get_activeSelf());
    const GameSession::Frame walked = session.ReadShot("game-map-walked");
    EXPECT_TRUE(IsPawnRed(MapColourAt(walked, goal, kPawnBodyAbovePivot))) << "the pawn on node " << kWalkedNode;
    for (int32_t node : {0, kWalkedNode})
    {
        // Half way from a node's centre to its rim, clear of the pawn. The walk's reveal may set a
        // countdown on node 0, as on any neighbour: then it shows dark, with its count.
        Game::MapNode* shown = graph->NodeAt(node);
        EXPECT_TRUE(shown->get_gameObject()->get_activeInHierarchy()) << "node " << node << " of the walked path shows";
        if (shown->isCountingDown)
            continue;
        const OrvexEngine::Vector2 place = graph->PositionOf(node);
        const Rgb c = MapColourAt(walked, OrvexEngine::Vector2{place.x - 10.0f, place.y - 10.0f});
        EXPECT_GT(c.r + c.g + c.b, 250) << "node " << node << " of the walked path shows bright";
    }
    EXPECT_EQ(data->lastNodeState, 0) << "the map's intro leaves no stage kind to the menu";
}

// The crates lying in the level or hanging from a grabber or the ship.
int32_t CratesTaggedCargo()
{
    return int32_t(GameSession::FindTagged(Game::Names::kCargoTag).size());
}

// From the map again, the walk on to a cargo-kind neighbour of the walked node and its stage, a
// cargo level in the special mode: the brief read away, a grabber lifts a crate off its pile, the
// shot grabber lets it fall onto the ship, which carries it to the landing pad, where it unloads
// for its points; the stage is given up and the menu comes in, the longer walk saved.
void ExpectTheSecondWalksCargoStageCarriesACrateHome(GameSession& session, const std::string& script)
{
    GameDataManager* data = GameDataManager::instance;
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kMapWalked + 1, kNeighboursRevealed));
    Game::MapGraph* graph = MapBoard();
    auto* store = OnMapScreen<Game::MapProgressStore>();
    ASSERT_TRUE(graph != nullptr && store != nullptr);
    Game::MapNode* onward = graph->NodeAt(kSecondWalkNode);
    ASSERT_TRUE(onward->get_gameObject()->get_activeSelf()) << "node " << kSecondWalkNode << " revealed";
    ASSERT_FALSE(onward->isCountingDown) << "node " << kSecondWalkNode << " to walk to";
    ASSERT_EQ(onward->nodeState, kCargoNodeState) << "a cargo-kind neighbour";

    // The tap on it: the pawn walks on, and the launch panel offers its stage.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kNeighboursRevealed + 1, kSecondWalkTapped));
    EXPECT_EQ(Ids(store->visited), (std::vector<int32_t>{0, kWalkedNode, kSecondWalkNode}));
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kSecondWalkTapped + 1, kSecondStageLaunch));
    auto* launch = OnMapScreen<Game::StageLaunchScreen>();
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->panel->get_activeSelf()) << "the stage launch panel";
    EXPECT_EQ(launch->node, kSecondWalkNode);

    // Its start: the cargo stage in the special mode, whose layout this time lays crates on a pile.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kSecondStageLaunch + 1, kSecondStageStarted));
    long next = kSecondStageStarted + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kSecondStageBy, [] { return GameSession::FindGameObject("Ship") != nullptr; }))
        << "the second stage's level";
    EXPECT_TRUE(BuildIndexIs(Game::LevelLoader::SceneIndexOf(data, kSecondWalkNode)));
    EXPECT_EQ(data->lastNodeState, kCargoNodeState);
    EXPECT_TRUE(data->specialWaveMode) << "the cargo mode";
    auto* level = Component<Game::LevelController>(Game::Names::kStartScreenObject, "LevelController");
    auto* layout = Component<Game::LevelLayout>(Game::Names::kStartScreenObject, "LevelLayout");
    auto* score = Component<Game::ScoreCounter>("ScoreCounter", "ScoreCounter");
    auto* load = Component<Game::ShipCargoState>("Ship", "ShipCargoState");
    ASSERT_TRUE(level != nullptr && layout != nullptr && score != nullptr && load != nullptr);
    EXPECT_FALSE(layout->targetLevel);
    EXPECT_FALSE(layout->objectLevel);
    ASSERT_GT(layout->piles->get_Count(), 0) << "a cargo level's piles";
    const int32_t crates = CratesTaggedCargo();
    ASSERT_GT(crates, 0) << "crates on the piles";
    EXPECT_EQ(level->cargoRemaining, crates);

    // The brief read away, a grabber lifts a crate and is shot: the crate falls onto the ship.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kCrateCaught));
    EXPECT_TRUE(level->playBegun);
    ASSERT_TRUE(load->carrying) << "the crate caught";
    EXPECT_TRUE(level->cargoCarried);
    const int32_t scoreAtCatch = score->score;
    const int32_t remaining = level->cargoRemaining;
    EXPECT_EQ(remaining, crates) << "no crate lost on the way";

    // Lowered onto the landing pad it unloads: its points, the crate gone, none lost.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kCrateCaught + 1, kCrateOnPad));
    OrvexEngine::GameObject* carried = nullptr;
    for (OrvexEngine::GameObject* crate : GameSession::FindTagged(Game::Names::kCargoTag))
        if (auto* cargo = reinterpret_cast<Game::Cargo*>(GameSession::FindComponent(crate, "Cargo")); cargo != nullptr && cargo->carried)
            carried = crate;
    ASSERT_NE(carried, nullptr) << "the crate still under the ship as it reaches the pad";
    EXPECT_NEAR(carried->get_transform()->get_position().x, GameSession::FindGameObject("LandingPad")->get_transform()->get_position().x, 1.5f)
        << "the crate over the pad";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kCrateOnPad + 1, kCrateDelivered));
    EXPECT_FALSE(load->carrying) << "unloaded";
    EXPECT_EQ(score->score, scoreAtCatch + 100) << "one item unloaded";
    EXPECT_EQ(CratesTaggedCargo(), crates - 1) << "the delivered crate gone";
    EXPECT_EQ(level->cargoRemaining, remaining) << "a delivered crate is not lost";
    const float padX = GameSession::FindGameObject("LandingPad")->get_transform()->get_position().x;
    EXPECT_NEAR(GameSession::FindGameObject("Ship")->get_transform()->get_position().x, padX, 4.0f) << "over the pad";

    // The give-up ends the stage; over the wreck the screen fades to white and its tap lets the
    // menu in, the longer walk kept in the map-progress file.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kCrateDelivered + 1, kSecondGivenUp));
    EXPECT_TRUE(level->shipDestroyed);
    EXPECT_TRUE(level->playEnded);
    next = kSecondGivenUp + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kMenuAfterSecondStageBy, [] { return BuildIndexIs(kMenuBuildIndex); }))
        << "the menu after the cargo stage";
    EXPECT_TRUE(data->menuReturnFlag) << "the menu as the game returns to it";
    auto* saved = ReadSaved<Game::MapProgressData>(Game::Names::kMapProgressFile);
    ASSERT_NE(saved, nullptr) << "the map-progress file";
    EXPECT_EQ(Ids(saved->visited), (std::vector<int32_t>{0, kWalkedNode, kSecondWalkNode})) << "the walked path, saved";
    // The held tone and the menu's play open the map on the longer walk, whose menu button returns to
    // the menu with no stage kind left for the level select.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kMapAgainWalked));
    ASSERT_TRUE(BuildIndexIs(kMapBuildIndex)) << "the map again";
    EXPECT_EQ(data->lastNodeState, 0) << "the map's intro leaves no stage kind to the menu";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kMapAgainWalked + 1, kMapAgainMenuTapped));
    next = kMapAgainMenuTapped + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kMenuAfterMapBy, [] { return BuildIndexIs(kMenuBuildIndex); }))
        << "the map's menu button";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kMenuReopened));
    EXPECT_TRUE(Shown("MenuPanel")) << "the held tone opened the menu again";
}

// The level select's boss entry: the boss level, beaten, its pull into the boss scene, that
// scene's fight and exit screen, and the menu with the boss beaten and the way back.
void ExpectTheBossEntryPlaysTheBossRoadIntoTheMenu(GameSession& session, const std::string& script)
{
    GameDataManager* data = GameDataManager::instance;
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kMenuReopened + 1, kBossChosen));
    EXPECT_TRUE(data->bossPending) << "the boss entry";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, kBossChosen + 1, kBossLevelFirstFrame));
    EXPECT_TRUE(BuildIndexIs(kBossBuildIndex)) << "the boss level";
    long next = kBossLevelFirstFrame + 1;
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kArenaBy, [&] { return data->bossScene && GameSession::ActiveSceneName() == "Arena"; }))
        << "the boss scene after the boss level's boss was beaten";
    EXPECT_FALSE(data->bossPending);
    ASSERT_TRUE(ContentTouchScript::PlayUntil(session, script, next, kLastFrame, [] { return BuildIndexIs(kMenuBuildIndex); })) << "the menu after the boss scene";
    EXPECT_EQ(data->mainBossDefeats, 1) << "the boss scene's boss beaten";
    EXPECT_TRUE(data->returnFromBossScene);
    EXPECT_TRUE(data->bossCleared);
    EXPECT_FALSE(data->bossScene);
    const GameSession::Frame fight = session.ReadShot("game-arena-fight");
    EXPECT_GT(LevelFramePixels::BossBarTexels(fight), FramePixels::TexelArea(fight, 50)) << "the boss's bar over the arena's fight";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(session, script, next, kLastFrame));
    EXPECT_TRUE(BuildIndexIs(kMenuBuildIndex));
    const GameSession::Frame menu = session.ReadShot("game-menu-after-boss");
    EXPECT_GT(LetteringTexels(menu), FramePixels::TexelArea(menu, 5000)) << "the menu's lettering again";
}

// The whole script from the build's first scene, each stage at its own frame: the session's loads
// end at the same frames on any machine.
TEST(GamePlay, TheDemonstrationBuysAnItemPlaysTheFirstLevelToItsEndWalksTheMapAndTheBossRoadBackToTheMenu)
{
    GameSession* session = SessionOnTheDemonstrationsSave();
    if (session == nullptr)
        GTEST_SKIP() << "the session runs on another scene; ctest runs this suite in a program of its own";
    const std::string script = ContentTouchScript::Read("Game.touches");
    ASSERT_FALSE(script.empty());
    GameDataManager* data = GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->coins, kSavedCoins) << "the save's coins";
    EXPECT_EQ(data->currentHearts, data->maxHearts);
    EXPECT_TRUE(BuildIndexIs(0)) << "the title as the application opens on it";

    // The opening title fades in from black, to its lettering; a tap starts its way on. The
    // start-up's frames are the script's first ones, as they are when the player plays it: the
    // title's own draws in each frame make the level's random numbers.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, session->FramesRun() + 1, 64));
    EXPECT_GT(DarkShare(session->ReadShot("game-opening-black"), 30), 0.95) << "black at the start";
    const GameSession::Frame openingFrame = session->ReadShot("game-opening");
    EXPECT_GT(DimLetteringTexels(openingFrame), FramePixels::TexelArea(openingFrame, 5000)) << "the lettering's strokes";
    auto* opening = Component<Game::TitleScreenController>(Game::Names::kStartScreenObject, "TitleScreenController");
    auto* exit = Component<XelcorObject>("TitleExit", "TitleExit");
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(GameSession::ReadField<bool>(exit, "leaving"), false);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, 65, kOpeningTapEnd));
    EXPECT_EQ(GameSession::ReadField<bool>(exit, "leaving"), true) << "the tap";
    EXPECT_EQ(opening->sceneIndex, kMenuBuildIndex);

    // The fade to black ends the title's transition, and the menu activates in the next frame.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kOpeningTapEnd + 1, kOpeningTransitionDone - 1));
    EXPECT_FALSE(opening->transitionDone);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kOpeningTransitionDone, kOpeningTransitionDone));
    EXPECT_TRUE(opening->transitionDone);
    EXPECT_TRUE(BuildIndexIs(0));
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kMenuFirstFrame, kMenuFirstFrame));
    EXPECT_TRUE(BuildIndexIs(kMenuBuildIndex)) << "the menu";
    EXPECT_EQ(GameDataManager::instance, data);
    EXPECT_TRUE(data->menuReturnFlag);
    EXPECT_FALSE(data->sceneChangeFlag);

    // The menu's curtains cover the screen, then open on the lettering; the held tone completes and
    // opens the menu.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kMenuFirstFrame + 1, kMenuOpen));
    const GameSession::Frame curtains = session->ReadShot("game-curtains");
    EXPECT_TRUE(IsCurtainTexel(FramePixels::ColourAt(curtains, CanvasPixel(curtains, 0, 100).x, CanvasPixel(curtains, 0, 100).y)));
    const GameSession::Frame lettering = session->ReadShot("game-title");
    EXPECT_GT(LetteringTexels(lettering), FramePixels::TexelArea(lettering, 5000));
    auto* title = Component<Game::TitleScreenController>(Game::Names::kStartScreenObject, "TitleScreenController");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->menuOpen);
    EXPECT_TRUE(Shown("MenuPanel"));

    // The shop's three offers; the first is bought: its sold mark, the coin text down by its
    // price, and the saved files.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kMenuOpen + 1, kShopOpen));
    ASSERT_TRUE(Shown("ShopPanel"));
    const GameSession::Frame shop = session->ReadShot("game-shop");
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_GT(GlyphTexels(shop, slot), FramePixels::TexelArea(shop, 500)) << "slot " << slot << "'s icon";
    EXPECT_EQ(TextOf("ShopCoins"), std::to_string(kSavedCoins) + Game::Names::kCoinSuffix);
    auto* button = Component<Game::ShopBuyButton>("Slot1Buy", "ShopBuyButton");
    ASSERT_NE(button, nullptr);
    const int32_t item = button->itemId;
    const int32_t price = button->price;
    ASSERT_LE(price, kSavedCoins);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kShopOpen + 1, kBought));
    EXPECT_TRUE(Shown("Sold1"));
    EXPECT_EQ(TextOf("ShopCoins"), std::to_string(kSavedCoins - price) + Game::Names::kCoinSuffix);
    const GameSession::Frame bought = session->ReadShot("game-bought");
    EXPECT_GT(SoldMarkTexels(bought, 0), FramePixels::TexelArea(bought, 1250)) << "the sold mark over the first slot";
    Game::PurchasedItemsData* purchases = ReadSaved<Game::PurchasedItemsData>(Game::Names::kPurchasedItemsFile);
    ASSERT_NE(purchases, nullptr);
    EXPECT_TRUE(purchases->ownedItemIds->Contains(item));
    Game::GameSaveData* saved = ReadSaved<Game::GameSaveData>(Game::Names::kMainSaveFile);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->reservedValueA, kSavedCoins - price) << "the saved coin balance";
    EXPECT_EQ(saved->currentHearts, data->currentHearts);

    // The shop closes and the level select's level 1 starts the first level's load: the level
    // scene of theme 0 at build index 3, live from its own frame. Its own copy of the game data
    // gives way to the manager, and takes nothing the level goes on using with it.
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kBought + 1, kLevelLoadStarted));
    EXPECT_FALSE(Shown("ShopPanel"));
    auto* loader = Component<Game::LevelLoader>("LevelLoader", "LevelLoader");
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->loadStarted);
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kLevelLoadStarted + 1, kLevelFirstFrame - 1));
    EXPECT_EQ(GameSession::FindGameObject("Ship"), nullptr) << "still the menu";
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kLevelFirstFrame, kLevelFirstFrame));
    ASSERT_NE(GameSession::FindGameObject("Ship"), nullptr) << "the first level's ship";
    EXPECT_TRUE(BuildIndexIs(kFirstLevelBuildIndex));
    EXPECT_EQ(data->lastNodeState, 0) << "the level's theme";
    EXPECT_EQ(GameDataManager::instance, data);
    EXPECT_EQ(data->coins, kSavedCoins - price);
    auto* music = Component<XelcorObject>("Sound", "MusicPlayer");
    ASSERT_NE(music, nullptr);
    std::optional<OrvexEngine::AudioSource*> musicSource = GameSession::ReadField<OrvexEngine::AudioSource*>(music, "musicSource");
    ASSERT_TRUE(musicSource.has_value());
    EXPECT_EQ(reinterpret_cast<OrvexEngine::Component*>(*musicSource)->get_gameObject()->get_transform()->get_parent(),
              data->get_transform()) << "the manager's music source";
    auto* level = Component<XelcorObject>(Game::Names::kStartScreenObject, "LevelController");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(GameSession::ReadField<GameDataManager*>(level, "gameData"), data) << "the level keeps the manager, not its copy";

    // Its arrival, the climb and the shots at the first wave.
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kLevelFirstFrame + 1, kClimbed));
    EXPECT_GT(GameSession::FindGameObject("Ship")->get_transform()->get_position().y, 5.0f) << "climbed toward the top third";
    LevelFramePixels::ExpectTheShipAndTheHearts(session->ReadShot("game-level-shots"), "the climb");
    ASSERT_NO_FATAL_FAILURE(ContentTouchScript::PlayPart(*session, script, kClimbed + 1, kFirstWave));
    EXPECT_EQ(GameSession::ReadField<GameDataManager*>(level, "gameData"), data);
    Game::CreatureSpawner* spawner = Game::CreatureSpawner::instance;
    ASSERT_NE(spawner, nullptr);
    ASSERT_GT(spawner->liveCreatures->get_Count(), 0) << "the first wave";
    const GameSession::Frame wave = session->ReadShot("game-level-first-wave");
    const FramePixels::Pixel creatureAt = FramePixels::Projected(wave, spawner->liveCreatures->get_Item(0)->get_position());
    ASSERT_TRUE(FramePixels::Inside(wave, creatureAt)) << "a creature of the first wave in view";
    EXPECT_GT(FramePixels::CountAround(wave, creatureAt, FramePixels::Texels(wave, 20), [&](int x, int y) { return FramePixels::IsCreatureTexel(wave, x, y); }),
              FramePixels::TexelArea(wave, 100))
        << "the creature drawn where it flies";
    EXPECT_FALSE(log.ContainsSubstring("NullReferenceException")) << log.ConsoleText();

    ASSERT_NO_FATAL_FAILURE(ExpectTheLevelPlayedToItsEndAndTheMenu(*session, script, price));
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenusPlayOpensTheMapWhoseStageIsGivenUp(*session, script));
    ASSERT_NO_FATAL_FAILURE(ExpectTheSecondWalksCargoStageCarriesACrateHome(*session, script));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBossEntryPlaysTheBossRoadIntoTheMenu(*session, script));

    // The won boss scene started a new game: the saved files at the end hold its coins and hearts,
    // and the purchase went with the old game's bought-items file.
    EXPECT_EQ(session->ReadSavedFile(Game::Names::kPurchasedItemsFile), std::nullopt) << "the old game's purchases";
    EXPECT_EQ(GameDataManager::instance->coins, 0);
    saved = ReadSaved<Game::GameSaveData>(Game::Names::kMainSaveFile);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->reservedValueA, GameDataManager::instance->coins);
    EXPECT_EQ(saved->currentHearts, GameDataManager::instance->currentHearts);
    EXPECT_FALSE(log.ContainsSubstring("Exception")) << log.ConsoleText();
    EXPECT_FALSE(log.ContainsSubstring("OpenGLES error")) << log.ConsoleText();
}

// The opening title's own time before it leaves by itself, in frames.
constexpr long kTitleShowFrames = 8 * 60;

bool OnTheMenu()
{
    return OrvexEngine::SceneManagement::SceneManager::GetSceneAt(0).get_buildIndex() == kMenuBuildIndex &&
           GameSession::FindGameObject("TitleExit") != nullptr;
}

// Steps frames until the menu's scene is live; the frames run, or -1 after `most`.
long FramesUntilTheMenu(GameSession& session, long most)
{
    for (long frame = 1; frame <= most; ++frame)
    {
        if (!session.Step(1))
            return -1;
        if (OnTheMenu())
            return frame;
    }
    return -1;
}

// In the menu the game returns to, the held tone opens the menu.
void ExpectTheHeldToneOpensTheMenu(GameSession& session)
{
    GameDataManager* data = GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->menuReturnFlag) << "the menu as the game returns to it";
    EXPECT_FALSE(data->sceneChangeFlag);
    std::string error;
    ASSERT_TRUE(session.Play("10 down 0 0.50 0.60\n170 up 0 0.50 0.60\n", 190, &error)) << error;
    auto* ramp = Component<Game::ToneRamp>("TitleGlow", "ToneRamp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_TRUE(ramp->completed);
    EXPECT_TRUE(Shown("MenuPanel"));
}

TEST(TitleOpening, TheTitleOnlyGlowsWhileHeldAndATapOrItsTimedEndFadesIntoTheMenuWhoseHeldToneOpensIt)
{
    GameSession* session = SessionOn("TitleOpening");
    if (session == nullptr)
        GTEST_SKIP() << "the session runs on another scene; ctest runs this suite in a program of its own";
    auto* title = Component<Game::TitleScreenController>(Game::Names::kStartScreenObject, "TitleScreenController");
    ASSERT_NE(title, nullptr);
    // The start-up's scene change begins the title: it fades in from its colour.
    EXPECT_EQ(title->fadeColor.a, 1.0f);
    EXPECT_EQ(title->fadeColor.r, title->titleColor.r);
    auto* fader = Component<Game::ScreenFader>("Fader", "ScreenFader");
    ASSERT_NE(fader, nullptr);

    // Held, the tone only glows.
    auto* ramp = Component<Game::ToneRamp>("TitleGlow", "ToneRamp");
    ASSERT_NE(ramp, nullptr);
    const float volumeBefore = ramp->tone->get_volume();
    std::string error;
    ASSERT_TRUE(session->Play("10 down 0 0.50 0.60\n", 200, &error)) << error;
    EXPECT_TRUE(ramp->pressed);
    EXPECT_FALSE(ramp->completed);
    EXPECT_EQ(ramp->tone->get_volume(), volumeBefore) << "only the glow moves";
    EXPECT_FALSE(title->menuOpen);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_LT(fader->currentAlpha, 0.05f) << "the title has faded in";
    EXPECT_FALSE(title->transitionDone);

    // Lifting the finger ends the tap: the title loads the menu and fades to its colour, whose
    // end is the title's transition; then the menu shows.
    ASSERT_TRUE(session->Play("1 up 0 0.50 0.60\n", 1, &error)) << error;
    EXPECT_EQ(title->sceneIndex, kMenuBuildIndex);
    ASSERT_TRUE(session->Step(1));
    EXPECT_GT(fader->currentAlpha, 0.0f) << "fading to the title's colour";
    EXPECT_TRUE(GameDataManager::instance->sceneChangeFlag) << "the menu's request waits for the transition";
    for (int frame = 0; frame < 300 && !title->transitionDone; ++frame)
        ASSERT_TRUE(session->Step(1));
    EXPECT_TRUE(title->transitionDone);
    EXPECT_GT(session->Shoot("TitleOpening-covered").width, 0);
    const long framesToTheMenu = FramesUntilTheMenu(*session, 120);
    ASSERT_GT(framesToTheMenu, 0) << "the menu's scene";
    ASSERT_NO_FATAL_FAILURE(ExpectTheHeldToneOpensTheMenu(*session));

    // The opening title again, left alone: it leaves by itself once its time is up.
    GameDataManager* data = GameDataManager::instance;
    data->sceneChangeFlag = true;
    data->menuReturnFlag = false;
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8("TitleOpening"));
    ASSERT_TRUE(session->Step(2));
    auto* exit = Component<XelcorObject>("TitleExit", "TitleExit");
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(session->Step(kTitleShowFrames - 30));
    EXPECT_EQ(GameSession::ReadField<bool>(exit, "leaving"), false) << "still showing";
    ASSERT_TRUE(session->Step(40));
    EXPECT_EQ(GameSession::ReadField<bool>(exit, "leaving"), true) << "its time is up";
    ASSERT_GT(FramesUntilTheMenu(*session, 400), 0) << "the menu's scene";
    ASSERT_NO_FATAL_FAILURE(ExpectTheHeldToneOpensTheMenu(*session));
}

TEST(SettingsScreen, TheTogglesFlipAndRecolourTheVolumeSliderWritesTheMusicVolumeAndBackShowsTheMenu)
{
    GameSession* session = SessionOn("Settings");
    if (session == nullptr)
        GTEST_SKIP() << "the session runs on another scene; ctest runs this suite in a program of its own";
    GameDataManager* data = GameDataManager::instance;
    ASSERT_NE(data, nullptr);
    const auto imageColour = [](const char* toggle) {
        return Component<OrvexEngine::UI::Selectable>(toggle, "Button")->get_image()->get_color();
    };
    std::string error;
    // The contact toggle (canvas 20, -110) turns red while set, white again when cleared.
    const bool contactBefore = data->noContactDamage;
    ASSERT_TRUE(session->Play("5 down 0 0.518 0.672\n8 up 0 0.518 0.672\n", 12, &error)) << error;
    EXPECT_NE(data->noContactDamage, contactBefore);
    EXPECT_EQ(imageColour("ContactToggle").g, data->noContactDamage ? 0.0f : 1.0f);
    ASSERT_TRUE(session->Play("5 down 0 0.518 0.672\n8 up 0 0.518 0.672\n", 12, &error)) << error;
    EXPECT_EQ(data->noContactDamage, contactBefore);
    EXPECT_EQ(imageColour("ContactToggle").g, 1.0f);

    // The music toggle (canvas -300, -110) flips musicOff.
    const bool musicBefore = data->musicOff;
    ASSERT_TRUE(session->Play("5 down 0 0.236 0.672\n8 up 0 0.236 0.672\n", 12, &error)) << error;
    EXPECT_NE(data->musicOff, musicBefore);
    EXPECT_EQ(imageColour("MusicToggle").g, data->musicOff ? 0.0f : 1.0f);

    // A tap a quarter along the volume slider's track sets the music volume and saves the game.
    const std::string mainSave = session->PersistentFolder() + Game::Names::kMainSaveFile;
    std::filesystem::remove(mainSave);
    ASSERT_TRUE(session->Play("5 down 0 0.532 0.406\n8 up 0 0.532 0.406\n", 12, &error)) << error;
    EXPECT_NEAR(data->musicVolume, 0.25f, 0.02f);
    EXPECT_EQ(TextOf("VolumeLabel").rfind("Volume 0.2", 0), 0u) << TextOf("VolumeLabel");
    EXPECT_TRUE(std::filesystem::is_regular_file(mainSave)) << "saved again";

    // The menu loads behind the screen; the back button (canvas 0, -205) lets it show.
    EXPECT_TRUE(Shown("LoadingCover"));
    ASSERT_TRUE(session->Play("5 down 0 0.500 0.820\n8 up 0 0.500 0.820\n", 12, &error)) << error;
    for (int frame = 0; frame < 120 && GameSession::FindGameObject("MenuFlow") == nullptr; ++frame)
        ASSERT_TRUE(session->Step(1));
    EXPECT_NE(GameSession::FindGameObject("MenuFlow"), nullptr) << "the menu shows";
    EXPECT_EQ(GameSession::FindGameObject("SettingsPanel"), nullptr);
}
}  // namespace TitleScreens
