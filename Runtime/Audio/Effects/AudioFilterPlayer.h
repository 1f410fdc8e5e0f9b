#pragma once

// The source that plays a filter's unit as its own channel (a source without a clip); it is
// stopped when the unit is released.
class AudioFilterPlayer
{
public:
    virtual void StopPlayingFilter() = 0;

protected:
    ~AudioFilterPlayer() = default;
};
