/*
 * Gives the game and the kit one shared vocabulary: result codes, mode bits, unit parameters,
 * callback signatures and the records passed between them. A caller fills a record such as
 * FMOD_CREATESOUNDEXINFO or FMOD_DSP_DESCRIPTION and passes its address, and the kit reaches back
 * through the callback pointers inside it. The number types are plain typedefs, so the compiler
 * does not object when one kind is passed in place of another.
 */
#pragma once

// Numbers, bits and records of the sound kit as the engine calls it. The layouts are ours;
// offsets and lengths are 64-bit so that a resource past 4 GiB keeps its own bytes.

#include <cstdint>

// An alias of int, like several types below, so overloads cannot tell them apart: KitArgument logs
// FMOD_ERR_FORMAT simply as 25.
typedef int FMOD_RESULT;
constexpr FMOD_RESULT FMOD_OK = 0;
constexpr FMOD_RESULT FMOD_ERR_CHANNEL_ALLOC = 10;
constexpr FMOD_RESULT FMOD_ERR_FILE_BAD = 19;
constexpr FMOD_RESULT FMOD_ERR_FILE_COULDNOTSEEK = 20;
constexpr FMOD_RESULT FMOD_ERR_FILE_EOF = 22;
constexpr FMOD_RESULT FMOD_ERR_FILE_NOTFOUND = 23;
constexpr FMOD_RESULT FMOD_ERR_FORMAT = 25;
constexpr FMOD_RESULT FMOD_ERR_INITIALIZATION = 31;
constexpr FMOD_RESULT FMOD_ERR_INITIALIZED = 32;
constexpr FMOD_RESULT FMOD_ERR_INTERNAL = 33;
constexpr FMOD_RESULT FMOD_ERR_INVALID_HANDLE = 36;
constexpr FMOD_RESULT FMOD_ERR_INVALID_PARAM = 37;
constexpr FMOD_RESULT FMOD_ERR_INVALID_POSITION = 38;
constexpr FMOD_RESULT FMOD_ERR_MEMORY = 43;
constexpr FMOD_RESULT FMOD_ERR_NOTREADY = 54;
constexpr FMOD_RESULT FMOD_ERR_OUTPUT_INIT = 60;
constexpr FMOD_RESULT FMOD_ERR_UNINITIALIZED = 77;
constexpr FMOD_RESULT FMOD_ERR_UNSUPPORTED = 80;
// Not the number of codes named above: those have gaps and stop at 80.
constexpr int FMOD_RESULT_COUNT = 96;

// Modes are bits joined with | and tested with &. FMOD_LOOP_NORMAL | FMOD_3D is 0x2 | 0x10 = 0x12.
// FMOD_DEFAULT has no bits, so testing for it with & is never true.
typedef uint32_t FMOD_MODE;
constexpr FMOD_MODE FMOD_DEFAULT = 0x0;
// Each loop choice has its own bit, so a mode can carry two at once, such as 0x3 for off and
// normal. Clear the old loop bits before setting a new one.
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x1;
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x2;
constexpr FMOD_MODE FMOD_LOOP_BIDI = 0x4;
constexpr FMOD_MODE FMOD_2D = 0x8;
constexpr FMOD_MODE FMOD_3D = 0x10;
constexpr FMOD_MODE FMOD_HARDWARE = 0x20;
constexpr FMOD_MODE FMOD_SOFTWARE = 0x40;
constexpr FMOD_MODE FMOD_CREATESTREAM = 0x80;
constexpr FMOD_MODE FMOD_CREATESAMPLE = 0x100;
constexpr FMOD_MODE FMOD_CREATECOMPRESSEDSAMPLE = 0x200;
constexpr FMOD_MODE FMOD_OPENUSER = 0x400;
constexpr FMOD_MODE FMOD_OPENMEMORY = 0x800;
constexpr FMOD_MODE FMOD_OPENRAW = 0x1000;
constexpr FMOD_MODE FMOD_OPENONLY = 0x2000;
constexpr FMOD_MODE FMOD_ACCURATETIME = 0x4000;
constexpr FMOD_MODE FMOD_MPEGSEARCH = 0x8000;
constexpr FMOD_MODE FMOD_NONBLOCKING = 0x10000;
// Bits 17 to 24, between this and FMOD_NONBLOCKING, have no name here.
constexpr FMOD_MODE FMOD_IGNORETAGS = 0x2000000;

