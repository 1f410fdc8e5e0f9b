#pragma once

// One frame, pause and focus as the shell drives them, and the player settings it asks for.

// One player-loop step; when the input manager's quit flag is set afterwards the engine shuts
// down and the shell is asked to quit.
void AppPlayerLoop();
void AppPlayerLoopStep(bool batchMode);
// The shell's motion and touch step, only while the player runs (not paused).
void AppInputStep();
// Raises the input manager's quit flag, as a script's quit does.
void AppRequestQuit();
// When the quit flag is set: the engine shuts down and the shell is asked to quit. Answers
// whether it was set.
bool AppQuitIfRequested();
// Shows the on-screen keyboard when a show was queued.
void AppKeyboardStep();
void AppQueueKeyboardShow();

void AppSetFocus(bool focused);
void AppSetPaused(bool paused);
bool AppIsPaused();

// The target frame rate for the display link at its creation: 0 or less gives 30, above 60 gives 60.
int AppGetTargetFrameRate();
// The player setting "iosAppInBackgroundBehavior" (0 without player settings).
int AppBackgroundBehavior();
int AppAccelerometerFrequency();
bool AppUseOSAutorotation();
bool AppDisableDepthAndStencil();
// The quality level's antialiasing clamped to 0..4; this build has no quality settings: 0.
int AppGetMSAASampleCount();
// Before the interface turns: the device finishes its queued work (with a render thread, every
// command queued so far has run when this returns). Nothing without a device.
void AppFlushGfxBeforeReorient();
// The effective colour space is linear (the player settings' active colour space 1).
bool AppIsLinearColorSpace();
