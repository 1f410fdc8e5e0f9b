#pragma once

class OrvexViewControllerBase;

// The game view's content orientation (0 before the view exists) and the root view
// controller of the shared application delegate, for the engine and the shell's sensors.
int ShellGetContentOrientation();
OrvexViewControllerBase* ShellGetRootViewController();
