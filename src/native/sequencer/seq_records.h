#pragma once

#include <cstdint>

// The records of the sequencer library. It owns them all; they live as long as their context is open.

struct SEQData_Option {
    struct Value {
        int32_t type;
        int32_t value;
    };
    struct List {
        int32_t capacity;
        int32_t count;
        const Value* values;
    };

    /// One of SEQ_DATA_CATEGORY_*, and the owning record's id within it.
    int32_t category;
    int32_t id;
    List list;
};

using SEQOption = SEQData_Option::List;

struct SEQInfo {
    int32_t layout;
    int32_t tickLength;
    double secLength;
    int32_t tickPerBeat;
    alignas(8) double beatPerTick;
    int32_t tempoCount;
    int32_t objectCount;
    int32_t channelCount;
    int32_t eventCount;
    int32_t optionCount;
    int32_t type;
    int32_t pathLen;
    alignas(8) const char* path;
    const SEQOption* option;
};

/// One span of constant tempo.
struct SEQTempo {
    double beatPerMinute;
    double minutePerBeat;
    double beatPerSec;
    double secPerBeat;
    double tickPerSec;
    double secPerTick;
    int32_t tick;
    int32_t tickEnd;
    float sec;
    float secEnd;
    float beat;
    float beatEnd;
    int32_t tempoId;
    alignas(8) const SEQOption* option;
};

/// A payload that events refer to. `data` need not end in a zero byte.
struct SEQObject {
    int32_t property;
    int32_t dataLen;
    const char* data;
    int32_t objectId;
    int32_t padding;
    const SEQOption* option;
};

struct SEQEvent {
    int32_t tick;
    int32_t duration;
    int32_t channelId;
    int32_t objectId;
    int32_t property;
    alignas(8) int32_t eventId;
    int32_t tickEnd;
    float sec;
    float secEnd;
    int32_t indexInChannel;
    alignas(8) const SEQOption* option;
};

struct SEQChannel {
    int32_t eventCount;
    int32_t property;
    int32_t channelId;
    alignas(8) const SEQEvent* const* events;
    const SEQOption* option;
};

struct SEQStreamUriParse {
    int32_t pathStart;
    int32_t pathLen;
    void* extra;
};

struct SEQTimes {
    double tickReal;
    double normalizedTime;
    int32_t tick;
    int32_t ms;
    float sec;
};

struct SEQRhythms {
    float beat;
    float measure;
    float beat01;
    float tickInBeat;
    float measure01;
    float beatInMeasure;
    float tickInMeasure;
};

static_assert(sizeof(void*) != 8 || (sizeof(SEQInfo) == 80 && sizeof(SEQTempo) == 88 && sizeof(SEQObject) == 32 &&
                                     sizeof(SEQChannel) == 32 && sizeof(SEQEvent) == 56 && sizeof(SEQOption) == 16));
