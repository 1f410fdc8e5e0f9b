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
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Creatures/CargoGrabberMotion.h"
#include "Game/Gameplay/Creatures/GunnerMotion.h"
#include "Game/Gameplay/Creatures/LeechMotion.h"
#include "Game/Gameplay/Creatures/ShieldDonorMotion.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/Effects/FadingBlob.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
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
// One row of the test below. The name has two uses, as the label of the game object that holds the
// components and as the file name when seeds are written to a folder, so two rows must not share
// one: the later file would replace the earlier.
struct Seed
{
    // Not owned. It points at a string literal for the rows of the table and into frontEndNames
    // for the rows added afterwards, so that vector has to outlive the seeds and stay unchanged
    // while they are in use.
    const char* name;
    XelcorClass* klass;
    // Runs once on a component that has just been added, on top of its constructor's values. Each
    // function that sets a field casts the plain object to a concrete type with reinterpret_cast,
    // which checks nothing, so the type in the cast has to be klass or one of its bases. A wrong
    // pair would write through the wrong field offsets.
    std::function<void(XelcorObject*)> configure;
};

// Finds the class by pointer identity in the stored-components table and turns its position into
// the two leading bytes of a seed. The position is the class's whole identity in a stored seed, so
// reordering the table would make seeds already on disk name other classes.
std::pair<uint8_t, uint8_t> ClassBytesOf(XelcorClass* klass)
{
    const std::vector<XelcorClass*> classes = GameStoredComponentClasses();
    const auto found = std::find(classes.begin(), classes.end(), klass);
    // A class left out of the table would be named by the index past its end, which the fuzz
    // target wraps round to the table's first class: the seed would never reach its own.
    EXPECT_NE(found, classes.end()) << xelcor_api_class_get_name(klass) << " is not in the stored-components table";
    // The distance from the start is the table index: the first class gives 0, the eighth gives 7.
    // EXPECT does not stop the function, so a class that was not found still gets here, with the
    // table's size as its index, and the test is already marked as failed.
    return StoredClassBytes(uint32_t(found - classes.begin()));
}

// Builds a whole seed from a live component. The same TransferScriptData walk runs twice, first
// into a type tree that describes the fields and then into a stream that holds their values, so
// both list the fields in the same order. The test calls this again on the component that was read
// back, which makes the result the basis of the comparison as well.
std::vector<uint8_t> SeedBytes(XelcorObject* instance, XelcorClass* klass)
{
    TypeTree tree(kMemTypeTree);
    {
        // The inner scope ends this transfer's life before the tree is used any further. From then
        // on the tree is complete and is just turned into bytes.
        TypeTreeTransfer describe(tree, 0);
        // The script's fields need a root node to hang under. ReadSeedInto opens its transfer with
        // the same name and type, "Base" and "MonoBehaviour", so the two places have to change
        // together or the root will not be found in the stored tree.
        describe.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
        TransferScriptData(describe, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
        describe.EndTransfer();
    }
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    // Made with the same 0 flags as the describing transfer above and the reading one in
    // ReadSeedInto. Flags can change what a transfer visits, so the three should stay alike for
    // the tree, the bytes and the read to agree.
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    TransferScriptData(writer, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
    // Ends the writing before bytes is looked at. The copy into the seed further down relies on
    // the array holding the complete data by then.
    writer.GetStream().Finish();
    const std::pair<uint8_t, uint8_t> classBytes = ClassBytesOf(klass);
    // The class bytes come first because whoever reads a seed has to know the class before
    // anything else. The low two bits of the second byte are format flags, and StoredClassBytes
    // leaves them clear, so the seeds made here carry no flag.
    std::vector<uint8_t> seed = {classBytes.first, classBytes.second};
    const std::vector<uint8_t> treeBytes = StoredTypeTreeBytes(tree);
    seed.insert(seed.end(), treeBytes.begin(), treeBytes.end());
    // No length is stored between the tree and the values. The reader finds the border by parsing
    // the tree, which ends where the values start, so nothing may be put between the two without
    // changing ReadSeedInto too.
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}

// Fills a component from a seed by way of the tree stored in it. The class comes from the caller
// and the two class bytes are skipped, not looked up. It returns void because the ASSERT macros
// need that. A failed one leaves this function but not the test, whose comparison afterwards then
// runs on a component that was filled partly or not at all.
void ReadSeedInto(XelcorObject* instance, XelcorClass* klass, const std::vector<uint8_t>& seed)
{
    // Steps over the two class bytes, so the seed must hold at least two. SeedBytes puts them
    // there before anything else.
    const uint8_t* cursor = seed.data() + 2;
    const uint8_t* end = seed.data() + seed.size();
    TypeTree tree(kMemTypeTree);
    // Parses the tree and moves cursor to the first byte after it. The two lines that follow
    // depend on that: what lies between cursor and end is taken to be the component's values.
    ASSERT_TRUE(ReadTypeTree(tree, cursor, end, 15, false));
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    // Copies the values into an array of their own, since the memory reader works on a
    // dynamic_array. Offsets in the read below therefore count from the first value byte and not
    // from the start of the seed.
    bytes.resize(size_t(end - cursor));
    std::copy(cursor, end, bytes.begin());
    MemoryCacheReader source(bytes);
    // The read is steered by the tree from the seed, not by the layout the class has in memory, so
    // each field is looked up among the stored nodes. That is the path the seeds are meant to
    // exercise. The tree has to stay alive until EndTransfer, as its root is in use until then.
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    // The root must be found before the fields are transferred. If it were reported as not stored,
    // there would be no node to look the fields up under, so the function stops here instead of
    // going on with a read that has no base.
    ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), CheckedReadTransfer::kNotStored);
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
    transfer.EndTransfer();
}

// A tracker as the cargo level's prefabs set one: a circle on the creatures' layer keeping the
// nearest creature.
constexpr int32_t kCreatureLayer = 13;

