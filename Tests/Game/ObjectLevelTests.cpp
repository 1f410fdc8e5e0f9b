// The object level's pieces, played end to end without leaning on the seeded timing: the object
// level lays out its scattered objects and the collector (which no other level has), the collector
// throws its pieces, swallows those that reach it and detonates; a thrown piece draws a ribbon
// that fades away with it once its emission ends; pieces thrown at the crate break it into
// debris; a bounce pad pushes a piece up; a debris target's fragments drift and go back to their
// pool; and the armour over the cargo level's structure takes its layers before the structure's
// health moves.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Gameplay/Effects/RibbonTrail.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Pieces/BreakableTarget.h"
#include "Game/Gameplay/Pieces/DriftingFragment.h"
#include "Game/Gameplay/Pieces/LayeredArmour.h"
#include "Game/Gameplay/Pieces/PieceCollector.h"
#include "Game/Gameplay/Targets/DebrisTarget.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/LogCapture.h"

// A named namespace: the batched build joins anonymous namespaces across the suite's files.
namespace ObjectLevelPieces
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

template <class T>
T* ScriptOf(GameObject* object, const char* className)
{
    return object != nullptr ? reinterpret_cast<T*>(GameSession::FindComponent(object, className)) : nullptr;
}

template <class T>
T* ScriptOf(const char* objectName, const char* className)
{
    GameObject* object = GameSession::FindGameObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    return ScriptOf<T>(object, className);
}

// A suite's one session starts on its first scene, whose entry sets the persistent game data's
// mode (the object level's and the cargo level's layouts run only in the special mode); each test
// enters its own scene afresh, so that it runs alone or after the others.
GameSession& Enter(const char* scene, const char* first)
{
    GameSession::Options options;
    options.firstScene = first;
    GameSession& session = GameSession::Start(options);
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(scene));
    EXPECT_TRUE(session.Step(1));
    EXPECT_EQ(GameSession::ActiveSceneName(), scene);
    return session;
}

std::vector<GameObject*> Pieces()
{
    std::vector<GameObject*> found;
    System::SZArray<GameObject*>* tagged = GameObject::FindGameObjectsWithTag(System::String::FromUtf8("Piece"));
    for (int32_t i = 0; tagged != nullptr && i < tagged->Length(); ++i)
        found.push_back(tagged->Data()[i]);
    return found;
}

// Steps until `done` holds, at most `cap` frames; false when it never did.
template <class Done>
bool StepUntil(GameSession& session, int cap, Done done)
{
    for (int frames = 0; frames < cap; ++frames)
    {
        if (done())
            return true;
        if (!session.Step(1))
            return false;
    }
    return done();
}

// A piece thrown from `from` toward `to` at `speed`.
void Throw(GameObject* piece, Vector3 from, Vector3 to, float speed)
{
    piece->get_transform()->set_position(from);
    OrvexEngine::Rigidbody* body = piece->GetComponent<OrvexEngine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->set_velocity(Vector3::op_Multiply(Vector3::Normalize(Vector3::op_Subtraction(to, from)), speed));
}

TEST(ObjectLevelPieces, TheObjectLevelLaysOutItsObjectsAndTheCollectorThrowsItsPieces)
{
    LogCapture log;
    GameSession& session = Enter("ObjectLevel", "ObjectLevel");
    auto* layout = ScriptOf<Game::LevelLayout>("GameController", "LevelLayout");
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    ASSERT_TRUE(layout != nullptr && level != nullptr);
    auto* collector = ScriptOf<Game::PieceCollector>("PieceCollector", "PieceCollector");
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->capacity, 8) << "the cycle's pieces";
    EXPECT_EQ(Pieces().size(), 8u) << "all thrown at start-up";

    // The kind stays as the entry sets it: scattered objects, no targets, and one object more
    // than the level's number plus one placed as the level's cargo.
    ASSERT_TRUE(StepUntil(session, 900, [&] { return level->cargoTotal > 0; }));
    EXPECT_TRUE(layout->objectLevel);
    EXPECT_FALSE(layout->targetLevel);
    EXPECT_EQ(level->cargoTotal, layout->count);
    EXPECT_GE(layout->count, 2);

    // Thrown apart: within a second the pieces are spread out, each moving or come to rest away
    // from the collector.
    ASSERT_TRUE(session.Step(60));
    const Vector3 centre = collector->get_transform()->get_position();
    int apart = 0;
    for (GameObject* piece : Pieces())
        apart += Vector3::Distance(piece->get_transform()->get_position(), centre) > 1.5f ? 1 : 0;
    EXPECT_GE(apart, 6) << "the pieces flew out";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}