typedef int FMOD_SOUND_TYPE;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_UNKNOWN = 0;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_FSB = 8;       // our sample bank
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_IT = 10;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_MOD = 12;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_MPEG = 13;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_OGGVORBIS = 14;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_RAW = 16;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_S3M = 17;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_WAV = 20;
constexpr FMOD_SOUND_TYPE FMOD_SOUND_TYPE_XM = 21;

// These are labels, not sizes. PCM8 and PCM16 happen to equal their bytes per sample, but
// FMOD_SOUND_FORMAT_PCMFLOAT is 5 while a float sample takes 4 bytes.
typedef int FMOD_SOUND_FORMAT;
constexpr FMOD_SOUND_FORMAT FMOD_SOUND_FORMAT_NONE = 0;
constexpr FMOD_SOUND_FORMAT FMOD_SOUND_FORMAT_PCM8 = 1;
constexpr FMOD_SOUND_FORMAT FMOD_SOUND_FORMAT_PCM16 = 2;
constexpr FMOD_SOUND_FORMAT FMOD_SOUND_FORMAT_PCMFLOAT = 5;

// The unit a position or length is counted in. One second of 44100 Hz stereo PCM16 is 1000 in MS,
// 44100 in PCM and 44100 x 2 x 2 = 176400 in PCMBYTES.
typedef uint32_t FMOD_TIMEUNIT;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_MS = 1;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_PCM = 2;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_PCMBYTES = 4;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_RAWBYTES = 8;

typedef int FMOD_OPENSTATE;
// Ready is zero, so a zero-filled state reads as ready, not as loading.
constexpr FMOD_OPENSTATE FMOD_OPENSTATE_READY = 0;
constexpr FMOD_OPENSTATE FMOD_OPENSTATE_LOADING = 1;
constexpr FMOD_OPENSTATE FMOD_OPENSTATE_ERROR = 2;

typedef int FMOD_OUTPUTTYPE;
constexpr FMOD_OUTPUTTYPE FMOD_OUTPUTTYPE_AUTODETECT = 0;
constexpr FMOD_OUTPUTTYPE FMOD_OUTPUTTYPE_NOSOUND = 2;

typedef int FMOD_SPEAKERMODE;
constexpr FMOD_SPEAKERMODE FMOD_SPEAKERMODE_MONO = 1;
constexpr FMOD_SPEAKERMODE FMOD_SPEAKERMODE_STEREO = 2;
constexpr FMOD_SPEAKERMODE FMOD_SPEAKERMODE_MAX_REQUESTABLE = 7;

typedef int FMOD_DELAYTYPE;
constexpr FMOD_DELAYTYPE FMOD_DELAYTYPE_END_MS = 0;
constexpr FMOD_DELAYTYPE FMOD_DELAYTYPE_DSPCLOCK_START = 1;
constexpr FMOD_DELAYTYPE FMOD_DELAYTYPE_DSPCLOCK_END = 2;
constexpr FMOD_DELAYTYPE FMOD_DELAYTYPE_DSPCLOCK_PAUSE = 3;
// The delay types run from 0 to 3 without a gap, so an array of this length can be indexed by
// type. A new type must raise it.
constexpr int FMOD_DELAYTYPE_COUNT = 4;

typedef int FMOD_CHANNELINDEX;
// Negative, so it cannot collide with a channel index counted from 0.
constexpr FMOD_CHANNELINDEX FMOD_CHANNEL_FREE = -1;

typedef int FMOD_CHANNEL_CALLBACKTYPE;
constexpr FMOD_CHANNEL_CALLBACKTYPE FMOD_CHANNEL_CALLBACKTYPE_END = 0;

typedef int FMOD_SYSTEM_CALLBACKTYPE;
constexpr FMOD_SYSTEM_CALLBACKTYPE FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0;

typedef uint32_t FMOD_MEMORY_TYPE;
// Has no bit of its own, so `flags & type` gives 0 for normal memory even when flags is
// FMOD_MEMORY_ALL; compare it with == instead.
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_NORMAL = 0x0;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_STREAM_FILE = 0x1;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_STREAM_DECODE = 0x2;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_SAMPLEDATA = 0x4;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_DSP_BUFFER = 0x8;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_PERSISTENT = 0x200000;
constexpr FMOD_MEMORY_TYPE FMOD_MEMORY_ALL = 0xFFFFFFFF;

