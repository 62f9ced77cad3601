#pragma once

#include <cstdint>

// The records of the downloader library, laid out as its callers expect on every platform. It owns them all.

struct CDOWNIntPtr64 {
    union {
        void* value;
        uint64_t padd;
    };
};

struct CDOWNStr {
    uint64_t capacity;
    uint64_t size;
    CDOWNIntPtr64 data;
};

struct CDOWNBytes {
    uint64_t capacity;
    uint64_t size;
    CDOWNIntPtr64 contents;
};

struct CDOWNMemStream {
    uint64_t position;
    CDOWNBytes bytes;
};

struct CDOWNReq {
    CDOWNStr uri;
    CDOWNStr filename;
    uint8_t memUse;
    uint8_t memUseIntl;
    uint8_t padd_1_3, padd_1_4, padd_1_5, padd_1_6, padd_1_7, padd_1_8;
};

static_assert(sizeof(CDOWNIntPtr64) == 8 && sizeof(CDOWNStr) == 24 && sizeof(CDOWNBytes) == 24 &&
              sizeof(CDOWNMemStream) == 32 && sizeof(CDOWNReq) == 56);

/// The header block is its lines as UTF-8, each ended by "\r\n". Non-zero accepts the response.
using CDOWNHeaderCallback = int32_t (*)(int32_t taskId, int32_t targetIndex, const void* content, int32_t length,
                                        void* extra);
using CDOWNMsgCallback = void (*)(int32_t taskId, int32_t targetIndex, int32_t msg, void* extra);
using CDOWNNativeMsgCallback = int32_t (*)(int32_t taskId, int32_t targetIndex, int32_t nativeMsg, void* extra);
using CDOWNRetryCallback = int32_t (*)(int32_t taskId, int32_t targetIndex, int32_t nativeMsg,
                                       int32_t timedoutOrFailure, void* extra);
