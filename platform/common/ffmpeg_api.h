// FFmpeg, opened the first time a movie or a compressed sound needs it
// rather than linked into the program: its libraries and the hundred-odd
// they bring cost more at start-up than everything else the game does before
// its first picture. Code that calls FFmpeg includes this header in place of
// FFmpeg's own and calls PlatFfmpegLoad() before its first FFmpeg call; the
// names then reach the opened libraries through one table.
#pragma once

#include "platform/common/ffmpeg_load.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// The libraries, in the order they are opened.
enum FFMPEGLIB { AVUTIL, SWRESAMPLE, SWSCALE, AVCODEC, AVFORMAT, FFMPEG_LIBS };

// Every FFmpeg function the platform layer calls, with its library. A call
// of one not listed here fails to link.
#define QO_FFMPEG_FUNCTIONS(X)                    \
    X(AVUTIL, av_channel_layout_compare)          \
    X(AVUTIL, av_channel_layout_copy)             \
    X(AVUTIL, av_channel_layout_default)          \
    X(AVUTIL, av_channel_layout_uninit)           \
    X(AVUTIL, av_dict_free)                       \
    X(AVUTIL, av_dict_set_int)                    \
    X(AVUTIL, av_div_q)                           \
    X(AVUTIL, av_frame_alloc)                     \
    X(AVUTIL, av_frame_free)                      \
    X(AVUTIL, av_frame_move_ref)                  \
    X(AVUTIL, av_frame_unref)                     \
    X(AVUTIL, av_free)                            \
    X(AVUTIL, av_freep)                           \
    X(AVUTIL, av_get_packed_sample_fmt)           \
    X(AVUTIL, av_log_set_level)                   \
    X(AVUTIL, av_malloc)                          \
    X(AVUTIL, av_mallocz)                         \
    X(AVUTIL, av_rescale)                         \
    X(AVUTIL, av_rescale_q)                       \
    X(AVUTIL, av_rescale_q_rnd)                   \
    X(AVUTIL, av_sample_fmt_is_planar)            \
    X(SWRESAMPLE, swr_alloc_set_opts2)            \
    X(SWRESAMPLE, swr_convert)                    \
    X(SWRESAMPLE, swr_free)                       \
    X(SWRESAMPLE, swr_get_out_samples)            \
    X(SWRESAMPLE, swr_init)                       \
    X(SWRESAMPLE, swr_set_matrix)                 \
    X(SWSCALE, sws_freeContext)                   \
    X(SWSCALE, sws_getCachedContext)              \
    X(SWSCALE, sws_isSupportedInput)              \
    X(SWSCALE, sws_scale)                         \
    X(AVCODEC, av_new_packet)                     \
    X(AVCODEC, av_packet_alloc)                   \
    X(AVCODEC, av_packet_free)                    \
    X(AVCODEC, av_packet_unref)                   \
    X(AVCODEC, av_parser_close)                   \
    X(AVCODEC, av_parser_init)                    \
    X(AVCODEC, av_parser_parse2)                  \
    X(AVCODEC, avcodec_alloc_context3)            \
    X(AVCODEC, avcodec_find_decoder)              \
    X(AVCODEC, avcodec_flush_buffers)             \
    X(AVCODEC, avcodec_free_context)              \
    X(AVCODEC, avcodec_open2)                     \
    X(AVCODEC, avcodec_parameters_to_context)     \
    X(AVCODEC, avcodec_receive_frame)             \
    X(AVCODEC, avcodec_send_packet)               \
    X(AVFORMAT, av_codec_get_id)                  \
    X(AVFORMAT, av_find_best_stream)              \
    X(AVFORMAT, av_find_input_format)             \
    X(AVFORMAT, av_read_frame)                    \
    X(AVFORMAT, av_seek_frame)                    \
    X(AVFORMAT, avformat_alloc_context)           \
    X(AVFORMAT, avformat_close_input)             \
    X(AVFORMAT, avformat_find_stream_info)        \
    X(AVFORMAT, avformat_get_riff_audio_tags)     \
    X(AVFORMAT, avformat_index_get_entries_count) \
    X(AVFORMAT, avformat_open_input)              \
    X(AVFORMAT, avio_alloc_context)               \
    X(AVFORMAT, avio_context_free)                \
    /* end */

struct FFMPEGAPI {
// The type comes from FFmpeg's own declaration, so a pointer cannot differ in signature from the
// header the code is compiled against. For av_free the line becomes "decltype(&::av_free)
// av_free;". decltype does not evaluate its operand, so naming the function here asks nothing of
// the linker. The "::" is needed because the member takes the same name as the function. The
// library argument is unused here; only the loader needs it.
#define QO_FFMPEG_POINTER(lib, name) decltype(&::name) name;
    // One pointer for each entry of the list. The loader walks the same list to fill them, so a
    // new entry gets its member and its lookup together, but its #define below has to be added by
    // hand.
    QO_FFMPEG_FUNCTIONS(QO_FFMPEG_POINTER)
#undef QO_FFMPEG_POINTER
};
// All pointers are null until Load() fills them, so a call made before PlatFfmpegLoad() goes
// through a null pointer. Go by its result and not by a single pointer: when one function is
// missing the others are still set, yet the load counts as failed. Once it has returned true the
// table is no longer written, and threads that called it can read it without a lock.
extern FFMPEGAPI g_ffmpeg;

