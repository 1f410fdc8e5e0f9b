#pragma once

// The height of the application's status bar in points; 0 while it is hidden. This host shows
// none unless a test or the player sets a height.
double HostGetStatusBarHeight();
void HostSetStatusBarHeight(double height);

// Whether the application hides its status bar (setStatusBarHidden:); shown at start.
bool HostIsStatusBarHidden();
void HostSetStatusBarHidden(bool hidden);
