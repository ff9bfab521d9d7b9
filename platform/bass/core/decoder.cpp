#include "platform/bass/core/decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/intreadwrite.h>
}

#include <string.h>

#include <algorithm>
#include <chrono>

namespace quavio::bass {

namespace {

constexpr int kIoBuffer = 32 * 1024;
// How long one read may wait for a download before it gives up.
constexpr int kReadWaitMs = 15000;
// Samples decoded and dropped before a seek target, so that a lossy
// decoder's overlap and bit reservoir are filled as in a full decode.
constexpr int64_t kPreroll = 12000;
// Packets that fail one after another before the stream counts as ended.
constexpr int kMaxErrors = 200;
// Largest stream the decoder accepts: what swresample and the output can mix.
constexpr int kMaxChannels = 8;
// A download decodes on only while this many bytes lie ready ahead.
constexpr int64_t kMinMargin = 64 * 1024;

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The AVIO view of a source: a cursor and the waits of a download.
struct Io {
    std::shared_ptr<ByteSource> src;
    uint64_t pos = 0;
};

int ReadPacket(void* opaque, uint8_t* buf, int size) {
    Io& io = *static_cast<Io*>(opaque);
    size_t n = io.src->ReadAt(io.pos, buf, static_cast<size_t>(size));
    if (n == 0) {
        double start = NowMs();
        while (true) {
            int64_t total = io.src->TotalSize();
            if (total >= 0 && io.pos >= static_cast<uint64_t>(total)) return AVERROR_EOF;
            if (io.src->Complete()) return AVERROR_EOF;
            io.src->Want(io.pos);
            io.src->WaitAt(io.pos, 100);
            n = io.src->ReadAt(io.pos, buf, static_cast<size_t>(size));
            if (n > 0) break;
            if (NowMs() - start > kReadWaitMs) return AVERROR(EIO);
        }
    }
    io.pos += n;
    return static_cast<int>(n);
}

int64_t SeekPacket(void* opaque, int64_t offset, int whence) {
    Io& io = *static_cast<Io*>(opaque);
    int64_t total = io.src->TotalSize();
    if (total < 0 && io.src->Complete()) total = static_cast<int64_t>(io.src->Available());
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return total >= 0 ? total : AVERROR(ENOSYS);
        case SEEK_SET: break;
        case SEEK_CUR: offset += static_cast<int64_t>(io.pos); break;
        case SEEK_END:
            if (total < 0) return AVERROR(ENOSYS);
            offset += total;
            break;
        default: return AVERROR(EINVAL);
    }
    if (offset < 0) return AVERROR(EINVAL);
    io.pos = static_cast<uint64_t>(offset);
    return offset;
}

// One opened container: its I/O, demuxer and the audio stream's decoder.
struct Context {
    Io io;
    AVIOContext* pb = nullptr;
    AVFormatContext* fmt = nullptr;
    AVCodecContext* dec = nullptr;
    int stream = -1;

    ~Context() {
        avcodec_free_context(&dec);
        avformat_close_input(&fmt);
        if (pb) av_freep(&pb->buffer);
        avio_context_free(&pb);
    }

