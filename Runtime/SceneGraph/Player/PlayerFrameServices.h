#pragma once

#include <cstdint>

// What the frame and the player's life cycle need of the managers that live in other subsystems (time, input, behaviour
// and delayed-call managers, preloading, quality settings, the screen). Each owner installs
// its entries when it starts; an entry left null is skipped, so the frame runs with whatever
// exists.
struct PlayerFrameServices
{
    // Frame pacing.
    int (*qualityVSyncCount)();           // null: no quality settings, count 0
    int32_t (*qualityAntiAliasing)();     // the current quality level's antialiasing samples
    // One step of the asynchronous texture uploads with the quality level's time slice and
    // buffer size; also run before each preloading step.
    void (*stepAsyncUploads)();
    // Pushes the quality level into its owners again at the end of a scene load.
    void (*applyQualityLevel)();
    float (*screenRefreshRate)();         // null: 60
    void (*startTimeFrame)(float frameRate, int syncRate);
    bool (*stepFixedTime)();              // true while another fixed step is granted
    void (*setPointerInsideScreen)(bool inside);
    bool (*mousePosition)(float& x, float& y, float& screenWidth, float& screenHeight);

    // Queues and loading.
    void (*runMainThreadCallbacks)();
    void (*updateStreamLoads)();
    void (*updatePreloading)();
    void (*runMessageQueue)();
    void (*runQueuedSendMessages)();
    void (*deferredApplicationEvents)();

    // Input and scripts.
    void (*inputUpdate)();
    void (*inputNextFrame)();
    void (*delayedCallUpdate)(int modeMask);
    void (*fixedBehaviourUpdate)();
    void (*behaviourUpdate)();
    void (*lateBehaviourUpdate)();
    void (*updateManagerUpdate)();
    void (*networkUpdate)();
    bool (*usesOnMouseEvents)();          // the build settings' "usesOnMouseEvents"
    // Invokes the managed mouse-event dispatch with its one argument; true when a managed
    // exception escaped it (already logged by the invocation).
    bool (*sendMouseEvents)(int32_t argument);

    // Graphics: null means the headless device, always valid, that draws nothing.
    bool (*graphicsDeviceValid)();
    void (*renderDisplay)(int displayIndex);
    void (*presentFrame)();
    void (*endOfFrameMaintenance)();
    // Per-frame geometry memory starts the main thread's frame (chunk handles of the last
    // frame stop being valid) and, at the end of the loop, is rewound for the next frame.
    void (*beginDynamicGeometryFrame)();
    void (*endDynamicGeometryFrame)();

    // Pause, focus and quit.
    void (*setAudioPaused)(bool paused);
    void (*timeAfterPause)();             // the next delta time is the nominal one
    void (*pointerLeftScreen)();          // pointer outside, cursor released
    void (*releaseCursor)();
    void (*setInputQuitFlag)();
    bool (*inputQuitRequested)();
    bool (*buildVersionSupportsFocus)();  // null: data of any current build passes
    void (*stopAudioSources)();
    void (*resetNetworkConnections)();
    void (*stopPreloadManager)();

    // Start-up.
    void (*startTimeClock)(float firstDeltaTime);

    // Platform services above the engine: the hardware survey starts once the graphics
    // start-up passed its GPU check and stops in the clean-up; the social platform's deferred
    // answers are handed to scripts one per frame, at the frame's end.
    void (*startHardwareSurvey)();
    void (*stopHardwareSurvey)();
    void (*drainSocialCallbacks)();
};

PlayerFrameServices& GetPlayerFrameServices();