typedef uint32_t FMOD_CAPS;
typedef uint32_t FMOD_INITFLAGS;
typedef int FMOD_DSP_RESAMPLER;
constexpr FMOD_DSP_RESAMPLER FMOD_DSP_RESAMPLER_LINEAR = 2;
typedef int FMOD_DSP_TYPE;
// The unit types the kit builds itself (System::createDSPByType); any other is refused.
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_UNKNOWN = 0;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_MIXER = 1;  // passes its input through
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_LOWPASS = 2;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_HIGHPASS = 3;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_ECHO = 4;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_CHORUS = 5;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_DISTORTION = 6;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_PARAMEQ = 7;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_COMPRESSOR = 8;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_REVERB = 9;
constexpr FMOD_DSP_TYPE FMOD_DSP_TYPE_PITCHSHIFT = 10;
// Their parameter indices (DSP::setParameter).
enum FMOD_DSP_LOWPASS : int
{
    // The notes give the range and then the default. The enumerators index the parameter list in
    // the unit's constructor, so both must keep the same order: with the two swapped, the filter
    // would get 0.7071 as its cutoff.
    FMOD_DSP_LOWPASS_CUTOFF,     // Hz, 10 to 22000, 5000
    // 0.7071 is 1 / sqrt(2), the quality at which a second-order section has no peak at its
    // cutoff.
    FMOD_DSP_LOWPASS_RESONANCE,  // quality, 0.1 to 10, 0.7071
};
enum FMOD_DSP_HIGHPASS : int
{
    FMOD_DSP_HIGHPASS_CUTOFF,     // Hz, 10 to 22000, 5000
    FMOD_DSP_HIGHPASS_RESONANCE,  // quality, 0.1 to 10, 0.7071
};
enum FMOD_DSP_ECHO : int
{
    // The delay sets how much past signal is needed: 500 ms at 44100 Hz is 22050 frames, and the
    // longest, 5000 ms, is 220500.
    FMOD_DSP_ECHO_DELAY,       // ms, 10 to 5000, 500
    // At 0.5 the repeats fall as 0.5, 0.25, 0.125; at 1 they would not fade.
    FMOD_DSP_ECHO_DECAYRATIO,  // feedback, 0 to 1, 0.5
    FMOD_DSP_ECHO_DRYMIX,      // 0 to 1, 1
    // With dry and wet both at 1, a full-scale input meeting a full-scale echo adds up to 2,
    // beyond full scale.
    FMOD_DSP_ECHO_WETMIX,      // 0 to 1, 1
};
enum FMOD_DSP_CHORUS : int
{
    FMOD_DSP_CHORUS_DRYMIX,  // 0 to 1, 0.5
    FMOD_DSP_CHORUS_WETMIX,  // 0 to 1, 0.5
    FMOD_DSP_CHORUS_DELAY,   // ms, 0.1 to 100, 40
    // At 0.8 Hz one sweep takes 1.25 s; at 0 the delay stands still.
    FMOD_DSP_CHORUS_RATE,    // Hz, 0 to 20, 0.8
    // At the defaults this is 0.03 x 40 ms = 1.2 ms, so changing the delay changes the sweep as
    // well.
    FMOD_DSP_CHORUS_DEPTH,   // fraction of the delay, 0 to 1, 0.03
};
enum FMOD_DSP_DISTORTION : int
{
    FMOD_DSP_DISTORTION_LEVEL,  // 0 to 0.95, 0.5
};
enum FMOD_DSP_PARAMEQ : int
{
    FMOD_DSP_PARAMEQ_CENTER,     // Hz, 20 to 22000, 8000
    // One octave is a frequency ratio of 2: around 8000 Hz it reaches from about 5657 to 11314 Hz.
    FMOD_DSP_PARAMEQ_BANDWIDTH,  // octaves, 0.2 to 5, 1
    // 0 dB leaves the signal as it is, 6 dB about doubles the amplitude, and 30 dB multiplies it
    // by about 31.6.
    FMOD_DSP_PARAMEQ_GAIN,       // dB, -30 to 30, 0
};
enum FMOD_DSP_COMPRESSOR : int
{
    FMOD_DSP_COMPRESSOR_THRESHOLD,   // dB, -60 to 0, 0
    // Input dB per output dB above the threshold: at 2.5, a signal 10 dB over comes out 4 dB over.
    // At 1 nothing is compressed.
    FMOD_DSP_COMPRESSOR_RATIO,       // 1 to 50, 2.5
    FMOD_DSP_COMPRESSOR_ATTACK,      // ms, 0.1 to 500, 50
    FMOD_DSP_COMPRESSOR_RELEASE,     // ms, 10 to 5000, 50
    FMOD_DSP_COMPRESSOR_GAINMAKEUP,  // dB, 0 to 30, 0
};
enum FMOD_DSP_REVERB : int
{
    // -60 dB is a thousandth of the amplitude; at the default that is reached after 1.5 s, or
    // 66150 frames at 44100 Hz.
    FMOD_DSP_REVERB_DECAYTIME,  // s to -60 dB, 0.1 to 20, 1.5
    FMOD_DSP_REVERB_DRYMIX,     // 0 to 1, 1
    FMOD_DSP_REVERB_WETMIX,     // 0 to 1, 0.3
};
enum FMOD_DSP_PITCHSHIFT : int
{
    // 2 is an octave up and 0.5 an octave down; one semitone up is about 1.0595.
    FMOD_DSP_PITCHSHIFT_PITCH,       // ratio, 0.5 to 2, 1
    // 50 ms is 2205 frames at 44100 Hz.
    FMOD_DSP_PITCHSHIFT_WINDOWSIZE,  // ms, 10 to 100, 50
};
typedef uint32_t FMOD_DEBUGLEVEL;

