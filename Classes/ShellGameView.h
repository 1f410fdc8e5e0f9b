#pragma once

class HostView;

// The view the game renders into, as the shell's own views (the keyboard's input line) find
// it; set when the delegate creates its game view. Null before.
HostView* ShellGetGameView();
void ShellSetGameView(HostView* view);
