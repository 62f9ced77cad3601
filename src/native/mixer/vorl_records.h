#pragma once

#include <cstdint>

struct MINIAUDIO_BUFFER_INFO {
    /// In bytes, as is pcmSizePerSec.
    int32_t pcmSize;
    int32_t frequency;
    int32_t channelCount;
    int32_t bitrate;
    float secTimeLength;
    int32_t pcmSizePerSec;
};

extern "C" {
using MINIAUDIO_STREAMING_LOADBUFFER = int32_t (*)(int32_t playId, void* tag, int32_t* outProgressPcmSize);
using MINIAUDIO_STREAMING_CLOSEBUFFER = void (*)(int32_t playId, void* tag);
using MINIAUDIO_STREAMING_SEEK_AND_FLUSH = bool (*)(int32_t playId, void* tag, float secTime, bool flush);
using MINIAUDIO_STREAMING_TELL = float (*)(int32_t playId, void* tag);
/// The library no longer needs the bytes that it was given.
using MINIAUDIO_OV_STREAMING_RELEASE_OVBUFFER_CALLBACK = void (*)(int32_t playId, void* tag);
}

#pragma pack(push, 1)

// Packed, this takes 68 bytes with 64-bit pointers: 40 for the five pointers, 24 for
// totalBufferInfo and 4 for secondsPerPage. Natural alignment would round it up to 72.
struct MINIAUDIO_STREAMING_DATAS {
    MINIAUDIO_STREAMING_LOADBUFFER onLoad;
    MINIAUDIO_STREAMING_CLOSEBUFFER onClose;
    MINIAUDIO_STREAMING_SEEK_AND_FLUSH onSeek;
    MINIAUDIO_STREAMING_TELL onTell;
    void* tag;
    MINIAUDIO_BUFFER_INFO totalBufferInfo;
    float secondsPerPage;
};

struct MINIAUDIO_STREAMING_ADVANCED_INFO {
    int32_t* buferIds;
    uint8_t fixedCount;
    uint8_t bufferCount;
    uint8_t preloadCount;
    uint8_t requireCount;
    uint8_t bufferLimit;
    uint8_t padding[3];
};

struct MINOV_PCMINFO {
    uint32_t handleId;
    uint32_t channels;
    uint32_t sampleRate;
    uint32_t sampleLength;
    uint32_t pcmLength;
    // Follows 20 bytes of 32-bit fields, so that timeLength starts at offset 24, a multiple of 8.
    uint8_t padding[4];
    double timeLength;
};

struct MINOV_PCMOUT {
    void* pcm;
    uint32_t bufferSize;
    uint32_t readByteSize;
    int32_t isDone;
    uint8_t padding[7];
};

struct MINIAUDIO_OV_DATA {
    MINOV_PCMINFO* pcminfo;
    MINOV_PCMOUT pcmout;
    int32_t format;
    uint8_t padding[4];
    void* decodeBuffer;
    int32_t decodeBufferSize;
    int32_t decodeBufferReadBytesAll;
    MINIAUDIO_OV_STREAMING_RELEASE_OVBUFFER_CALLBACK streamingReleaseOvBufferCallback;
    void* streamingReleaseOvBufferTag;
};

#pragma pack(pop)