struct FMOD_VECTOR
{
    float x;
    float y;
    float z;
};

// The fields add up to 4 + 2 + 2 + 8 = 16 bytes with no padding between them.
struct FMOD_GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

// Opaque C handles the callbacks receive; each is the matching FMOD:: object.
struct FMOD_SYSTEM;
// Only declared, never given a body here, so a callback has to cast the pointer to the matching
// class before it can call anything on it.
struct FMOD_SOUND;
struct FMOD_CHANNEL;
struct FMOD_DSP;

typedef void* (*FMOD_MEMORY_ALLOCCALLBACK)(unsigned int size, FMOD_MEMORY_TYPE type, const char* sourcestr);
typedef void* (*FMOD_MEMORY_REALLOCCALLBACK)(void* ptr, unsigned int size, FMOD_MEMORY_TYPE type, const char* sourcestr);
typedef void (*FMOD_MEMORY_FREECALLBACK)(void* ptr, FMOD_MEMORY_TYPE type, const char* sourcestr);

// The open callback gives back a handle and a userdata pointer through its last two parameters;
// the read, seek and close signatures take both again, so a file's state can live there instead of
// in globals.
typedef FMOD_RESULT (*FMOD_FILE_OPENCALLBACK)(const char* name, int unicode, unsigned long long* filesize, void** handle,
                                              void** userdata);
typedef FMOD_RESULT (*FMOD_FILE_CLOSECALLBACK)(void* handle, void* userdata);
// The count read is separate from the count asked for, since a read near the end of a file may
// yield less, such as 1000 bytes of 4096.
typedef FMOD_RESULT (*FMOD_FILE_READCALLBACK)(void* handle, void* buffer, unsigned int sizebytes, unsigned int* bytesread,
                                              void* userdata);
typedef FMOD_RESULT (*FMOD_FILE_SEEKCALLBACK)(void* handle, unsigned long long pos, void* userdata);
typedef FMOD_RESULT (*FMOD_FILE_ASYNCREADCALLBACK)(void* info, void* userdata);
typedef FMOD_RESULT (*FMOD_FILE_ASYNCCANCELCALLBACK)(void* handle, void* userdata);

typedef FMOD_RESULT (*FMOD_SYSTEM_CALLBACK)(FMOD_SYSTEM* system, FMOD_SYSTEM_CALLBACKTYPE type, void* commanddata1,
                                            void* commanddata2);
typedef FMOD_RESULT (*FMOD_CHANNEL_CALLBACK)(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* commanddata1,
                                             void* commanddata2);
// Returns the value itself rather than a result code, so it has no way to report a failure.
typedef float (*FMOD_3D_ROLLOFFCALLBACK)(FMOD_CHANNEL* channel, float distance);
// The length is in bytes, not frames: 1024 frames of stereo PCM16 are 4096 bytes.
typedef FMOD_RESULT (*FMOD_SOUND_PCMREADCALLBACK)(FMOD_SOUND* sound, void* data, unsigned int datalen);
typedef FMOD_RESULT (*FMOD_SOUND_PCMSETPOSCALLBACK)(FMOD_SOUND* sound, int subsound, unsigned int position,
                                                    FMOD_TIMEUNIT postype);
typedef FMOD_RESULT (*FMOD_SOUND_NONBLOCKCALLBACK)(FMOD_SOUND* sound, FMOD_RESULT result);

