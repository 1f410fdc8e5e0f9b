#pragma once

#include <cstdint>
#include <string>

// The native side of the scripts' on-screen keyboard: each call goes to the shell's keyboard
// through the shell callbacks (a missing callback answers empty or false). Opening queues the
// show for the next tick rather than showing at once, so the keyboard appears between frames.
void KeyboardOpen(const std::string& text, uint32_t keyboardType, bool autocorrection, bool multiline, bool secure,
                  bool alert, const std::string& placeholder);
std::string KeyboardGetText();
void KeyboardSetText(const std::string& text);
void KeyboardSetInputHidden(bool hidden);
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
// Shows or hides at once.
void KeyboardSetActive(bool active);
// Hides the keyboard; the engine calls it when a scene starts loading.
void KeyboardClose();
// Frees what KeyboardOpen kept (the scripts' keyboard object is gone).
void KeyboardRelease();

// The text and placeholder KeyboardOpen kept, for as long as the keyboard object lives.
const std::string& KeyboardOpenedText();
