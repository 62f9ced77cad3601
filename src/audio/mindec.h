/*
 * Gives the C decoder functions short names inside a namespace, with no wrapper code between
 * caller and library.
 */
#pragma once

#include "native/decoder/mindec.h"

/// The decoder's entries under the names that the game uses; native/decoder/mindec.h says what they do.
namespace MiniDecoder::mindec {

// Each name is a reference bound to the function itself, so its parameters and return type follow
// the native declaration without being repeated here. The namespace matters for names such as
// open, read and close, which would otherwise clash with the C library's own functions on many
// platforms.
inline constexpr auto& init = mindec_init;
inline constexpr auto& terminate = mindec_terminate;
inline constexpr auto& open = mindec_open;
inline constexpr auto& read = mindec_read;
inline constexpr auto& close = mindec_close;
inline constexpr auto& close_all = mindec_close_all;
inline constexpr auto& seek = mindec_seek;
inline constexpr auto& seek_time = mindec_seek_time;
inline constexpr auto& seek_sample = mindec_seek_sample;
inline constexpr auto& tell = mindec_tell;
inline constexpr auto& tell_time = mindec_tell_time;
inline constexpr auto& tell_sample = mindec_tell_sample;
inline constexpr auto& is_done = mindec_is_done;
inline constexpr auto& get_codec = mindec_get_codec;
inline constexpr auto& get_channel = mindec_get_channel;
inline constexpr auto& get_sample_rate = mindec_get_sample_rate;
inline constexpr auto& get_sample_length = mindec_get_sample_length;
inline constexpr auto& get_time_length = mindec_get_time_length;
inline constexpr auto& count_opened = mindec_count_opened;
inline constexpr auto& count_limit = mindec_count_limit;
inline constexpr auto& error_internal = mindec_error_internal;
inline constexpr auto& sizeof_format = mindec_sizeof_format;

}