struct FMOD_CREATESOUNDEXINFO
{
    // The caller stores sizeof(FMOD_CREATESOUNDEXINFO) here. Zero the whole record first, so that
    // the callbacks and pointers left unset are null rather than garbage.
    int cbsize;
    unsigned long long length;      // bytes of the file to read from fileoffset, 0 = to its end
    // Keep this 64-bit through every step: an offset of 5 GiB, 5368709120, would turn into
    // 1073741824 in 32 bits and point at other data.
    unsigned long long fileoffset;
    int numchannels;
    int defaultfrequency;
    FMOD_SOUND_FORMAT format;
    unsigned int decodebuffersize;
    int initialsubsound;
    int numsubsounds;
    FMOD_SOUND_PCMREADCALLBACK pcmreadcallback;
    FMOD_SOUND_PCMSETPOSCALLBACK pcmsetposcallback;
    FMOD_SOUND_NONBLOCKCALLBACK nonblockcallback;
    void* userdata;
    FMOD_SOUND_TYPE suggestedsoundtype;
    FMOD_FILE_OPENCALLBACK useropen;
    FMOD_FILE_CLOSECALLBACK userclose;
    FMOD_FILE_READCALLBACK userread;
    FMOD_FILE_SEEKCALLBACK userseek;
    FMOD_SPEAKERMODE speakermap;
    void* initialsoundgroup;
    unsigned int initialseekposition;
    FMOD_TIMEUNIT initialseekpostype;
    int ignoresetfilesystem;
    int cddaforceaspi;
    unsigned int audioqueuepolicy;
    unsigned int minmidigranularity;
    int nonblockthreadid;
    // The subsounds of a bank to open, by index (the list is read at creation); the others are
    // neither decoded nor kept. Null opens them all.
    int* inclusionlist;
    // The entries in inclusionlist, which as a bare pointer carries no length: to open subsounds 2
    // and 5, pass {2, 5} and 2.
    int inclusionlistnum;
};

struct FMOD_REVERB_CHANNELPROPERTIES
{
    int Direct;
    int Room;
    unsigned int Flags;
    void* ConnectionPoint;
};

// Declared ahead of its body because the callback types below take a pointer to it.
struct FMOD_DSP_STATE;
typedef FMOD_RESULT (*FMOD_DSP_CREATECALLBACK)(FMOD_DSP_STATE* dsp_state);
typedef FMOD_RESULT (*FMOD_DSP_RELEASECALLBACK)(FMOD_DSP_STATE* dsp_state);
typedef FMOD_RESULT (*FMOD_DSP_RESETCALLBACK)(FMOD_DSP_STATE* dsp_state);
// Buffers are interleaved and length counts frames: 1024 frames with 2 input channels make 2048
// floats in inbuffer. The output size follows outchannels, which may differ.
typedef FMOD_RESULT (*FMOD_DSP_READCALLBACK)(FMOD_DSP_STATE* dsp_state, float* inbuffer, float* outbuffer,
                                             unsigned int length, int inchannels, int outchannels);
typedef FMOD_RESULT (*FMOD_DSP_SETPOSITIONCALLBACK)(FMOD_DSP_STATE* dsp_state, unsigned int pos);
typedef FMOD_RESULT (*FMOD_DSP_SETPARAMCALLBACK)(FMOD_DSP_STATE* dsp_state, int index, float value);
typedef FMOD_RESULT (*FMOD_DSP_GETPARAMCALLBACK)(FMOD_DSP_STATE* dsp_state, int index, float* value, char* valuestr);

struct FMOD_DSP_PARAMETERDESC
{
    float min;
    float max;
    float defaultval;
    // Room for 15 characters and the terminator.
    char name[16];
    char label[16];
    const char* description;
};

struct FMOD_DSP_DESCRIPTION
{
    char name[32];
    unsigned int version;
    int channels;           // 0: as many output channels as input channels
    FMOD_DSP_CREATECALLBACK create;
    FMOD_DSP_RELEASECALLBACK release;
    FMOD_DSP_RESETCALLBACK reset;
    FMOD_DSP_READCALLBACK read;
    FMOD_DSP_SETPOSITIONCALLBACK setposition;
    int numparameters;
    // Points to numparameters entries, so valid parameter indices run from 0 to numparameters - 1.
    FMOD_DSP_PARAMETERDESC* paramdesc;
    FMOD_DSP_SETPARAMCALLBACK setparameter;
    FMOD_DSP_GETPARAMCALLBACK getparameter;
    void* config;
    int configwidth;
    int configheight;
    void* userdata;
};

struct FMOD_DSP_STATE
{
    FMOD_DSP* instance;
    // The unit's own slot: create can store its state here, the other callbacks find it through
    // the same record, and release frees it.
    void* plugindata;
    unsigned short speakermask;
};