    bool Open(std::shared_ptr<ByteSource> src) {
        io.src = std::move(src);
        auto* buf = static_cast<uint8_t*>(av_malloc(kIoBuffer));
        if (!buf) return false;
        pb = avio_alloc_context(buf, kIoBuffer, 0, &io, ReadPacket, nullptr, SeekPacket);
        if (!pb) {
            av_free(buf);
            return false;
        }
        fmt = avformat_alloc_context();
        if (!fmt) return false;
        fmt->pb = pb;
        fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
        // A download starts playing from its first second, not after five.
        if (!io.src->Complete()) fmt->max_analyze_duration = AV_TIME_BASE;
        if (avformat_open_input(&fmt, nullptr, nullptr, nullptr) < 0) return false;  // frees fmt on failure
        if (avformat_find_stream_info(fmt, nullptr) < 0) return false;
        const AVCodec* codec = nullptr;
        stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream < 0 || !codec) return false;
        for (unsigned i = 0; i < fmt->nb_streams; ++i)
            fmt->streams[i]->discard = static_cast<int>(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
        AVCodecParameters* par = fmt->streams[stream]->codecpar;
        if (par->sample_rate < 1000 || par->sample_rate > 768000 || par->ch_layout.nb_channels < 1 ||
            par->ch_layout.nb_channels > kMaxChannels)
            return false;
        dec = avcodec_alloc_context3(codec);
        if (!dec || avcodec_parameters_to_context(dec, par) < 0) return false;
        dec->pkt_timebase = fmt->streams[stream]->time_base;
        dec->thread_count = 1;
        return avcodec_open2(dec, codec, nullptr) >= 0;
    }