// Shared by the turret's tracker, the creature finder and the flash trigger, which differ in size:
// 60, 240 and 4. The trigger is passed without a cast, which works because its type derives from
// the tracker.
void CreatureArea(Quillomar::AreaTargetTracker* tracker, float size)
{
    tracker->numberOfTargets = 1;
    // The mask has one bit per layer, so layer 13 becomes 1 << 13 = 8192. The areaLayer field
    // further down takes the plain number 13 instead. Mixing the two forms up would select other
    // layers.
    tracker->targetLayers.m_Mask = 1u << kCreatureLayer;
    tracker->sortingStyle = Quillomar::SortingStyle::NearestFirst;
    tracker->updateInterval = 0.1f;
    tracker->areaShape = Quillomar::AreaShape::Circle2D;
    // The same number goes into x, y and z, so the circle gets this size whichever component it is
    // measured by.
    tracker->areaSize = OrvexEngine::Vector3{size, size, size};
    tracker->areaLayer = kCreatureLayer;
}

// Sets up a tracker for the shape seeds. It takes the plain object so that the trigger seed can
// use it as well. The layer of the area, the sorting style and the update interval are left at the
// constructor's values, which CreatureArea does set, so these seeds differ from one another in
// shape and size alone.
void ShapedArea(XelcorObject* o, Quillomar::AreaShape shape, OrvexEngine::Vector3 size)
{
    auto* tracker = reinterpret_cast<Quillomar::AreaTargetTracker*>(o);
    // Stored as given, with no range check. One seed passes AreaShape(9) to get a value that has
    // no name in the enum through the write and the read.
    tracker->areaShape = shape;
    tracker->areaSize = size;
    tracker->numberOfTargets = -1;
    tracker->targetLayers.m_Mask = 1u << kCreatureLayer;
}

class GameStoredComponentSeedTest : public LevelWorldTest
{
};

// Checks the pair of functions that turn a table index into two bytes and back, without a level
// world, which is why it is a plain TEST and not one on the fixture. The other test relies on this
// mapping through ClassBytesOf but does not check it, as it never turns the bytes back into a
// class.
TEST(GameStoredComponentClassIndex, EveryClassIsNamedByItsLeadingBytesPast256AndAnOldSeedKeepsItsClass)
{
    const std::vector<XelcorClass*> classes = GameStoredComponentClasses();
    // With 256 classes or fewer the first byte could tell them all apart, and the loop would pass
    // without the second byte carrying any part of an index. The loop proves something about the
    // high part just while the table is larger than that.
    ASSERT_GT(classes.size(), 256u) << "the table this guards";
    for (uint32_t index = 0; index < classes.size(); ++index)
    {
        const std::pair<uint8_t, uint8_t> bytes = StoredClassBytes(index);
        // The low two bits of the second byte belong to the format flags, so the index must stay
        // out of them. That leaves 8 bits in the first byte and 6 in the second, enough for 256 *
        // 64 = 16384 classes.
        EXPECT_EQ(bytes.second & 3u, 0u) << "no format flag, " << index;
        EXPECT_EQ(StoredClassIndex(bytes.first, bytes.second), index);
        // The format flags leave the class alone.
        EXPECT_EQ(StoredClassIndex(bytes.first, uint8_t(bytes.second | 3u)), index);
    }
    // Seeds made when one byte named the class have 0 in the second place. Those must go on
    // meaning the same index, so the first byte alone has to give 7 here.
    EXPECT_EQ(StoredClassIndex(7, 0), 7u) << "a seed written before the high part";
}

