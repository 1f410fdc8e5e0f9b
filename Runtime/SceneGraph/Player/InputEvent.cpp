/*
 * Implements copying and cleanup for an input event that owns its command name, so each event
 * holds a separate allocation and frees it on destruction.
 */
#include "Runtime/SceneGraph/Player/InputEvent.h"

#include <cstring>

namespace
{
char* DuplicateCommandName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    size_t length = std::strlen(name);
    // The extra byte holds the terminator: "Copy" takes 5 bytes.
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}
}  // namespace

InputEvent::InputEvent(int32_t display)
    : type(kIgnore), mousePosition(0.0f, 0.0f), delta(0.0f, 0.0f), button(0), modifiers(0), pressure(0.0f),
      clickCount(0), character(0), keyCode(0), displayIndex(display), commandName(nullptr)
{
}

InputEvent::InputEvent(const InputEvent& other) : commandName(nullptr)
{
    CopyPlainValues(other);
    commandName = DuplicateCommandName(other.commandName);
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    CopyPlainValues(other);
    SetCommandName(other.commandName);
    return *this;
}

InputEvent::~InputEvent()
{
    delete[] commandName;
}

void InputEvent::SetCommandName(const char* name)
{
    // Duplicating before freeing lets the argument be this event's current name, and keeps the old
    // name if the allocation throws.
    char* copy = DuplicateCommandName(name);
    delete[] commandName;
    commandName = copy;
}

// Leaves commandName out, because a shared pointer would be deleted twice; callers duplicate the
// text themselves.
void InputEvent::CopyPlainValues(const InputEvent& other)
{
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    displayIndex = other.displayIndex;
}
