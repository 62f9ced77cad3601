#pragma once

#include "native/downloader/cdown_codes.h"
#include "native/downloader/cdown_records.h"

// The bulk downloader: fetches many http and https targets as one task over a few connections, writing each body to a
// file or keeping it in memory.
//
// A task's batch runs inside cdown_task_update, on whichever thread calls it; the header and message callbacks come on
// that thread. Every other call may come from another thread meanwhile: the library keeps its own lock. A text is
// passed as its bytes with a size that counts its final zero byte. A call that fails answers with a negative code, or
// with null, and keeps the code for cdown_error.
extern "C" {

/// `command` and `sharedBackendModule` are unused and may be null.
int32_t cdown_open(int32_t taskCapacity, const void* command, const void* sharedBackendModule);
/// Stops every task, waits for the updates that run on other threads to return, and closes them.
void cdown_close();
int32_t cdown_error();
int32_t cdown_error_internal();
void cdown_error_clear();
int64_t cdown_stati(int32_t command);

int32_t cdown_task_open(int32_t targetCapacity);
/// Stops the task first.
void cdown_task_close(int32_t taskId);
void cdown_task_close_all();
int64_t cdown_task_stati(int32_t taskId, int32_t command);
int32_t cdown_task_set_opti(int32_t taskId, int32_t command, int64_t value);
int64_t cdown_task_get_opti(int32_t taskId, int32_t command);
int32_t cdown_task_set_opts(int32_t taskId, int32_t command, const void* value, int32_t valueSize);
/// The text, ending in a zero byte, or null when none is set. Valid until the option changes.
const char* cdown_task_get_opts(int32_t taskId, int32_t command);
/// Options take effect for the next batch once applied.
int32_t cdown_task_apply_opt(int32_t taskId);

int32_t cdown_task_setcb_head(int32_t taskId, CDOWNHeaderCallback callback, void* callbackExtra);
int32_t cdown_task_setcb_msg(int32_t taskId, CDOWNMsgCallback callback, void* callbackExtra);
int32_t cdown_task_setcb_native_msg(int32_t taskId, CDOWNNativeMsgCallback callback, void* callbackExtra);
int32_t cdown_task_setcb_retry(int32_t taskId, CDOWNRetryCallback callback, void* callbackExtra);
CDOWNHeaderCallback cdown_task_getcb_head(int32_t taskId);
CDOWNMsgCallback cdown_task_getcb_msg(int32_t taskId);
CDOWNNativeMsgCallback cdown_task_getcb_native_msg(int32_t taskId);
CDOWNRetryCallback cdown_task_getcb_retry(int32_t taskId);
void* cdown_task_getcbx_head(int32_t taskId);
void* cdown_task_getcbx_msg(int32_t taskId);
void* cdown_task_getcbx_native_msg(int32_t taskId);
void* cdown_task_getcbx_retry(int32_t taskId);

/// Starts the batch of the targets added since the task was opened or reset.
int32_t cdown_task_exec(int32_t taskId);
/// Moves the batch on: CDOWN_UPDATE_BLOCK until it is done or stopped, CDOWN_UPDATE_ONCE_BLOCK until something
/// happened, CDOWN_UPDATE_NO_BLOCK without waiting.
int32_t cdown_task_update(int32_t taskId, int32_t command);
/// Ends the batch: the targets that have not ended are cancelled, and a blocked update returns.
int32_t cdown_task_stop(int32_t taskId);
/// With `removeAll`, a stopped or done task gives up its targets and is ready for a new batch.
int32_t cdown_task_reset(int32_t taskId, int32_t removeAll);
/// Whether a running batch is paused.
int32_t cdown_task_block(int32_t taskId);
int32_t cdown_task_pause(int32_t taskId);
int32_t cdown_task_resume(int32_t taskId);

/// The target's index: 0, 1, 2... in the order of adding. Only before cdown_task_exec.
int32_t cdown_target_add(int32_t taskId, const void* uri, int32_t uriSize);
int32_t cdown_target_remove(int32_t taskId, int32_t targetIndex);
int64_t cdown_target_stati(int32_t taskId, int32_t targetIndex, int32_t command);
const char* cdown_target_stats(int32_t taskId, int32_t targetIndex, int32_t command);
int32_t cdown_target_set_uri(int32_t taskId, int32_t targetIndex, const void* uri, int32_t uriSize);
const char* cdown_target_get_uri(int32_t taskId, int32_t targetIndex);
/// The body goes to a temporary beside the file, which replaces the file only once the whole body has arrived.
int32_t cdown_target_set_file(int32_t taskId, int32_t targetIndex, const void* filename, int32_t filenameSize);
const char* cdown_target_get_file(int32_t taskId, int32_t targetIndex);
/// The most bytes that the target's body may bring (0, the default, for no bound). A larger body, announced or as it
/// arrives, ends the target as failed with CDOWN_ERROR_TARGET_TOO_LARGE, and it is not tried again.
int32_t cdown_target_set_max_size(int32_t taskId, int32_t targetIndex, int64_t maxSize);
/// With a null `external` the library keeps a stream of its own, which lives as long as the target.
int32_t cdown_target_set_inmemory(int32_t taskId, int32_t targetIndex, int32_t use, CDOWNMemStream* external);
CDOWNMemStream* cdown_target_get_inmemory(int32_t taskId, int32_t targetIndex);
/// The target's request record.
const CDOWNReq* cdown_target_raw_data(int32_t taskId, int32_t targetIndex);

void* cdown_mem_alloc(uint64_t size);
void* cdown_mem_realloc(void* block, uint64_t size);
void cdown_mem_free(void* block);
CDOWNMemStream* cdown_mems_open(uint64_t size);
int32_t cdown_mems_resize(CDOWNMemStream* stream, uint64_t size);
void cdown_mems_close(CDOWNMemStream* stream);
/// Writes at the position and moves it on, growing the stream as needed.
int32_t cdown_mems_fill(CDOWNMemStream* stream, const void* data, uint64_t size);
/// `origin` 0 from the start, 1 from the position, 2 from the end.
int32_t cdown_mems_seek(CDOWNMemStream* stream, int64_t position, int32_t origin);
uint64_t cdown_mems_get_position(const CDOWNMemStream* stream);
uint64_t cdown_mems_get_size(const CDOWNMemStream* stream);
uint64_t cdown_mems_get_capacity(const CDOWNMemStream* stream);
const void* cdown_mems_get_contents(const CDOWNMemStream* stream);

uint64_t cdown_time_ms();
void cdown_log(int32_t level, uint32_t option, const char* contents);
int32_t cdown_log_set_file(const char* filename);
const char* cdown_log_get_file();
}