// Each seed goes through the same steps: configure a component, write it, read the bytes into a
// second component and write that one too. The two results must match byte for byte. The
// comparison therefore covers what the transfer stores, and a field that it does not store has no
// part in it.
TEST_F(GameStoredComponentSeedTest, EachSeedReadsBackIntoAFreshComponentWithItsValues)
{
    using namespace Game;
    // A new row needs a class that is in the stored-components table, or ClassBytesOf fails the
    // test, and a name that can serve as a file name. The odd values must be ones the fields can
    // hold, since they have to come back unchanged and not merely be survived.
    const Seed seeds[] = {
        {"health-record", HealthRecord::Class(),
         [](XelcorObject* o) {
             auto* record = reinterpret_cast<HealthRecord*>(o);
             // Three different numbers, so that a mix-up between the fields on the way back would
             // change the second write. With equal values it would pass unseen.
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
             // The list is appended to without being created here, so the constructor has to have
             // made it, and whatever it put there stays in front. The first list adds up to 30 +
             // 30 + 40 = 100 and the next holds a single 100. The third, weightsDifficulty2, is
             // left as constructed.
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
             // The largest int32, so adding 1 to it no longer fits. The difficulty below is the
             // floating-point counterpart: 1e30 is finite, as a float goes up to about 3.4e38, but
             // far beyond what any 32-bit integer can take.
             spawner->waveBase = 2147483647;
             spawner->difficulty = 1e30f;
         }},
        {"level-controller", LevelController::Class(),
         [](XelcorObject* o) {
             auto* level = reinterpret_cast<LevelController*>(o);
             // This is 2 to the power 30. It fits an int32 with room to spare, but doubled it is
             // 2147483648, one more than the largest value.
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
             // A step of zero beside the largest int32 as the limit. Any number of zero steps
             // still adds up to 0, and the limit itself cannot be raised by 1 without overflowing.
             attack->chargeStep = 0.0f;
             attack->maxCharge = 2147483647;
         }},
        {"camera-follow-zero-smoothing", CameraFollow::Class(),
         [](XelcorObject* o) { reinterpret_cast<CameraFollow*>(o)->zoomSmoothing = 0.0f; }},
        {"attack-charges-nan", AttackCharges::Class(),
         [](XelcorObject* o) { reinterpret_cast<AttackCharges*>(o)->rechargeInterval = std::nanf(""); }},
        {"projectile", PlayerProjectile::Class(), [](XelcorObject* o) { reinterpret_cast<PlayerProjectile*>(o)->baseSpeed = 1e30f; }},
        {"charge-effect", ChargeEffect::Class(), [](XelcorObject* o) { reinterpret_cast<ChargeEffect*>(o)->holdTicks = 3.0f; }},
        {"arrival-driver", ArrivalDriver::Class(),
         [](XelcorObject* o) {
             auto* driver = reinterpret_cast<ArrivalDriver*>(o);
             driver->arrivalSpeed = 30.0f;
             driver->arrivalBrakeRate = 2.0f;
             driver->departureSpeed = 40.0f;
         }},
        {"ship-health-no-invulnerability", ShipHealth::Class(), [](XelcorObject* o) { reinterpret_cast<ShipHealth*>(o)->invulnerableFrames = 0.0f; }},
        {"ship-shield", ShipShield::Class(),
         [](XelcorObject* o) {
             auto* shield = reinterpret_cast<ShipShield*>(o);
             shield->equipped = true;
             shield->hitRechargeDelay = 2;
             shield->breakRechargeDelay = 6;
         }},
        {"screen-fader-nan-delay", ScreenFader::Class(), [](XelcorObject* o) { reinterpret_cast<ScreenFader*>(o)->startDelay = std::nanf(""); }},
        {"destroy-after-countdown", DestroyAfterCountdown::Class(),
         [](XelcorObject* o) {
             auto* countdown = reinterpret_cast<DestroyAfterCountdown*>(o);
             // Not a whole number on purpose of the format: taken down by ones it runs 2.5, 1.5,
             // 0.5, -0.5 and passes zero without landing on it, while in steps of 0.5 it reaches
             // zero after five.
             countdown->count = 2.5f;
             countdown->interval = 0.5f;
         }},
        {"despawn-after-lifetime", DespawnAfterLifetime::Class(), [](XelcorObject* o) { reinterpret_cast<DespawnAfterLifetime*>(o)->lifetime = 1.5f; }},
        {"departure-animation-huge-end", DepartureAnimation::Class(),
         [](XelcorObject* o) {
             auto* animation = reinterpret_cast<DepartureAnimation*>(o);
             // Tiny speed and huge end together. 1e30 / 1e-30 is 1e60, which a float cannot hold
             // and turns into infinity, and adding 1e-30 to a position of ordinary size such as
             // 1.0 leaves it unchanged.
             animation->zSpeed = 1e-30f;
             animation->endZ = 1e30f;
         }},
        {"companion-brain", CompanionBrain::Class(),
         [](XelcorObject* o) {
             auto* brain = reinterpret_cast<CompanionBrain*>(o);
             for (int32_t weight : {30, 30, 40})
                 brain->weights->Add(weight);
             brain->chaseSpeed = 12.0f;
             brain->farDistance = 8.0f;
             brain->pickNearest = true;
         }},
        {"companion-brain-negative-weights", CompanionBrain::Class(),
         [](XelcorObject* o) { reinterpret_cast<CompanionBrain*>(o)->weights->Add(-50); }},
        {"beam-boss-brain", BeamBossBrain::Class(),
         [](XelcorObject* o) {
             // The weights add up to 25 + 25 + 25 + 0 + 25 = 100. The zero keeps its place in the
             // list, since leaving it out would move the last weight from index 4 to index 3.
             auto* brain = reinterpret_cast<BeamBossBrain*>(o);
             for (int32_t weight : {25, 25, 25, 0, 25})
                 brain->weights->Add(weight);
             brain->chaseSpeed = 6.0f;
         }},
        {"beam-action-nan-hum", BeamAction::Class(), [](XelcorObject* o) { reinterpret_cast<BeamAction*>(o)->humVolume = std::nanf(""); }},
        {"beam-spread-reversed-bounds", BeamSpreadAction::Class(),
         [](XelcorObject* o) {
             auto* spread = reinterpret_cast<BeamSpreadAction*>(o);
             // The lower bound is above the upper one, 3 against 1, so the range between them is
             // empty. Both numbers have to come back in this order, as the read must not sort or
             // clamp them.
             spread->minDuration = 3.0f;
             spread->maxDuration = 1.0f;
         }},
        {"beam-teleport", BeamTeleportAction::Class(), [](XelcorObject* o) { reinterpret_cast<BeamTeleportAction*>(o)->delay = 0.0f; }},
        // As the first level's scene sets them.
        {"level-attack", PlayerAttackController::Class(),
         [](XelcorObject* o) {
             auto* attack = reinterpret_cast<PlayerAttackController*>(o);
             attack->shotsPerRelease = 1;
             attack->fireInterval = 0.1f;
             attack->chargeDelay = 0.2f;
             attack->chargeStep = 0.3f;
         }},
        {"level-camera-follow", CameraFollow::Class(),
         [](XelcorObject* o) {
             auto* follow = reinterpret_cast<CameraFollow*>(o);
             // The numbers belong together: startZ is restZOffset with its sign turned, zoomedZ
             // lies 5 nearer to zero, and the two lateral values mirror each other around 0.
             follow->restZOffset = 26.0f;
             follow->startZ = -26.0f;
             follow->zoomedZ = -21.0f;
             follow->leftLateral = -4.0f;
             follow->rightLateral = 4.0f;
         }},
        {"level-spawner", CreatureSpawner::Class(),
         [](XelcorObject* o) {
             auto* spawner = reinterpret_cast<CreatureSpawner*>(o);
             spawner->maxSpawnHeight = 9.0f;
             spawner->minSpawnDelay = 0.2f;
             spawner->waveStartDelay = 1.0f;
         }},
        {"level-weight-table", SpawnWeightTable::Class(),
         [](XelcorObject* o) {
             // All three lists get 50 and 50, which adds up to 100 in each, unlike the earlier
             // weight-table seed, where the third list stays as constructed.
             auto* table = reinterpret_cast<SpawnWeightTable*>(o);
             for (SpawnWeightTable::WeightList* list : {table->weights, table->weightsDifficulty1, table->weightsDifficulty2})
                 for (int32_t weight : {50, 50})
                     list->Add(weight);
         }},
        {"level-ship-mover", ShipMover::Class(), [](XelcorObject* o) { reinterpret_cast<ShipMover*>(o)->damping = 0.95f; }},
        {"level-launcher-fan", ShotLauncher::Class(), [](XelcorObject* o) { reinterpret_cast<ShotLauncher*>(o)->fanMode = true; }},
        {"level-random-scale-spark", RandomScaleSpark::Class(), [](XelcorObject* o) { reinterpret_cast<RandomScaleSpark*>(o)->lifetime = 0.25f; }},
        {"map-progress-walked", MapProgressStore::Class(),
         [](XelcorObject* o) {
             // A walk in progress: nodes 0, 1 and 6 are three stops and so two steps, which agrees
             // with the stepCounter of 2. The other lists get a single entry each, so short lists
             // of different lengths are stored side by side.
             auto* store = reinterpret_cast<MapProgressStore*>(o);
             for (int32_t node : {0, 1, 6})
                 store->visited->Add(node);
             store->goalPath->Add(20);
             store->listD->Add(6);
             store->listE->Add(2);
             store->stepCounter = 2;
             store->targetWorld = 3;
         }},
        {"map-progress-off-the-map", MapProgressStore::Class(),
         [](XelcorObject* o) {
             auto* store = reinterpret_cast<MapProgressStore*>(o);
             store->visited->Add(-5);
             store->goalPath->Add(2147483647);
             // One above the least int32, so its negative still fits, but subtracting 2 from it
             // does not. Together with the node -5 and the largest int32 in the path, it gives
             // indices and counters outside any map.
             store->nextStepAt = -2147483647;
         }},
        {"map-node", MapNode::Class(),
         [](XelcorObject* o) {
             auto* node = reinterpret_cast<MapNode*>(o);
             // An ordinary index next to a range of zero and a negative length. A range of 0 has
             // no value to pick from, and a remainder taken by it would be a division by zero.
             node->nodeIndex = 21;
             node->randomRange = 0;
             node->countdownLength = -1;
         }},
        {"stage-kinds", StageTypeRoller::Class(),
         [](XelcorObject* o) {
             auto* roller = reinterpret_cast<StageTypeRoller*>(o);
             for (int32_t weight : {50, 30, 20})
                 roller->weights->Add(weight);
             // The three weights, 50 + 30 + 20 = 100, have the indices 0 to 2, so 99 is far
             // outside the list they form.
             roller->pickedKind = 99;
         }},
        {"map-marker", MapMarker::Class(), [](XelcorObject* o) { reinterpret_cast<MapMarker*>(o)->stepCost = -1; }},
        {"map-screen-return", MapScreenController::Class(),
         [](XelcorObject* o) {
             auto* screen = reinterpret_cast<MapScreenController*>(o);
             screen->returnMode = true;
             screen->selectedNode = 45;
         }},
        {"results-screen", RunResultsScreen::Class(),
         [](XelcorObject* o) {
             auto* results = reinterpret_cast<RunResultsScreen*>(o);
             results->stepTime = 0.01f;
             results->pauseTime = 0.125f;
             // The largest int32, so any positive amount added to it overflows. The times above
             // are ordinary ones, which leaves the bonus as the odd value of this seed.
             results->bonus = 2147483647;
         }},
        {"results-screen-nan-times", RunResultsScreen::Class(),
         [](XelcorObject* o) { reinterpret_cast<RunResultsScreen*>(o)->stepTime = std::nanf(""); }},
        {"pause-control", PauseControl::Class(), [](XelcorObject* o) { reinterpret_cast<PauseControl*>(o)->paused = true; }},
        {"tutorial-guide", TutorialGuide::Class(),
         [](XelcorObject* o) {
             auto* guide = reinterpret_cast<TutorialGuide*>(o);
             guide->targetsCleared = true;
             guide->stageFourSeen = true;
         }},
        {"destructible", DestructibleWithBar::Class(),
         [](XelcorObject* o) { reinterpret_cast<DestructibleWithBar*>(o)->barWidth = std::nanf(""); }},
        {"target-follower", TargetFollower::Class(),
         [](XelcorObject* o) {
             auto* follower = reinterpret_cast<TargetFollower*>(o);
             follower->height = 4.0f;
             follower->levelA = 1e30f;
         }},
        {"fly-through", FlyThroughSequence::Class(),
         [](XelcorObject* o) {
             auto* sequence = reinterpret_cast<FlyThroughSequence*>(o);
             sequence->rateA = 20.0f;
             sequence->arrivalX = 0.0f;
             sequence->exitX = 60.0f;
             // The sign points away from the exit: the way from arrivalX 0 to exitX 60 is
             // positive, while this rate is negative.
             sequence->moveRate = -1.0f;
         }},
        {"save-probe", SaveProbe::Class(),
         [](XelcorObject* o) {
             auto* probe = reinterpret_cast<SaveProbe*>(o);
             // As stored bits these are 0xFFFFFFFF and, for the other value, 0x7FFFFFFF. They
             // differ in the sign bit alone, so a lost or moved byte in either shows up in the
             // comparison.
             probe->valueA = -1;
             probe->valueB = 2147483647;
         }},
        {"title-screen", TitleScreenController::Class(),
         [](XelcorObject* o) {
             auto* title = reinterpret_cast<TitleScreenController*>(o);
             title->menuDelay = 1.5f;
             // Four different channel values, so that channels read back in another order would
             // change the bytes.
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
             // Ordered comparisons with a NaN are false, whichever way round they are written, so
             // a timer checked against this interval is neither below it nor past it.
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
        {"patrol-shooter", PatrolShooterMotion::Class(),
         [](XelcorObject* o) {
             auto* motion = reinterpret_cast<PatrolShooterMotion*>(o);
             motion->nearSpeed = 40.0f;
             // Already below zero, so counting down from here moves further away from it: a test
             // for exactly 0 would not be met on the way.
             motion->legsLeft = -3;
             motion->shotInterval = std::nanf("");
         }},
        {"turning-animation-negative-pause", TurningAnimation::Class(), [](XelcorObject* o) { reinterpret_cast<TurningAnimation*>(o)->turnPause = -2147483647; }},
        {"random-tint-custom", RandomTint::Class(),
         [](XelcorObject* o) {
             auto* tint = reinterpret_cast<RandomTint*>(o);
             tint->customInterval = true;
             tint->interval = 0.25f;
             // The bounds are crossed, 0.6 as the least and 0.4 as the greatest, and
             // customInterval is switched on so that the seed's own interval is in force.
             tint->minValue = 0.6f;
             tint->maxValue = 0.4f;
         }},
        {"cargo-weightless-hard-landing", Cargo::Class(),
         [](XelcorObject* o) {
             auto* cargo = reinterpret_cast<Cargo*>(o);
             // Compare the ordinary crate further down, which has -20 here, a weight factor of 1.5
             // and 100 points. This one pairs a much smaller speed with no weight and a negative
             // score.
             cargo->breakSpeed = -3.0f;
             cargo->weightFactor = 0.0f;
             cargo->pointsPerItem = -100;
         }},
        {"fade-cycler-more-chosen-than-candidates", RandomFadeCycler::Class(),
         [](XelcorObject* o) {
             auto* cycler = reinterpret_cast<RandomFadeCycler*>(o);
             // Creates a new, empty list in place of whatever the constructor left, so the seed
             // does not depend on it. One million are then to be chosen from no candidates at all.
             cycler->candidates = RandomFadeCycler::FaderList::New();
             cycler->chosenCount = 1000000;
         }},
        {"piece-collector-negative-count", PieceCollector::Class(),
         [](XelcorObject* o) {
             auto* collector = reinterpret_cast<PieceCollector*>(o);
             collector->count = -3;
             collector->armDelay = 0.0f;
         }},
        {"glow-empty-palette", GlowSprite::Class(),
         [](XelcorObject* o) {
             auto* glow = reinterpret_cast<GlowSprite*>(o);
             // An array that exists but has no elements, which is not the same as a null one. With
             // cycling switched on there is no valid index into it, and a remainder by its length
             // would be a division by zero.
             glow->colors = System::SZArray<OrvexEngine::Color>::New(0);
             glow->cycleColors = true;
         }},
        {"material-fade-no-steps", MaterialFadeOut::Class(), [](XelcorObject* o) { reinterpret_cast<MaterialFadeOut*>(o)->steps = 0.0f; }},
        {"coin-rain-huge-area", CoinRain::Class(), [](XelcorObject* o) { reinterpret_cast<CoinRain*>(o)->coinsDropped = 1e30f; }},
        // The bosses' parts, the companion, the hover follower and the timed pieces.
        {"progress-bar-nan-width", ProgressBar::Class(), [](XelcorObject* o) { reinterpret_cast<ProgressBar*>(o)->fullWidth = std::nanf(""); }},
        {"arena-trigger-armed", BeamBossArenaTrigger::Class(), [](XelcorObject* o) { reinterpret_cast<BeamBossArenaTrigger*>(o)->armed = true; }},
        {"companion-burst-reversed-bounds", CompanionBurstAction::Class(),
         [](XelcorObject* o) {
             auto* burst = reinterpret_cast<CompanionBurstAction*>(o);
             // Crossed bounds again, 5 above 1, with a negative size for the burst. The volley
             // seed that follows goes the other way, with the greatest count and a huge duration.
             burst->minDuration = 5.0f;
             burst->maxDuration = 1.0f;
             burst->burstSize = -1;
         }},
        {"companion-volley-huge", CompanionVolleyAction::Class(),
         [](XelcorObject* o) {
             auto* volley = reinterpret_cast<CompanionVolleyAction*>(o);
             volley->maxDuration = 1e30f;
             volley->volleySize = 2147483647;
         }},
        {"companion-sensor", CompanionSensor::Class(),
         [](XelcorObject* o) {
             auto* sensor = reinterpret_cast<CompanionSensor*>(o);
             sensor->leapImpulse = 500.0f;
             // The highest layer a 32-bit mask has room for: 1u << 31 is still defined, while a
             // shift by 32 would not be.
             sensor->lastLayer = 31;
         }},
        {"hover-follower", HoverFollower::Class(),
         [](XelcorObject* o) {
             auto* follower = reinterpret_cast<HoverFollower*>(o);
             follower->hoverHeight = 6.0f;
             follower->cruiseSpeed = 20.0f;
             follower->nearSpeed = 5.0f;
             // Half a turn around the y axis. The three speeds and distances of this follower that
             // are not set here keep the constructor's values.
             follower->leftFacingEuler = OrvexEngine::Vector3{0.0f, 180.0f, 0.0f};
             follower->active = true;
         }},
        {"hover-follower-reversed-distances", HoverFollower::Class(),
         [](XelcorObject* o) {
             auto* follower = reinterpret_cast<HoverFollower*>(o);
             // The far distance is below the near one, so the two zones overlap: a distance of 2
             // is beyond 0.5 and within 3 at the same time. The speed for far away is NaN, which
             // carries on into any sum or product it takes part in.
             follower->farDistance = 0.5f;
             follower->nearDistance = 3.0f;
             follower->farSpeed = std::nanf("");
         }},
        {"timed-bomb-no-fuse", TimedBomb::Class(), [](XelcorObject* o) { reinterpret_cast<TimedBomb*>(o)->fuseTime = 0.0f; }},
        {"collapse-effect", CollapseEffect::Class(),
         [](XelcorObject* o) {
             auto* collapse = reinterpret_cast<CollapseEffect*>(o);
             collapse->rate = 1.5f;
             collapse->collapsing = true;
             collapse->shake = 1e30f;
         }},
        {"shrinking-shot-backwards", ShrinkingShot::Class(), [](XelcorObject* o) { reinterpret_cast<ShrinkingShot*>(o)->speed = -3.0f; }},
        {"fade-and-destroy-negative", FadeAndDestroy::Class(), [](XelcorObject* o) { reinterpret_cast<FadeAndDestroy*>(o)->fadeRate = -10.0f; }},
        {"intro-animator", IntroAnimator::Class(),
         [](XelcorObject* o) {
             auto* animator = reinterpret_cast<IntroAnimator*>(o);
             // One above the least int32, so that the sign can still be turned without
             // overflowing. The other two fields hold plain values.
             animator->steps = -2147483647;
             animator->quickStart = true;
             animator->level = 0.85f;
         }},
        {"leech-factor-above-one", LeechMotion::Class(), [](XelcorObject* o) { reinterpret_cast<LeechMotion*>(o)->minFactor = 2.5f; }},
        {"gunner-negative-interval", GunnerMotion::Class(),
         [](XelcorObject* o) {
             auto* gunner = reinterpret_cast<GunnerMotion*>(o);
             // A negative interval has already run out at any elapsed time from zero up, and a
             // turn rate of 0 leaves any angle it is multiplied into at 0.
             gunner->shotInterval = -1.0f;
             gunner->turnRate = 0.0f;
         }},
        {"donor-no-charges", ShieldDonorMotion::Class(), [](XelcorObject* o) { reinterpret_cast<ShieldDonorMotion*>(o)->charges = 0; }},
        {"sticker-clear-tiny", ShieldSticker::Class(),
         [](XelcorObject* o) {
             auto* sticker = reinterpret_cast<ShieldSticker*>(o);
             // White with an alpha of 0. The scale below is zero on two axes and negative on the
             // third, so its length is 1 although it spans no volume, and dividing by x or z would
             // be a division by zero.
             sticker->baseColor = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 0.0f};
             sticker->targetScale = OrvexEngine::Vector3{0.0f, -1.0f, 0.0f};
         }},
        {"blob-still", FadingBlob::Class(),
         [](XelcorObject* o) {
             auto* blob = reinterpret_cast<FadingBlob*>(o);
             // With a speed of 0 nothing added per frame gets a fade any further, and the scale it
             // is given as its goal is negative.
             blob->fadeSpeed = 0.0f;
             blob->targetScale = -2.0f;
         }},
        {"stage-launch-off-the-map", StageLaunchScreen::Class(),
         [](XelcorObject* o) {
             auto* launch = reinterpret_cast<StageLaunchScreen*>(o);
             // The largest int32 as a node index, with both progress flags set at once, as if the
             // screen had been stored in the middle of a launch.
             launch->node = 2147483647;
             launch->countingDown = true;
             launch->busy = true;
         }},
        // As the cargo and target levels store them (Content/Scenes/Level.scene and its prefabs).
        {"cargo-level-crate", Cargo::Class(),
         [](XelcorObject* o) {
             auto* cargo = reinterpret_cast<Cargo*>(o);
             cargo->breakSpeed = -20.0f;
             cargo->weightFactor = 1.5f;
             cargo->pointsPerItem = 100;
         }},
        {"cargo-level-grabber", CargoGrabberMotion::Class(),
         [](XelcorObject* o) {
             auto* grabber = reinterpret_cast<CargoGrabberMotion*>(o);
             grabber->walkSpeed = 12.0f;
             grabber->climbForce = 40.0f;
         }},
        {"cargo-level-layout", LevelLayout::Class(),
         [](XelcorObject* o) {
             auto* layout = reinterpret_cast<LevelLayout*>(o);
             layout->minExtra = 2;
             layout->maxExtra = 3;
             layout->pileDepth = 1.0f;
             layout->pileHeight = 1.0f;
             // Both ends are set to the same number, so the range holds the single value 1. The
             // target level does the same with -1.
             layout->kindRollMin = layout->kindRollMax = 1;
         }},
        {"target-level-layout", LevelLayout::Class(),
         [](XelcorObject* o) {
             auto* layout = reinterpret_cast<LevelLayout*>(o);
             layout->targetLevel = true;
             layout->kindRollMin = layout->kindRollMax = -1;
         }},
        {"target-level-drifting-target", DriftingTarget::Class(),
         [](XelcorObject* o) {
             auto* target = reinterpret_cast<DriftingTarget*>(o);
             // Three whole hit points and two small speeds in the proper order, 0.01 below 0.03.
             // Neither speed is exact in binary, which does not matter here, as the same float
             // bits are written both times.
             target->hitPoints = 3;
             target->minSpeed = 0.01f;
             target->maxSpeed = 0.03f;
         }},
        {"target-level-objective", LevelObjective::Class(),
         [](XelcorObject* o) {
             auto* objective = reinterpret_cast<LevelObjective*>(o);
             objective->minFrames = 1000.0f;
             objective->maxFrames = 1500.0f;
         }},
        {"target-level-objective-reversed-nan", LevelObjective::Class(),
         [](XelcorObject* o) {
             auto* objective = reinterpret_cast<LevelObjective*>(o);
             objective->minFrames = 1500.0f;
             // Comparisons with NaN are false, so a check whether 1500 is greater than this
             // maximum does not find the bounds reversed, and a swap that hangs on such a check
             // would not happen.
             objective->maxFrames = std::nanf("");
             objective->targetDestroyed = true;
         }},
        // As the boss level, the beam boss level and the boss scene store them.
        {"boss-scene-main-boss-brain", MainBossBrain::Class(),
         [](XelcorObject* o) {
             // Five weights, 20 + 30 + 30 + 10 + 10 = 100. As with the other brains, they are
             // added to the list the constructor made.
             auto* brain = reinterpret_cast<MainBossBrain*>(o);
             for (int32_t weight : {20, 30, 30, 10, 10})
                 brain->weights->Add(weight);
             brain->chaseSpeed = 4.0f;
         }},
        {"boss-scene-main-boss-health", MainBossHealth::Class(),
         [](XelcorObject* o) {
             auto* health = reinterpret_cast<MainBossHealth*>(o);
             health->barWidthPerPoint = 200.0f;
             health->growthPerPoint = 0.5f;
         }},
        {"boss-scene-companion", CompanionBrain::Class(),
         [](XelcorObject* o) {
             // The orderly counterpart of the earlier companion seeds: the weights add up to 40 +
             // 30 + 30 = 100, and the near distance 3 is below the far distance 8.
             auto* brain = reinterpret_cast<CompanionBrain*>(o);
             for (int32_t weight : {40, 30, 30})
                 brain->weights->Add(weight);
             brain->chaseShip = true;
             brain->chaseSpeed = 6.0f;
             brain->cruiseSpeed = 4.0f;
             brain->retreatSpeed = 3.0f;
             brain->nearDistance = 3.0f;
             brain->farDistance = 8.0f;
         }},
        {"boss-scene-drone", HoverFollower::Class(),
         [](XelcorObject* o) {
             // Speeds and distances fall together here, 8 then 4 then 1 with a far distance of 6
             // above a near one of 2, in contrast to the seed with reversed distances.
             auto* drone = reinterpret_cast<HoverFollower*>(o);
             drone->hoverHeight = 4.0f;
             drone->farSpeed = 8.0f;
             drone->cruiseSpeed = 4.0f;
             drone->nearSpeed = 1.0f;
             drone->farDistance = 6.0f;
             drone->nearDistance = 2.0f;
         }},
        {"boss-scene-gauge", IntroAnimator::Class(),
         [](XelcorObject* o) {
             auto* gauge = reinterpret_cast<IntroAnimator*>(o);
             gauge->startScale = 0.5f;
             gauge->steps = 30;
         }},
        {"boss-scene-charge-sensor", ChargeSensor::Class(),
         [](XelcorObject* o) {
             auto* sensor = reinterpret_cast<ChargeSensor*>(o);
             sensor->touching = true;
             sensor->holdLevel = -0.75f;
         }},
        {"beam-boss-level-brain", BeamBossBrain::Class(),
         [](XelcorObject* o) {
             // Adds up to 30 + 30 + 30 + 0 + 10 = 100. The zero is again fourth, as in the other
             // seed of this class, so that the last weight keeps index 4.
             auto* brain = reinterpret_cast<BeamBossBrain*>(o);
             for (int32_t weight : {30, 30, 30, 0, 10})
                 brain->weights->Add(weight);
             brain->chaseSpeed = 4.0f;
         }},
        {"beam-boss-level-health-bar", ProgressBar::Class(), [](XelcorObject* o) { reinterpret_cast<ProgressBar*>(o)->fullWidth = 3.0f; }},
        {"boss-level-encounter-start", CutsceneStarter::Class(),
         [](XelcorObject* o) { reinterpret_cast<CutsceneStarter*>(o)->storyConversations->Add(20); }},
        // The level's brief with a conversation per category and no portrait left for it.
        {"cargo-level-brief-no-portraits", MessagePopup::Class(),
         [](XelcorObject* o) {
             // Each list gets an id of its own, 3, 4 and 5, so lists read back in another order
             // would be noticed.
             auto* popup = reinterpret_cast<MessagePopup*>(o);
             popup->categoryOneIds->Add(3);
             popup->categoryTwoIds->Add(4);
             popup->categoryThreeIds->Add(5);
         }},
        // The cargo level's turret as its prefab places it, its creature finder and the HUD's
        // marker, then areas of every shape with sizes the physics modules must clamp or refuse.
        {"cargo-level-turret-tracker", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { CreatureArea(reinterpret_cast<Quillomar::AreaTargetTracker*>(o), 60.0f); }},
        {"cargo-level-creature-finder", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { CreatureArea(reinterpret_cast<Quillomar::AreaTargetTracker*>(o), 240.0f); }},
        {"cargo-level-turret-fire", Quillomar::EventFireController::Class(),
         [](XelcorObject* o) {
             auto* controller = reinterpret_cast<Quillomar::EventFireController*>(o);
             controller->fireInterval = 0.5f;
             // One of the two notify modes that the seeds set. The controller that fires every
             // frame, near the end of the table, uses Direct.
             controller->notifyTargets = Quillomar::FireNotifyMode::SpawnTrigger;
         }},
        {"cargo-level-turret-flash", Quillomar::EventTrigger::Class(),
         [](XelcorObject* o) {
             auto* flash = reinterpret_cast<Quillomar::EventTrigger*>(o);
             // Sets the fields the trigger inherits from the tracker. The trigger's own fields
             // follow, with a start size of 1 below the area size of 4.
             CreatureArea(flash, 4.0f);
             flash->fireOnSpawn = true;
             flash->areaHit = true;
             flash->areaHitDuration = 0.3f;
             flash->areaStartSize = OrvexEngine::Vector3{1.0f, 1.0f, 1.0f};
         }},
        {"cargo-level-turret-angle-limit", Quillomar::AngleLimitModifier::Class(),
         [](XelcorObject* o) { reinterpret_cast<Quillomar::AngleLimitModifier*>(o)->angle = 60.0f; }},
        {"cargo-level-turret-fire-distance", Quillomar::FireDistanceModifier::Class(),
         [](XelcorObject* o) {
             auto* modifier = reinterpret_cast<Quillomar::FireDistanceModifier*>(o);
             modifier->minDistance = 0.0f;
             // The same 60 as the size of the turret's tracker above, so the two limits agree.
             modifier->maxDistance = 60.0f;
         }},
        {"cargo-level-turret-line-of-sight", Quillomar::LineOfSightModifier::Class(),
         [](XelcorObject* o) { reinterpret_cast<Quillomar::LineOfSightModifier*>(o)->fireControllerLayerMask.m_Mask = 1u << 20; }},
        {"cargo-level-turret-muzzle", Quillomar::SpawnOnFire::Class(), [](XelcorObject* o) { reinterpret_cast<Quillomar::SpawnOnFire*>(o)->spawnAt = 4; }},
        {"cargo-level-turret-messenger", Quillomar::Messenger::Class(),
         [](XelcorObject* o) {
             auto* messenger = reinterpret_cast<Quillomar::Messenger*>(o);
             messenger->messageMode = 1;
             messenger->relayFireControllerFire = true;
         }},
        {"cargo-level-turret-barrel", Quillomar::SmoothLookAtConstraint::Class(),
         [](XelcorObject* o) {
             auto* barrel = reinterpret_cast<Quillomar::SmoothLookAtConstraint*>(o);
             barrel->noTargetMode = Quillomar::NoTargetMode::Idle;
             // The two axes are at right angles, x for pointing and y for up. If they were
             // parallel they would not fix a rotation.
             barrel->pointAxis = OrvexEngine::Vector3{1.0f, 0.0f, 0.0f};
             barrel->upAxis = OrvexEngine::Vector3{0.0f, 1.0f, 0.0f};
             barrel->rotationInterpolation = Quillomar::RotationInterpolation::ConstantAngle;
             barrel->rotationSpeed = 4.0f;
             barrel->rotationAxisMask = Quillomar::RotationAxisMask::None;
         }},
        {"cargo-level-offscreen-marker", Quillomar::WorldTo2DCameraConstraint::Class(),
         [](XelcorObject* o) {
             auto* marker = reinterpret_cast<Quillomar::WorldTo2DCameraConstraint*>(o);
             marker->noTargetMode = Quillomar::NoTargetMode::Idle;
             marker->constrainRotation = false;
             marker->constrainScale = false;
             marker->offscreenMode = 1;
             // On a span from 0 to 1 this leaves 0.04 free at either end. The vertical limits are
             // not symmetrical: 0.1 at the low end and 0.2 at the high end.
             marker->horizontalLimits = OrvexEngine::Vector2{0.04f, 0.96f};
             marker->verticalLimits = OrvexEngine::Vector2{0.1f, 0.8f};
         }},
        {"cargo-level-coin-turntable", Quillomar::TurntableConstraint::Class(),
         [](XelcorObject* o) { reinterpret_cast<Quillomar::TurntableConstraint*>(o)->degreesPerFrame = 2.0f; }},
        {"object-level-billboard", Quillomar::BillboardConstraint::Class(),
         [](XelcorObject* o) { reinterpret_cast<Quillomar::BillboardConstraint*>(o)->pointAxis = OrvexEngine::Vector3{0.0f, 0.0f, -1.0f}; }},
        {"area-box-negative-size", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { ShapedArea(o, Quillomar::AreaShape::Box, OrvexEngine::Vector3{-1.0f, 2.0f, -3.0f}); }},
        {"area-capsule-zero-size", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { ShapedArea(o, Quillomar::AreaShape::Capsule, OrvexEngine::Vector3{0.0f, 0.0f, 0.0f}); }},
        {"area-sphere-huge", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { ShapedArea(o, Quillomar::AreaShape::Sphere, OrvexEngine::Vector3{3e38f, 3e38f, 3e38f}); }},
        {"area-box2d-nan", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { ShapedArea(o, Quillomar::AreaShape::Box2D, OrvexEngine::Vector3{std::nanf(""), 1.0f, 1.0f}); }},
        {"area-circle2d-infinite", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { ShapedArea(o, Quillomar::AreaShape::Circle2D, OrvexEngine::Vector3{INFINITY, 1.0f, 1.0f}); }},
        {"area-undefined-shape", Quillomar::AreaTargetTracker::Class(),
         [](XelcorObject* o) { ShapedArea(o, Quillomar::AreaShape(9), OrvexEngine::Vector3{1.0f, 1.0f, 1.0f}); }},
        {"trigger-box-for-ever", Quillomar::EventTrigger::Class(),
         [](XelcorObject* o) {
             auto* trigger = reinterpret_cast<Quillomar::EventTrigger*>(o);
             // Works on the same object as trigger, through the fields inherited from the tracker.
             // It touches none of the fields set below, so the order of these lines does not
             // matter.
             ShapedArea(o, Quillomar::AreaShape::Box, OrvexEngine::Vector3{2.0f, 2.0f, 2.0f});
             trigger->areaHit = true;
             trigger->fireOnSpawn = true;
             trigger->areaHitDuration = -1.0f;
             trigger->listenTimeout = 0.0f;
         }},
        {"fire-controller-direct-every-frame", Quillomar::EventFireController::Class(),
         [](XelcorObject* o) {
             auto* controller = reinterpret_cast<Quillomar::EventFireController*>(o);
             // No time between shots, so any elapsed time, even 0, has reached the interval.
             controller->fireInterval = 0.0f;
             controller->notifyTargets = Quillomar::FireNotifyMode::Direct;
         }},
    };
    // The front end's sounds, small UI components and panels, each with its constructor's values.
    std::vector<Seed> all(std::begin(seeds), std::end(seeds));
    // Owns the names that the seeds point to. All names are pushed before the first pointer is
    // taken, which is why there are two loops: a push can make the vector grow and move its
    // strings, and a c_str() taken before that would be left dangling.
    std::vector<std::string> frontEndNames;
    const std::vector<XelcorClass*> classes = GameStoredComponentClasses();
    // Takes the classes from MenuSoundPlayer to the end of the table, so a class added after it
    // gets a seed without a change here. If MenuSoundPlayer were not in the table, the loop would
    // add nothing.
    for (auto klass = std::find(classes.begin(), classes.end(), MenuSoundPlayer::Class()); klass != classes.end(); ++klass)
        frontEndNames.push_back(std::string("front-end-") + xelcor_api_class_get_name(*klass));
    // The names belong to the last classes of the table, so the index counts from where that tail
    // starts. With 300 classes and 40 names, the first name goes with class 300 - 40 + 0 = 260 and
    // the last with 299. The empty configure keeps the constructor's values.
    for (size_t i = 0; i < frontEndNames.size(); ++i)
        all.push_back(Seed{frontEndNames[i].c_str(), classes[classes.size() - frontEndNames.size() + i], [](XelcorObject*) {}});
    // Null when the variable is not set, and then the test writes no files. The folder has to
    // exist beforehand, since opening a file for writing does not create directories.
    const char* folder = std::getenv("ORVEX_GAME_SEED_FOLDER");
    for (const Seed& seed : all)
    {
        GameObject& holder = MakeGameObject(seed.name);
        // Done before either script is added. Components on an inactive object are not enabled, so
        // their start-up code does not change the fields between configure and the write, nor act
        // on the odd values.
        holder.SetActive(false);
        XelcorObject* written = AddScript(holder, seed.klass);
        seed.configure(written);
        const std::vector<uint8_t> bytes = SeedBytes(written, seed.klass);
        // A second component on the same holder, which configure does not touch. It starts from
        // the constructor's values, so a stored field that the read missed would keep those and
        // show up as a difference wherever configure had set something else.
        XelcorObject* read = AddScript(holder, seed.klass);
        ReadSeedInto(read, seed.klass, bytes);
        // Compares bytes and not fields, which is what lets the NaN seeds pass: a NaN is not equal
        // to itself as a float, but its stored bits are. The class bytes and the tree are compared
        // along with the values.
        EXPECT_EQ(SeedBytes(read, seed.klass), bytes) << seed.name << ": the values came back";
        if (folder != nullptr)
        {
            // Binary mode matters, because in text mode Windows would put an extra byte before
            // each 0x0A in the data. A file already there under this name is replaced. A failed
            // comparison above does not prevent the write, as EXPECT lets the loop go on.
            std::ofstream file(std::string(folder) + "/" + seed.name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
}
}  // namespace