// The loader itself names the real functions.
#ifndef QO_FFMPEG_LOADER
#define av_channel_layout_compare g_ffmpeg.av_channel_layout_compare
// A macro is not expanded again inside its own expansion, so the name after the dot stays the
// member's. These lines must follow both FFmpeg's headers and the struct, whose declarations they
// would otherwise rewrite. A listed function without its line here would still name the real one
// and fail to link.
#define av_channel_layout_copy g_ffmpeg.av_channel_layout_copy
#define av_channel_layout_default g_ffmpeg.av_channel_layout_default
#define av_channel_layout_uninit g_ffmpeg.av_channel_layout_uninit
#define av_dict_free g_ffmpeg.av_dict_free
#define av_dict_set_int g_ffmpeg.av_dict_set_int
// Only exported functions need an entry. Helpers that FFmpeg defines inline in its headers, such
// as av_q2d, are compiled into the caller.
#define av_div_q g_ffmpeg.av_div_q
#define av_frame_alloc g_ffmpeg.av_frame_alloc
#define av_frame_free g_ffmpeg.av_frame_free
#define av_frame_move_ref g_ffmpeg.av_frame_move_ref
#define av_frame_unref g_ffmpeg.av_frame_unref
#define av_free g_ffmpeg.av_free
// Takes the address of the pointer and sets it to null, where av_free takes the pointer itself and
// leaves it dangling.
#define av_freep g_ffmpeg.av_freep
#define av_get_packed_sample_fmt g_ffmpeg.av_get_packed_sample_fmt
#define av_log_set_level g_ffmpeg.av_log_set_level
#define av_malloc g_ffmpeg.av_malloc
#define av_mallocz g_ffmpeg.av_mallocz
#define av_rescale g_ffmpeg.av_rescale
#define av_rescale_q g_ffmpeg.av_rescale_q
#define av_rescale_q_rnd g_ffmpeg.av_rescale_q_rnd
#define av_sample_fmt_is_planar g_ffmpeg.av_sample_fmt_is_planar
#define swr_alloc_set_opts2 g_ffmpeg.swr_alloc_set_opts2
#define swr_convert g_ffmpeg.swr_convert
#define swr_free g_ffmpeg.swr_free
#define swr_get_out_samples g_ffmpeg.swr_get_out_samples
#define swr_init g_ffmpeg.swr_init
// Has to be called before swr_init, which comes ahead of it in this list; an initialised context
// refuses a new matrix.
#define swr_set_matrix g_ffmpeg.swr_set_matrix
#define sws_freeContext g_ffmpeg.sws_freeContext
// May free the context passed in and return another, so the caller has to replace its pointer with
// the result.
#define sws_getCachedContext g_ffmpeg.sws_getCachedContext
#define sws_isSupportedInput g_ffmpeg.sws_isSupportedInput
#define sws_scale g_ffmpeg.sws_scale
#define av_new_packet g_ffmpeg.av_new_packet
#define av_packet_alloc g_ffmpeg.av_packet_alloc
#define av_packet_free g_ffmpeg.av_packet_free
#define av_packet_unref g_ffmpeg.av_packet_unref
#define av_parser_close g_ffmpeg.av_parser_close
#define av_parser_init g_ffmpeg.av_parser_init
#define av_parser_parse2 g_ffmpeg.av_parser_parse2
#define avcodec_alloc_context3 g_ffmpeg.avcodec_alloc_context3
#define avcodec_find_decoder g_ffmpeg.avcodec_find_decoder
#define avcodec_flush_buffers g_ffmpeg.avcodec_flush_buffers
#define avcodec_free_context g_ffmpeg.avcodec_free_context
#define avcodec_open2 g_ffmpeg.avcodec_open2
#define avcodec_parameters_to_context g_ffmpeg.avcodec_parameters_to_context
#define avcodec_receive_frame g_ffmpeg.avcodec_receive_frame
#define avcodec_send_packet g_ffmpeg.avcodec_send_packet
// Despite its prefix this one is exported by libavformat. Listed under AVCODEC, its dlsym would
// find nothing and the whole load would fail.
#define av_codec_get_id g_ffmpeg.av_codec_get_id
#define av_find_best_stream g_ffmpeg.av_find_best_stream
#define av_find_input_format g_ffmpeg.av_find_input_format
#define av_read_frame g_ffmpeg.av_read_frame
#define av_seek_frame g_ffmpeg.av_seek_frame
#define avformat_alloc_context g_ffmpeg.avformat_alloc_context
#define avformat_close_input g_ffmpeg.avformat_close_input
#define avformat_find_stream_info g_ffmpeg.avformat_find_stream_info
#define avformat_get_riff_audio_tags g_ffmpeg.avformat_get_riff_audio_tags
#define avformat_index_get_entries_count g_ffmpeg.avformat_index_get_entries_count
#define avformat_open_input g_ffmpeg.avformat_open_input
// The buffer handed over must come from av_malloc, since libavformat may free it and put another
// in its place. avio_context_free leaves the buffer alone, so the context's current buffer is
// freed first, not the pointer first passed in.
#define avio_alloc_context g_ffmpeg.avio_alloc_context
#define avio_context_free g_ffmpeg.avio_context_free
#endif
