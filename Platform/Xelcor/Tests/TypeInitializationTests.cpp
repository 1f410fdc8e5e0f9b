/*
 * Checks how the runtime treats a class whose static constructor raises, and one that initialises
 * normally. A failure is permanent: creating an object yields null on each attempt, and running
 * the constructor again reports the stored exception.
 */
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorTypeInitializationTest = XelcorTest;

TEST_F(XelcorTypeInitializationTest, FailingStaticConstructorMakesObjectNewReturnNullEverAfter)
{
    XelcorClass* broken = FixtureClass("Broken");
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(xelcor_api_object_new(broken), nullptr) << attempt;

    XelcorObject* first = nullptr;
    XelcorObject* second = nullptr;
    EXPECT_FALSE(xelcor_api_class_run_class_constructor(broken, &first));
    EXPECT_FALSE(xelcor_api_class_run_class_constructor(broken, &second));
    EXPECT_EQ(ClassNameOf(first), "TypeInitializationException");
    // The same object, not just an equal one, shows that the first failure is kept and handed out
    // again.
    EXPECT_EQ(first, second);
    EXPECT_EQ(MessageOf(first), "The type initializer for 'XelcorFixture.Broken' threw an exception.");
    // The wrapper names the class that failed, while the constructor's own exception stays
    // reachable as the inner one.
    auto* inner = reinterpret_cast<XelcorObject*>(reinterpret_cast<System::Exception*>(first)->_innerException);
    EXPECT_EQ(ClassNameOf(inner), "InvalidOperationException");
    EXPECT_EQ(MessageOf(inner), "static constructor failed");
}

TEST_F(XelcorTypeInitializationTest, ClassesWithoutFailuresInitialiseOnFirstUse)
{
    XelcorObject* exception = nullptr;
    EXPECT_TRUE(xelcor_api_class_run_class_constructor(CorlibClass("System", "String"), &exception));
    EXPECT_EQ(exception, nullptr);
    EXPECT_NE(xelcor_api_object_new(FixtureClass("Asset")), nullptr);
}
