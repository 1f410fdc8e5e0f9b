// The stored-components fuzz target's seeds: components set up as a scene would store them (and
// a few with odd values), each written as its class byte, a byte-order byte, its stored tree and
// its bytes, and read back through the checked read into a fresh component with the same
// values. With ORVEX_GAME_SEED_FOLDER set, the seeds are also written there (the fuzz corpus is
// made so).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Game/Tests/LevelTestWorld.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Tests/Support/GameStoredComponentClasses.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
struct Seed
{
    const char* name;
    XelcorClass* klass;
    std::function<void(XelcorObject*)> configure;
};

uint8_t ClassByteOf(XelcorClass* klass)
{
    const std::vector<XelcorClass*> classes = GameStoredComponentClasses();
    return uint8_t(std::find(classes.begin(), classes.end(), klass) - classes.begin());
}

std::vector<uint8_t> SeedBytes(XelcorObject* instance, XelcorClass* klass)
{
    TypeTree tree(kMemTypeTree);
    {
        TypeTreeTransfer describe(tree, 0);
        describe.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
        TransferScriptData(describe, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
        describe.EndTransfer();
    }
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    TransferScriptData(writer, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
    writer.GetStream().Finish();
    std::vector<uint8_t> seed = {ClassByteOf(klass), 0};
    const std::vector<uint8_t> treeBytes = StoredTypeTreeBytes(tree);
    seed.insert(seed.end(), treeBytes.begin(), treeBytes.end());
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}

void ReadSeedInto(XelcorObject* instance, XelcorClass* klass, const std::vector<uint8_t>& seed)
{
    const uint8_t* cursor = seed.data() + 2;
    const uint8_t* end = seed.data() + seed.size();
    TypeTree tree(kMemTypeTree);
    ASSERT_TRUE(ReadTypeTree(tree, cursor, end, 15, false));
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.resize(size_t(end - cursor));
    std::copy(cursor, end, bytes.begin());
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), CheckedReadTransfer::kNotStored);
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
    transfer.EndTransfer();
}

class GameStoredComponentSeedTest : public LevelWorldTest
{
};