    AVStream* st() const { return fmt->streams[stream]; }
};

std::unique_ptr<Context> OpenContext(const std::shared_ptr<ByteSource>& src) {
    auto c = std::make_unique<Context>();
    if (!c->Open(src)) return nullptr;
    return c;
}

int64_t ToSamples(int64_t ts, AVRational tb, int rate) {
    return av_rescale_q_rnd(ts, tb, AVRational{1, rate},
                            static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

}  // namespace

struct Decoder::Impl {
    std::shared_ptr<ByteSource> src;
    std::unique_ptr<Context> ctx;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int rate = 0;
    int channels = 0;
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    AVChannelLayout layout{};

    int64_t frames = -1;  // gapless samples of the whole stream
    bool exact = false;
    bool coarse = false;  // time stamps are coarser than one sample
    bool pts_ok = true;   // frames carry time stamps that place them
    int64_t origin = 0;   // time stamp, in samples, of the stream's first sample
    uint64_t audio_start = 0;
    int64_t margin = kMinMargin;

    // Decoding state.
    int64_t next = 0;         // stream sample of the frame's first sample
    bool positioned = true;   // next is known (else the next frame's time stamp sets it)
    int64_t want = 0;         // first sample to hand out
    int frame_used = -1;      // samples of the current frame handed out; -1 no frame
    bool draining = false;
    int errors = 0;
    // A seek waiting to be done by Read, and how far before its target it lands.
    bool seek_pending = false;
    int64_t seek_back = kPreroll;

    ~Impl() {
        av_packet_free(&pkt);
        av_frame_free(&frame);
        av_channel_layout_uninit(&layout);
    }

    bool Restart() {
        auto c = OpenContext(src);
        if (!c) return false;
        ctx = std::move(c);
        next = 0;
        positioned = true;
        frame_used = -1;
        draining = false;
        errors = 0;
        return true;
    }

    bool FrameFits() const {
        return frame->format == format && frame->sample_rate == rate && frame->ch_layout.nb_channels == channels &&
               frame->nb_samples > 0;
    }

    // Source bytes that must lie ready before a download decodes on.
    bool MustWait() {
        if (opening || src->Complete()) return false;
        uint64_t at = ctx->io.pos;
        int64_t total = src->TotalSize();
        uint64_t ready = src->AvailableAt(at);
        if (total >= 0 && at + ready >= static_cast<uint64_t>(total)) return false;
        if (static_cast<int64_t>(ready) >= margin) return false;
        src->Want(at);
        return true;
    }

    // Feeds the decoder one packet of the audio stream; kEnd at the
    // container's end (after which the decoder drains).
    ReadStatus Feed() {
        while (true) {
            if (MustWait()) return ReadStatus::kWait;
            int r = av_read_frame(ctx->fmt, pkt);
            if (r < 0) {
                avcodec_send_packet(ctx->dec, nullptr);
                draining = true;
                return ReadStatus::kOk;
            }
            if (pkt->stream_index != ctx->stream) {
                av_packet_unref(pkt);
                continue;
            }
            margin = std::max<int64_t>(margin, 2 * static_cast<int64_t>(pkt->size));
            r = avcodec_send_packet(ctx->dec, pkt);
            av_packet_unref(pkt);
            if (r < 0 && r != AVERROR(EAGAIN)) {
                if (++errors > kMaxErrors) return ReadStatus::kEnd;
                continue;
            }
            return ReadStatus::kOk;
        }
    }

    // Receives the next frame that fits the stream's format, placed on the
    // sample line.
    ReadStatus NextFrame() {
        while (true) {
            int r = avcodec_receive_frame(ctx->dec, frame);
            if (r == 0) {
                if (!FrameFits()) {
                    av_frame_unref(frame);
                    continue;
                }
                errors = 0;
                if (!positioned) {
                    int64_t ts = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->best_effort_timestamp;
                    if (ts == AV_NOPTS_VALUE) return ReadStatus::kEnd;  // cannot be placed: the caller restarts
                    int64_t p = ToSamples(ts, ctx->st()->time_base, rate) - origin;
                    // Time stamps in milliseconds and the like: frames of a fixed size start on multiples of it.
                    if (coarse) p = (p + frame->nb_samples / 2) / frame->nb_samples * frame->nb_samples;
                    next = p;
                    positioned = true;
                }
                return ReadStatus::kOk;
            }
            if (r == AVERROR_EOF) return ReadStatus::kEnd;
            if (r != AVERROR(EAGAIN)) {
                if (++errors > kMaxErrors) return ReadStatus::kEnd;
                continue;
            }
            if (draining) return ReadStatus::kEnd;
            ReadStatus s = Feed();
            if (s != ReadStatus::kOk) return s;
        }
    }

    // Moves the demuxer before the wanted sample; false when only a restart
    // from the start can reach it.
    bool SeekBefore() {
        int64_t target = origin + want - seek_back;
        if (!pts_ok || want - seek_back <= 0) return false;
        AVRational tb = ctx->st()->time_base;
        int64_t ts = av_rescale_q(target, AVRational{1, rate}, tb);
        if (avformat_seek_file(ctx->fmt, ctx->stream, INT64_MIN, ts, ts, 0) < 0) return false;
        avcodec_flush_buffers(ctx->dec);
        positioned = false;
        frame_used = -1;
        draining = false;
        errors = 0;
        return true;
    }

    ReadStatus DoSeek() {
        while (true) {
            if (!SeekBefore()) {
                seek_pending = false;
                return Restart() ? ReadStatus::kOk : ReadStatus::kEnd;
            }
            ReadStatus s = NextFrame();
            if (s == ReadStatus::kWait) {
                // The frame waits for the download; its place is taken from it later.
                seek_pending = false;
                return s;
            }
            if (s == ReadStatus::kOk && next <= want) {
                frame_used = 0;
                seek_pending = false;
                return ReadStatus::kOk;
            }
            av_frame_unref(frame);
            seek_back *= 4;  // landed past the target: try further back
        }
    }

    ReadStatus Read(const uint8_t* planes[8], int* n) {
        *n = 0;
        if (seek_pending) {
            ReadStatus s = DoSeek();
            if (s != ReadStatus::kOk) return s;
        }
        while (true) {
            if (frame_used < 0) {
                ReadStatus s = NextFrame();
                if (s == ReadStatus::kEnd && !positioned) {
                    // Frames that cannot be placed after a seek: decode from the start instead.
                    if (!Restart()) return s;
                    continue;
                }
                if (s != ReadStatus::kOk) return s;
                frame_used = 0;
            }
            int64_t first = next + frame_used;
            int64_t end = next + frame->nb_samples;
            if (end <= want) {
                next = end;
                frame_used = -1;
                av_frame_unref(frame);
                continue;
            }
            int skip = static_cast<int>(std::max<int64_t>(0, want - first));
            int at = frame_used + skip;
            int count = frame->nb_samples - at;
            int bps = av_get_bytes_per_sample(format);
            if (av_sample_fmt_is_planar(format)) {
                for (int c = 0; c < channels && c < 8; ++c) planes[c] = frame->extended_data[c] + at * bps;
            } else {
                planes[0] = frame->extended_data[0] + at * bps * channels;
            }
            *n = count;
            want = next + frame->nb_samples;
            next = want;
            frame_used = -1;
            // The frame's data stays valid until the next call; its reference is dropped then.
            pending_unref = true;
            return ReadStatus::kOk;
        }
    }
    bool pending_unref = false;
    bool opening = true;  // the first frame may wait for the download (bounded)

    // The exact length once every byte is there; false before.
    bool MeasureWhole() {
        if (exact) return true;
        if (!src->Complete()) return false;
        if (!strcmp(ctx->fmt->iformat->name, "ogg")) {
            // Ogg states its length in its last page (read by a fresh open now
            // that the end is there); the first packets' durations are not reliable.
            auto c = OpenContext(src);
            AVStream* st = c ? c->st() : nullptr;
            if (st && st->duration > 0 && st->duration != AV_NOPTS_VALUE) {
                frames = std::max<int64_t>(0, ToSamples(st->duration, st->time_base, rate) - st->codecpar->initial_padding);
                exact = true;
            }
        } else if (coarse || !Measure(true)) {
            Measure(false);
        }
        return exact;
    }

    // Counts the samples of a whole file as the decoder will deliver them:
    // by its packets' durations less the delay and padding marked on them,
    // or, where packets carry no exact duration, by decoding them.
    bool Measure(bool by_packets) {
        auto c = OpenContext(src);
        if (!c) return false;
        AVRational tb = c->st()->time_base;
        int64_t total = 0;
        bool ok = true;
        AVPacket* p = av_packet_alloc();
        AVFrame* f = av_frame_alloc();
        auto count = [&] {
            while (avcodec_receive_frame(c->dec, f) == 0) {
                if (f->sample_rate == rate && f->ch_layout.nb_channels == channels) total += f->nb_samples;
                av_frame_unref(f);
            }
        };
        while (ok && p && f && av_read_frame(c->fmt, p) >= 0) {
            if (p->stream_index == c->stream) {
                if (!by_packets) {
                    if (avcodec_send_packet(c->dec, p) >= 0) count();
                } else if (p->duration <= 0) {
                    ok = false;
                } else {
                    int64_t d = ToSamples(p->duration, tb, rate);
                    size_t size = 0;
                    const uint8_t* side = av_packet_get_side_data(p, AV_PKT_DATA_SKIP_SAMPLES, &size);
                    if (side && size >= 8) d -= static_cast<int64_t>(AV_RL32(side)) + AV_RL32(side + 4);
                    total += d;  // a delay may span several packets: the sum is what counts
                }
            }
            av_packet_unref(p);
        }
        if (ok && !by_packets) {
            avcodec_send_packet(c->dec, nullptr);
            count();
        }
        av_frame_free(&f);
        av_packet_free(&p);
        if (!ok) return false;
        frames = std::max<int64_t>(0, total);
        exact = true;
        return true;
    }
};

Decoder::Decoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Decoder::~Decoder() = default;

std::unique_ptr<Decoder> Decoder::Open(std::shared_ptr<ByteSource> src) {
    av_log_set_level(AV_LOG_QUIET);
    auto d = std::make_unique<Impl>();
    d->src = src;
    if (!d->pkt || !d->frame) return nullptr;
    d->ctx = OpenContext(src);
    if (!d->ctx) return nullptr;
    AVCodecContext* dec = d->ctx->dec;
    d->rate = dec->sample_rate;
    d->format = dec->sample_fmt;
    d->channels = dec->ch_layout.nb_channels;
    if (av_channel_layout_copy(&d->layout, &dec->ch_layout) < 0) return nullptr;
    AVStream* st = d->ctx->st();
    d->coarse = st->time_base.num * static_cast<int64_t>(d->rate) > st->time_base.den;
    // The first frame proves the stream decodes and fixes its time line.
    ReadStatus s = d->NextFrame();
    d->opening = false;
    if (s != ReadStatus::kOk) return nullptr;
    d->rate = d->frame->sample_rate;
    d->format = static_cast<AVSampleFormat>(d->frame->format);
    d->channels = d->frame->ch_layout.nb_channels;
    if (d->channels < 1 || d->channels > kMaxChannels) return nullptr;
    av_channel_layout_uninit(&d->layout);
    if (av_channel_layout_copy(&d->layout, &d->frame->ch_layout) < 0) return nullptr;
    int64_t ts = d->frame->pts != AV_NOPTS_VALUE ? d->frame->pts : d->frame->best_effort_timestamp;
    d->pts_ok = ts != AV_NOPTS_VALUE;
    // Where a seek does not land on a sample-exact time stamp (Ogg pages,
    // ADPCM blocks placed by the byte rate), seeks decode from the start.
    AVCodecID id = st->codecpar->codec_id;
    if (!strcmp(d->ctx->fmt->iformat->name, "ogg") || id == AV_CODEC_ID_ADPCM_IMA_WAV || id == AV_CODEC_ID_ADPCM_MS)
        d->pts_ok = false;
    d->origin = d->pts_ok ? ToSamples(ts, st->time_base, d->rate) : 0;
    d->frame_used = 0;
    d->next = 0;
    if (d->frame->pkt_pos > 0) d->audio_start = static_cast<uint64_t>(d->frame->pkt_pos);
    if (!d->MeasureWhole()) {
        if (st->duration > 0 && st->duration != AV_NOPTS_VALUE)
            d->frames = ToSamples(st->duration, st->time_base, d->rate);
        else if (d->ctx->fmt->duration > 0)
            d->frames = av_rescale(d->ctx->fmt->duration, d->rate, AV_TIME_BASE);
    }
    return std::unique_ptr<Decoder>(new Decoder(std::move(d)));
}

int Decoder::rate() const { return impl_->rate; }
int Decoder::channels() const { return impl_->channels; }
int Decoder::sample_format() const { return impl_->format; }
const AVChannelLayout* Decoder::layout() const { return &impl_->layout; }

int64_t Decoder::Frames(bool* exact) {
    if (!impl_->exact) impl_->MeasureWhole();
    if (exact) *exact = impl_->exact;
    return impl_->frames;
}

void Decoder::Seek(uint64_t sample) {
    Impl& d = *impl_;
    if (d.pending_unref) {
        av_frame_unref(d.frame);
        d.pending_unref = false;
    }
    // Without exact time stamps a seek ahead decodes on from here; only one
    // back starts again from the beginning.
    if (!d.pts_ok && d.positioned && !d.seek_pending && static_cast<int64_t>(sample) >= d.next) {
        d.want = static_cast<int64_t>(sample);
        return;
    }
    d.want = static_cast<int64_t>(sample);
    d.seek_back = kPreroll;
    if (d.want < 2 * kPreroll) {
        // Near the start a fresh decode is what a full decode does.
        d.seek_pending = false;
        if (!d.Restart()) d.draining = true;
        return;
    }
    d.seek_pending = true;
}

ReadStatus Decoder::Read(const uint8_t* planes[8], int* n) {
    if (impl_->pending_unref) {
        av_frame_unref(impl_->frame);
        impl_->pending_unref = false;
    }
    return impl_->Read(planes, n);
}

uint64_t Decoder::SourcePosition() const {
    int64_t p = impl_->ctx ? avio_tell(impl_->ctx->pb) : 0;
    return p > 0 ? static_cast<uint64_t>(p) : 0;
}

uint64_t Decoder::AudioStart() const { return impl_->audio_start; }

}  // namespace quavio::bass
