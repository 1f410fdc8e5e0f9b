#pragma once

// The launch storyboard named by the main bundle's information ("UILaunchStoryboardName"),
// or null. Read once; the text lives for the rest of the process.
const char* GetLaunchStoryboardName();
void ForgetLaunchStoryboardName();
