/*
 * Checks the class registry behind Object: which class derives from which, which IDs and names are
 * known, and what Produce returns for classes it cannot create. The expected tables are written
 * out by hand rather than computed, so they have to be edited when the registered classes change.
 * The tests expect the classes to be registered before they run. Two of them also register
 * something themselves, a class under a taken ID and callbacks under ID 17, and check how the
 * repeat is treated.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/ClassCallbacks.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/Object.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct DerivationCase
{
    int derived;
    int base;
    bool expected;
};

// Read off the class table by hand: each row's base chain up to Object.
const DerivationCase kDerivationCases[] = {
    {224, 2, true},   {2, 224, false}, {224, 4, true},   {4, 224, false}, {65, 56, true},  {65, 2, true},
    {65, 8, false},   {20, 8, true},   {21, 130, true},  {21, 18, true},  {21, 2, false},  {114, 8, true},
    {1, 2, false},    {1, 18, true},   {83, 271, true},  {83, 130, true}, {95, 320, true}, {95, 8, true},
    {104, 3, true},   {104, 9, true},  {104, 6, false},  {5, 6, true},    {5, 9, true},    {28, 27, true},
    {89, 28, true},   {89, 27, true},  {48, 49, true},   {61, 53, true},  {61, 56, false}, {81, 180, true},
    {9, 18, false},   {0, 18, false},  {142, 0, false},  {17, 0, false},  {0, 142, false}, {-1, 0, false},
    {327, 0, false},  {0, 327, false}, {2, -5, false},   {1000000, 2, false}, {-2147483647 - 1, 0, false},
};

// Every class deriving from Component, read off the table; the abstract ones are 8, 25, 53, 56, 88, 180, 320.
const std::vector<int> kComponentClasses = {2,  4,  8,   12,  20,  23,  25,  33,  45,  50,  53,  54,  56,
                                            58, 61, 65,  81,  82,  88,  92,  95,  96,  108, 114, 120, 124,
                                            135, 136, 148, 180, 198, 199, 212, 222, 223, 224, 225, 320};
const std::vector<int> kAbstractComponentClasses = {8, 25, 53, 56, 88, 180, 320};

void DoNothingClassCallback() {}
}

TEST(ClassRegistry, IsDerivedFromFollowsTheClassTable)
{
    // Besides real chains such as 224 to 4 to 2, the table asks about IDs without a class (142,
    // 17), negative ones down to the smallest int, and very large ones. Unregistered IDs expect
    // false even against Object, the base of the registered classes.
    for (const DerivationCase& c : kDerivationCases)
        EXPECT_EQ(Object::IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
}

TEST(ClassRegistry, EveryRegisteredClassDerivesFromItselfAndObject)
{
    std::vector<int> all;
    Object::CollectDerivedClassIDs(0, all, false);
    // Includes Object itself, since a class counts as derived from itself; adding or removing a
    // class changes this number.
    EXPECT_EQ(all.size(), 89u);
    for (int classID : all)
    {
        EXPECT_TRUE(Object::IsDerivedFrom(classID, classID)) << classID;
        EXPECT_TRUE(Object::IsDerivedFrom(classID, 0)) << classID;
    }
}

TEST(ClassRegistry, CollectDerivedClassIDsIsAscendingAndSkipsAbstractWhenAsked)
{
    std::vector<int> withAbstract;
    Object::CollectDerivedClassIDs(2, withAbstract, false);
    EXPECT_EQ(withAbstract, kComponentClasses);

    std::vector<int> concrete;
    Object::CollectDerivedClassIDs(2, concrete, true);
    std::vector<int> expected;
    // Filtering keeps the order, so the comparison below checks ascending order as well: 38
    // classes less 7 abstract ones leave 31.
    for (int classID : kComponentClasses)
        if (std::find(kAbstractComponentClasses.begin(), kAbstractComponentClasses.end(), classID) ==
            kAbstractComponentClasses.end())
            expected.push_back(classID);
    EXPECT_EQ(concrete, expected);

    // The call appends and leaves what the vector already holds. The starting class is part of its
    // own result, which is all that 224 yields.
    std::vector<int> appended = {-7};
    Object::CollectDerivedClassIDs(224, appended, true);
    EXPECT_EQ(appended, (std::vector<int>{-7, 224}));
}

TEST(ClassRegistry, NamesAndSuperClasses)
{
    EXPECT_EQ(Object::StringToClassID("AssetBundle"), -1);
    EXPECT_EQ(Object::StringToClassID(""), -1);
    EXPECT_EQ(Object::StringToClassID("GameObject"), 1);
    EXPECT_EQ(Object::StringToClassID("RectTransform"), 224);
    EXPECT_EQ(Object::StringToClassID("OrvexConnectSettings"), 310);
    EXPECT_STREQ(Object::ClassIDToName(142), "");
    EXPECT_STREQ(Object::ClassIDToName(-3), "");
    EXPECT_STREQ(Object::ClassIDToName(0), "Object");
    EXPECT_STREQ(Object::ClassIDToName(224), "RectTransform");
    EXPECT_EQ(Object::GetSuperClassID(18), 0);
    // 0 comes back for Object, for its direct child 18 and for the unregistered 142, so the result
    // alone does not tell whether a class exists.
    EXPECT_EQ(Object::GetSuperClassID(0), 0);
    EXPECT_EQ(Object::GetSuperClassID(224), 4);
    EXPECT_EQ(Object::GetSuperClassID(83), 271);
    EXPECT_EQ(Object::GetSuperClassID(142), 0);
}

TEST(ClassRegistry, RecordsCarryTheTableFlags)
{
    const ClassRecord* object = Object::FindClassRecord(0);
    ASSERT_NE(object, nullptr);
    // Object's record ends the chain with a null base, whereas GetSuperClassID(0) answers 0; code
    // that walks records has to stop at null.
    EXPECT_EQ(object->base, nullptr);
    EXPECT_TRUE(object->isAbstract);
    EXPECT_EQ(object->factory, nullptr);

    const ClassRecord* behaviour = Object::FindClassRecord(8);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->isAbstract);
    EXPECT_EQ(behaviour->base, Object::FindClassRecord(2));

    EXPECT_EQ(Object::FindClassRecord(142), nullptr);
    EXPECT_EQ(Object::FindClassRecord(17), nullptr);
}

TEST(ClassRegistry, RegisteringAnExistingClassIDKeepsTheFirstRecord)
{
    const ClassRecord* before = Object::FindClassRecord(224);
    ASSERT_NE(before, nullptr);
    // Differs from the existing entry in base (2 instead of 4), name and abstract flag, so a
    // partial overwrite would show in one of the checks below.
    Object::RegisterClass(224, 2, "Impostor", 8, nullptr, true);
    const ClassRecord* after = Object::FindClassRecord(224);
    EXPECT_EQ(after, before);
    EXPECT_STREQ(after->name, "RectTransform");
    EXPECT_EQ(after->base, Object::FindClassRecord(4));
    EXPECT_FALSE(after->isAbstract);
    EXPECT_EQ(Object::StringToClassID("Impostor"), -1);
}

TEST(ClassRegistry, DuplicateCallbackRegistrationIsReportedAndTheLaterWins)
{
    LogCapture log;
    // Class 17 has no class record, yet it can take callbacks. The count of 0 below holds only if
    // nothing registered callbacks for 17 earlier in the process.
    RegisterClassCallbacks(17, nullptr, &DoNothingClassCallback, nullptr, nullptr);
    EXPECT_EQ(log.Count(), 0u);
    RegisterClassCallbacks(17, nullptr, &DoNothingClassCallback, nullptr, nullptr);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "ClassID: 17 is already registered. ClassID's have to be unique");
    EXPECT_EQ(log.Entries()[0].type, kLogTypeError);
}

TEST(ClassRegistry, ProduceNeedsAConcreteBoundClass)
{
    EXPECT_EQ(Object::Produce(0, 0, kMemBaseObject, kCreateObjectDefault), nullptr);     // Object: no factory
    EXPECT_EQ(Object::Produce(8, 0, kMemBaseObject, kCreateObjectDefault), nullptr);     // abstract
    EXPECT_EQ(Object::Produce(142, 0, kMemBaseObject, kCreateObjectDefault), nullptr);   // never registered
    EXPECT_EQ(Object::Produce(4000, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
}