TEST_F(GameStoredComponentSeedTest, EachSeedReadsBackIntoAFreshComponentWithItsValues)
{
    using namespace Game;
    const Seed seeds[] = {
        {"health-record", HealthRecord::Class(),
         [](XelcorObject* o) {
             auto* record = reinterpret_cast<HealthRecord*>(o);
             record->health = 10.0f;
             record->armour = 2.5f;
             record->shield = 1.0f;
         }},
        {"health-record-nan-armour", HealthRecord::Class(),
         [](XelcorObject* o) { reinterpret_cast<HealthRecord*>(o)->armour = std::nanf(""); }},
        {"directional-mover", DirectionalMover::Class(),
         [](XelcorObject* o) {
             auto* mover = reinterpret_cast<DirectionalMover*>(o);
             mover->speed = 4.0f;
             mover->direction = OrvexEngine::Vector3{1.0f, 0.0f, 0.0f};
             mover->lastKey = 97;
         }},
        {"directional-mover-bad-key", DirectionalMover::Class(),
         [](XelcorObject* o) { reinterpret_cast<DirectionalMover*>(o)->lastKey = 100000; }},
        {"creature-hit", CreatureHitBase::Class(), [](XelcorObject* o) { reinterpret_cast<CreatureHitBase*>(o)->loseTargetDelay = 0.0f; }},
        {"logging-motion", LoggingMotion::Class(),
         [](XelcorObject* o) { reinterpret_cast<LoggingMotion*>(o)->contactLine = System::String::FromUtf8("Drifter: contact"); }},
        {"weight-table", SpawnWeightTable::Class(),
         [](XelcorObject* o) {
             auto* table = reinterpret_cast<SpawnWeightTable*>(o);
             for (int32_t weight : {30, 30, 40})
                 table->weights->Add(weight);
             table->weightsDifficulty1->Add(100);
         }},
        {"spawner", CreatureSpawner::Class(),
         [](XelcorObject* o) {
             auto* spawner = reinterpret_cast<CreatureSpawner*>(o);
             spawner->maxSpawnHeight = 12.0f;
             spawner->waveStartDelay = 1.0f;
         }},
        {"spawner-wave-active-huge-base", CreatureSpawner::Class(),
         [](XelcorObject* o) {
             auto* spawner = reinterpret_cast<CreatureSpawner*>(o);
             spawner->waveActive = true;
             spawner->waveFullySpawned = true;
             spawner->waveBase = 2147483647;
             spawner->difficulty = 1e30f;
         }},
        {"level-controller", LevelController::Class(),
         [](XelcorObject* o) {
             auto* level = reinterpret_cast<LevelController*>(o);
             level->cargoRemaining = 1073741824;
             level->completionConfirmed = true;
         }},
        {"rotation-easer", RotationEaser::Class(), [](XelcorObject* o) { reinterpret_cast<RotationEaser*>(o)->easeSpeed = 3.0f; }},
        {"ship-mover", ShipMover::Class(), [](XelcorObject* o) { reinterpret_cast<ShipMover*>(o)->damping = 0.5f; }},
        {"touch-input", TouchInputController::Class(),
         [](XelcorObject* o) {
             auto* input = reinterpret_cast<TouchInputController*>(o);
             input->inputEnabled = true;
             input->doubleTapEnabled = true;
         }},
        {"attack-charge-mode", PlayerAttackController::Class(),
         [](XelcorObject* o) {
             auto* attack = reinterpret_cast<PlayerAttackController*>(o);
             attack->chargeMode = true;
             attack->chargeStep = 0.0f;
             attack->maxCharge = 2147483647;
         }},
        {"camera-follow-zero-smoothing", CameraFollow::Class(),
         [](XelcorObject* o) { reinterpret_cast<CameraFollow*>(o)->zoomSmoothing = 0.0f; }},
        {"attack-charges-nan", AttackCharges::Class(),
         [](XelcorObject* o) { reinterpret_cast<AttackCharges*>(o)->rechargeInterval = std::nanf(""); }},
        {"projectile", PlayerProjectile::Class(), [](XelcorObject* o) { reinterpret_cast<PlayerProjectile*>(o)->baseSpeed = 1e30f; }},
        {"charge-effect", ChargeEffect::Class(), [](XelcorObject* o) { reinterpret_cast<ChargeEffect*>(o)->holdTicks = 3.0f; }},
        {"title-screen", TitleScreenController::Class(),
         [](XelcorObject* o) {
             auto* title = reinterpret_cast<TitleScreenController*>(o);
             title->menuDelay = 1.5f;
             title->titleColor = OrvexEngine::Color{0.1f, 0.2f, 0.3f, 1.0f};
             title->sceneIndex = 3;
         }},
        {"level-loader-started", LevelLoader::Class(), [](XelcorObject* o) { reinterpret_cast<LevelLoader*>(o)->loadStarted = true; }},
        {"settings-done", SettingsLoader::Class(), [](XelcorObject* o) { reinterpret_cast<SettingsLoader*>(o)->transitionDone = true; }},
        {"tone-ramp", ToneRamp::Class(),
         [](XelcorObject* o) {
             auto* ramp = reinterpret_cast<ToneRamp*>(o);
             ramp->fastSpeed = 2.0f;
             ramp->slowSpeed = 0.5f;
             ramp->threshold = 0.48f;
             ramp->colorInterval = std::nanf("");
         }},
        {"shop-screen-negative-coins", ShopScreen::Class(),
         [](XelcorObject* o) {
             auto* shop = reinterpret_cast<ShopScreen*>(o);
             shop->coins = -5;
             shop->countSpeed = 1e30f;
         }},
        {"menu-tutorial-no-odds", MenuTutorial::Class(), [](XelcorObject* o) { reinterpret_cast<MenuTutorial*>(o)->firstHintOdds = 0; }},
        {"hold-glow", HoldGlowButton::Class(),
         [](XelcorObject* o) {
             auto* button = reinterpret_cast<HoldGlowButton*>(o);
             button->colourInterval = 0.5f;
             button->pressedAlphaMax = 1.0f;
         }},
        {"reward-roll", RewardRollTest::Class(), [](XelcorObject* o) { reinterpret_cast<RewardRollTest*>(o)->threshold = -1; }},
        {"countdown-zero", CountdownBar::Class(), [](XelcorObject* o) { reinterpret_cast<CountdownBar*>(o)->duration = 0.0f; }},
    };
    const char* folder = std::getenv("ORVEX_GAME_SEED_FOLDER");
    for (const Seed& seed : seeds)
    {
        GameObject& holder = MakeGameObject(seed.name);
        holder.SetActive(false);
        XelcorObject* written = AddScript(holder, seed.klass);
        seed.configure(written);
        const std::vector<uint8_t> bytes = SeedBytes(written, seed.klass);
        XelcorObject* read = AddScript(holder, seed.klass);
        ReadSeedInto(read, seed.klass, bytes);
        EXPECT_EQ(SeedBytes(read, seed.klass), bytes) << seed.name << ": the values came back";
        if (folder != nullptr)
        {
            std::ofstream file(std::string(folder) + "/" + seed.name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
}
}  // namespace