TEST(ObjectLevelPieces, TheCollectorSwallowsThePiecesThatReachItGrowsItsCoreAndDetonates)
{
    LogCapture log;
    GameSession& session = Enter("ObjectLevel", "ObjectLevel");
    auto* collector = ScriptOf<Game::PieceCollector>("PieceCollector", "PieceCollector");
    ASSERT_NE(collector, nullptr);
    GameObject* core = collector->core;
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->get_transform()->get_localScale().x, 0.0f) << "empty at first";
    // Its trigger opens after the arm delay.
    auto* trigger = collector->GetComponent<OrvexEngine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->get_enabled());
    ASSERT_TRUE(StepUntil(session, 240, [&] { return trigger->get_enabled(); }));

    // Four of the eight dropped onto it: each is swallowed and the core grows to the share.
    const Vector3 centre = collector->get_transform()->get_position();
    std::vector<GameObject*> pieces = Pieces();
    ASSERT_GE(pieces.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        ASSERT_NO_FATAL_FAILURE(Throw(pieces[i], Vector3::op_Addition(centre, Vector3{0.0f, 3.0f, 0.0f}), centre, 15.0f));
        ASSERT_TRUE(StepUntil(session, 60, [&] { return collector->count == int32_t(i) + 1 || collector->nextCore != nullptr; })) << i;
    }
    // (The pull may have drawn others in meanwhile.)
    EXPECT_GE(collector->count, 4);
    EXPECT_NEAR(core->get_transform()->get_localScale().x, float(collector->count) / 8.0f, 1e-4f) << "the swallowed share";
    // Half swallowed is enough: at the countdown's end it detonates with its next core.
    ASSERT_TRUE(StepUntil(session, 900, [&] { return collector->nextCore != nullptr; }));
    EXPECT_EQ(collector->nextCore->get_transform()->get_parent(), collector->get_transform());
    EXPECT_FALSE(trigger->get_enabled());
    EXPECT_GE(collector->total, 5) << "those swallowed and the detonation's own count";
    EXPECT_EQ(collector->capacity, collector->total) << "the next cycle's";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(ObjectLevelPieces, AThrownPieceTrailsARibbonThatFadesAwayWithItOnceEmissionEnds)
{
    LogCapture log;
    GameSession& session = Enter("ObjectLevel", "ObjectLevel");
    std::vector<GameObject*> pieces = Pieces();
    ASSERT_FALSE(pieces.empty());
    GameObject* piece = pieces.front();
    auto* trail = ScriptOf<Game::RibbonTrail>(piece, "RibbonTrail");
    ASSERT_NE(trail, nullptr) << "the trail kept its piece";
    // Thrown level across the view, held at speed: the ribbon grows behind it.
    ASSERT_NO_FATAL_FAILURE(Throw(piece, Vector3{-10.0f, 6.0f, 0.0f}, Vector3{0.0f, 6.0f, 0.0f}, 12.0f));
    OrvexEngine::Rigidbody* body = piece->GetComponent<OrvexEngine::Rigidbody>();
    const auto keepFlying = [&] {
        body->set_velocity(Vector3{12.0f, 0.0f, 0.0f});
        return trail->shownCount > 8;
    };
    ASSERT_TRUE(StepUntil(session, 120, keepFlying));
    ASSERT_NE(trail->ribbonObject, nullptr);
    auto* ribbon = trail->ribbonObject->GetComponent<OrvexEngine::Renderer>();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(ribbon->get_enabled());

    // Drawn: the ribbon's warm head colours the sky behind the piece, between it and where it
    // was a few segments ago.
    const GameSession::Frame frame = session.Shoot("Ribbon-drawn");
    ASSERT_GT(frame.width, 0);
    const Vector3 at = piece->get_transform()->get_position();
    const FramePixels::Pixel behind = FramePixels::Projected(frame, Vector3{at.x - 1.5f, at.y, at.z});
    const int warm = FramePixels::CountAround(frame, behind, FramePixels::Texels(frame, 20), [&](int x, int y) {
        const FramePixels::Rgb c = FramePixels::ColourAt(frame, x, y);
        return c.r > 180 && c.r > c.b + 60;
    });
    EXPECT_GT(warm, FramePixels::TexelArea(frame, 10)) << "the ribbon shows behind the piece";

    // Emission ended: it closes, reveals the rest, fades over its half second (the tint's alpha
    // falling) and takes its piece and its ribbon with it.
    GameObject* ribbonObject = trail->ribbonObject;
    EXPECT_EQ(trail->startAlpha, 1.0f);
    trail->emit = false;
    int fadingFrames = 0;
    ASSERT_TRUE(StepUntil(session, 240, [&] {
        if (!OrvexEngine::Object::op_Implicit(piece))
            return true;
        const float alpha = trail->ribbonMaterial->get_color().a;
        fadingFrames += alpha < 1.0f && alpha > 0.0f ? 1 : 0;
        return false;
    }));
    EXPECT_GE(fadingFrames, 20) << "a fade of about 30 frames";
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(ribbonObject));
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(ObjectLevelPieces, PiecesThrownAtTheCrateBreakItIntoDebrisAndArmItsCollider)
{
    LogCapture log;
    GameSession& session = Enter("ObjectLevel", "ObjectLevel");
    GameObject* crate = GameSession::FindGameObject("PieceCrate");
    GameObject* targetObject = GameSession::FindGameObject("CrateTarget");
    ASSERT_TRUE(crate != nullptr && targetObject != nullptr);
    auto* target = ScriptOf<Game::BreakableTarget>(targetObject, "BreakableTarget");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->parentObject, crate);
    auto* crateCollider = crate->GetComponent<OrvexEngine::Collider>();
    ASSERT_NE(crateCollider, nullptr);
    EXPECT_FALSE(crateCollider->get_enabled());

    // One piece at a time from its left (once the throw's push at start-up has been spent), until
    // its three hit points are gone: a strike takes one each. A piece lying in the way may take a
    // throw for itself, so there are spare pieces.
    ASSERT_TRUE(session.Step(5));
    const Vector3 at = crate->get_transform()->get_position();
    std::vector<GameObject*> pieces = Pieces();
    int strikes = 0;
    for (size_t i = 0; i < pieces.size() && OrvexEngine::Object::op_Implicit(targetObject); ++i)
    {
        const float before = target->hitPoints;
        ASSERT_NO_FATAL_FAILURE(Throw(pieces[i], Vector3::op_Addition(at, Vector3{-3.0f, 0.0f, 0.0f}), at, 20.0f));
        if (StepUntil(session, 30, [&] { return !OrvexEngine::Object::op_Implicit(targetObject) || target->hitPoints < before; }))
        {
            ++strikes;
            if (OrvexEngine::Object::op_Implicit(targetObject))
                EXPECT_EQ(target->hitPoints, before - 1.0f);
        }
    }
    EXPECT_EQ(strikes, 3);
    ASSERT_TRUE(session.Step(1));
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(targetObject)) << "broken";
    EXPECT_TRUE(crateCollider->get_enabled()) << "the crate armed";
    // Its burst left four chunks of debris, which tumble about their up axes as they fall.
    GameObject* chunk = GameSession::FindGameObject("ChunkA");
    ASSERT_NE(chunk, nullptr);
    ASSERT_NE(GameSession::FindComponent(chunk, "PhysicsDebris"), nullptr);
    const float startY = chunk->get_transform()->get_position().y;
    const Vector3 scale = chunk->get_transform()->get_localScale();
    EXPECT_TRUE(scale.x >= 0.3f && scale.x <= 0.7f && scale.y >= 0.3f && scale.y <= 0.7f) << "a drawn size";
    const float startTurn = chunk->get_transform()->get_eulerAngles().y;
    ASSERT_TRUE(session.Step(90));
    EXPECT_LT(chunk->get_transform()->get_position().y, startY) << "fallen";
    EXPECT_NE(chunk->get_transform()->get_eulerAngles().y, startTurn) << "turning";
    for (const char* name : {"ChunkB", "ChunkC", "ChunkD"})
        EXPECT_NE(GameSession::FindGameObject(name), nullptr) << name;
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(ObjectLevelPieces, ABouncePadPushesAFallingPieceBackUp)
{
    LogCapture log;
    GameSession& session = Enter("ObjectLevel", "ObjectLevel");
    GameObject* pad = GameSession::FindGameObject("BouncePadRight");
    ASSERT_NE(pad, nullptr);
    std::vector<GameObject*> pieces = Pieces();
    ASSERT_FALSE(pieces.empty());
    GameObject* piece = pieces.front();
    OrvexEngine::Rigidbody* body = piece->GetComponent<OrvexEngine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Dropped onto the pad's middle: under gravity alone its fall only quickens, by about 0.2 a
    // frame, until the floor beneath stops it; the pad's push, as it enters, takes over 3 off it
    // at once.
    const Vector3 over = Vector3::op_Addition(pad->get_transform()->get_position(), Vector3{0.0f, 2.0f, 0.0f});
    ASSERT_NO_FATAL_FAILURE(Throw(piece, over, pad->get_transform()->get_position(), 2.0f));
    float previous = body->get_velocity().y;
    float biggestPush = 0.0f;
    ASSERT_TRUE(StepUntil(session, 90, [&] {
        const float now = body->get_velocity().y;
        if (piece->get_transform()->get_position().y > 0.5f)
            biggestPush = std::max(biggestPush, now - previous);
        previous = now;
        return biggestPush > 3.0f;
    })) << "the largest rise in a frame above the floor: " << biggestPush;
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(ObjectLevelPieces, ADebrisTargetsFragmentsDriftAwayAndShrinkBackIntoTheirPool)
{
    LogCapture log;
    GameSession& session = Enter("ObjectLevel", "ObjectLevel");
    auto* level = ScriptOf<Game::LevelController>("GameController", "LevelController");
    ASSERT_NE(level, nullptr);
    // The level's objects are its timed bursts: a debris target of the objects pool is taken here.
    ASSERT_TRUE(session.Step(2));
    OrvexEngine::Transform* placed = Game::PoolNamed(Game::Names::kObjectsPool)
                                         ->Spawn(System::String::FromUtf8("DebrisTarget"), Vector3{20.0f, 6.0f, 0.0f},
                                                 OrvexEngine::Quaternion::get_identity());
    ASSERT_NE(placed, nullptr);
    Game::DebrisTarget* debris = ScriptOf<Game::DebrisTarget>(placed->get_gameObject(), "DebrisTarget");
    ASSERT_NE(debris, nullptr);
    ASSERT_TRUE(session.Step(1));
    // A shot's worth of damage throws fragments from the coin pool (which names them in order).
    debris->TakeDamage(1.0f);
    GameObject* fragment = GameSession::FindGameObject("DebrisPiece001");
    if (fragment == nullptr)
        fragment = GameSession::FindGameObject("DebrisPiece(Clone)001");
    ASSERT_NE(fragment, nullptr);
    auto* drift = ScriptOf<Game::DriftingFragment>(fragment, "DriftingFragment");
    ASSERT_NE(drift, nullptr);
    EXPECT_TRUE(drift->drifting);
    ASSERT_TRUE(StepUntil(session, 300, [&] { return !fragment->get_activeSelf(); })) << "back in the pool";
    EXPECT_FALSE(drift->drifting);
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST(ObjectLevelArmour, OtherLevelsHaveNoCollectorNorPieces)
{
    for (const char* scene : {"CargoLevel", "TargetLevel", "Level"})
    {
        GameSession& session = Enter(scene, "CargoLevel");
        ASSERT_TRUE(session.Step(2));
        EXPECT_EQ(GameSession::FindGameObject("PieceCollector"), nullptr) << scene;
        EXPECT_EQ(GameSession::FindGameObject("PieceCrate"), nullptr) << scene;
        EXPECT_EQ(GameSession::FindGameObject("BouncePadLeft"), nullptr) << scene;
        EXPECT_TRUE(Pieces().empty()) << scene;
    }
}

// The cargo level's structure under its armour: the layers take the first hits, each leaving a
// chip; the hit that takes the last breaks the armour and hands on the collider, and the
// structure's health loses only what that hit carried beyond the layers.
TEST(ObjectLevelArmour, TheArmourTakesThreeHitsBeforeTheStructuresHealthLosesTheDamageBeyondIt)
{
    struct Case
    {
        float lastHit;
        float healthLost;
    };
    for (const Case c : {Case{1.0f, 0.0f}, Case{4.0f, 3.0f}})
    {
        // The log is read from the entry on: the level's first frames are not this check's (the
        // cargo level's rocks' hit handler throws on a contact there, with or without the armour).
        GameSession& session = Enter("CargoLevel", "CargoLevel");
        LogCapture log;
        GameObject* armourObject = GameSession::FindGameObject("Armour");
        GameObject* structure = GameSession::FindGameObject("DefendedStructure");
        ASSERT_TRUE(armourObject != nullptr && structure != nullptr);
        auto* armour = ScriptOf<Game::LayeredArmour>(armourObject, "LayeredArmour");
        auto* health = ScriptOf<Game::HealthRecord>(structure, "HealthRecord");
        ASSERT_TRUE(armour != nullptr && health != nullptr);
        EXPECT_EQ(armour->layers, 3);
        auto* own = armourObject->GetComponent<OrvexEngine::Collider2D>();
        auto* core = structure->GetComponent<OrvexEngine::Collider2D>();
        ASSERT_TRUE(own != nullptr && core != nullptr);
        EXPECT_TRUE(own->get_enabled());
        EXPECT_FALSE(core->get_enabled()) << "the structure's own collider waits for the armour to break";
        const float healthBefore = health->health;

        armour->TakeHit(1.0f);
        armour->TakeHit(1.0f);
        EXPECT_EQ(armour->layers, 1);
        EXPECT_EQ(health->health, healthBefore);
        int chips = 0;
        for (int32_t i = 0; i < structure->get_transform()->get_childCount(); ++i)
            chips += structure->get_transform()->GetChild(i)->get_gameObject()->get_name()->ToUtf8() == "ArmourChip(Clone)" ? 1 : 0;
        EXPECT_EQ(chips, 2) << "a chip a layer, on the structure";

        armour->TakeHit(c.lastHit);
        EXPECT_EQ(armour->layers, 0);
        EXPECT_FALSE(own->get_enabled());
        EXPECT_TRUE(core->get_enabled());
        EXPECT_FLOAT_EQ(healthBefore - health->health, c.healthLost) << c.lastHit;
        EXPECT_NE(GameSession::FindGameObject("ArmourShell(Clone)"), nullptr);
        EXPECT_NE(GameSession::FindGameObject("ArmourBreak(Clone)"), nullptr);
        ASSERT_TRUE(session.Step(2));
        EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{}) << c.lastHit;
    }
}
}
