#pragma once

// The points in the frame at which optional modules run their per-frame work. A module writes
// its pointers once while it registers; a null point is skipped.
struct PlayerLoopHooks
{
    using Hook = void (*)();
    using DisplayHook = void (*)(int displayIndex);

    Hook FrameStart;
    Hook AfterPreloading;
    Hook CanvasEarlyUpdate;
    Hook BeforeFixedUpdates;
    Hook FixedStepBegin;
    Hook FirstFixedStep;
    Hook AfterFixedBehaviours;
    Hook PhysicsStep;
    Hook Physics2DStep;
    Hook AfterPhysicsStep;
    Hook AfterFixedUpdates;
    Hook Physics2DAfterFixedUpdates;
    Hook BeforeUpdate;
    Hook BeforeBehaviourUpdate;
    Hook AfterBehaviourUpdate;
    Hook AfterDelayedCalls;
    Hook AfterDelayedCallsLate;
    Hook BeforeLateUpdate;
    Hook AfterLateUpdate;
    Hook CanvasLateUpdate;
    Hook CanvasWillRender;
    Hook AfterAudioUpdate;
    Hook BeforeRenderSync;
    Hook ParticleUpdate;
    Hook ProceduralUpdate;  // the procedural-material queue, while the particle jobs run
    Hook GlobalIlluminationUpdate;
    Hook BeforeRenderDirector;
    Hook CanvasBeforeRender;
    Hook CanvasAfterJobs;
    Hook BeforeRendering;   // before the displays render: visibility and renderer updates
    Hook AfterRendering;    // after the end of the frame: one-frame renderers go
    DisplayHook DisplayCanvasRender;
    DisplayHook DisplayGUIRender;
};

PlayerLoopHooks& GetPlayerLoopHooks();
