/*
 * Checks the starting values of an input event and how it owns its command name. The name sits
 * behind a pointer, so construction from another event and assignment must each make a separate
 * string; sharing one would let a change or a destructor in one event reach the other.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Player/InputEvent.h"

TEST(InputEventTest, AnEmptyEventForADisplayIsIgnoredAndZero)
{
    InputEvent event(3);
    EXPECT_EQ(event.type, InputEvent::kIgnore);
    EXPECT_EQ(event.type, 11);
    EXPECT_EQ(event.displayIndex, 3);
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.mousePosition, Vector2f(0, 0));
    EXPECT_EQ(event.GetCommandName(), nullptr);
}

TEST(InputEventTest, CopiesOwnIndependentCommandNames)
{
    InputEvent original(0);
    original.type = InputEvent::kKeyDown;
    original.keyCode = 32;
    original.SetCommandName("Copy");

    InputEvent copy(original);
    ASSERT_NE(copy.GetCommandName(), nullptr);
    EXPECT_NE(copy.GetCommandName(), original.GetCommandName());
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    EXPECT_EQ(copy.keyCode, 32);

    // The target already has a name of its own, so assignment has to replace "Paste" and not
    // merely fill an empty slot.
    InputEvent assigned(1);
    assigned.SetCommandName("Paste");
    assigned = original;
    EXPECT_STREQ(assigned.GetCommandName(), "Copy");
    EXPECT_EQ(assigned.displayIndex, 0);

    // Renaming the source after both copies were made shows that neither still refers to its
    // string.
    original.SetCommandName("Cut");
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    EXPECT_STREQ(assigned.GetCommandName(), "Copy");

    // A null name stays null through copies; self-assignment keeps the name.
    InputEvent unnamed(2);
    assigned = unnamed;
    EXPECT_EQ(assigned.GetCommandName(), nullptr);
    original = original;
    EXPECT_STREQ(original.GetCommandName(), "Cut");
}
