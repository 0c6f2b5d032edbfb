// A sound card for tests on a machine without one: an ALSA playback plugin
// that takes samples out of a small buffer at the speed of real playback and
// writes them to a file as it takes them in. A program playing into it is
// held to real time, at most one buffer (under half a second) ahead of what
// is heard, as with a card. ALSA's file plugin over its null device does not
// do that: it takes a whole message at once and writes it out at the end.
// In an ALSA configuration:
//   pcm_type.tralmek_paced { lib "/path/to/libtralmek_paced_alsa_sink.so" }
//   pcm.!default { type tralmek_paced file "/path/to/out.raw" }
// The file holds the raw samples as they were played.
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

struct PacedSink {
    snd_pcm_ioplug_t io{};
    int file = -1;
    int timer = -1;  // ticks once a period, so that a waiting writer looks again
    snd_pcm_uframes_t boundary = 0;
    snd_pcm_uframes_t availMin = 1;
    // Since the last prepare:
    std::uint64_t taken = 0;   // frames the program handed over
    std::uint64_t played = 0;  // of those, the frames the clock has played
    double fraction = 0.0;     // of a frame the clock has run past `played`
    Clock::time_point last;
    bool running = false;
};

PacedSink& sinkOf(snd_pcm_ioplug_t* io) { return *static_cast<PacedSink*>(io->private_data); }

// Plays what the time since the last look allows, never more than was handed
// over: a starved device plays nothing and owes nothing, so time without
// samples is not made up later.
void advance(PacedSink& s) {
    if (!s.running) return;
    const Clock::time_point now = Clock::now();
    const double due = std::chrono::duration<double>(now - s.last).count() * s.io.rate + s.fraction;
    const auto whole = static_cast<std::uint64_t>(due);
    const std::uint64_t step = std::min(whole, s.taken - s.played);
    s.played += step;
    s.fraction = step == whole ? due - static_cast<double>(whole) : 0.0;
    s.last = now;
}

void arm(int timer, std::chrono::nanoseconds every) {
    itimerspec period{};
    period.it_interval.tv_sec = static_cast<time_t>(every.count() / 1000000000);
    period.it_interval.tv_nsec = static_cast<long>(every.count() % 1000000000);
    period.it_value = period.it_interval;
    timerfd_settime(timer, 0, &period, nullptr);
}

int start(snd_pcm_ioplug_t* io) {
    PacedSink& s = sinkOf(io);
    s.running = true;
    s.last = Clock::now();
    s.fraction = 0.0;
    return 0;
}

int stop(snd_pcm_ioplug_t* io) {
    sinkOf(io).running = false;
    return 0;
}

snd_pcm_sframes_t pointer(snd_pcm_ioplug_t* io) {
    PacedSink& s = sinkOf(io);
    advance(s);
    // The position runs up to ALSA's boundary, so that a whole buffer played
    // between two looks is not taken for none.
    return static_cast<snd_pcm_sframes_t>(s.boundary ? s.played % s.boundary : s.played);
}

snd_pcm_sframes_t transfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas, snd_pcm_uframes_t offset,
                           snd_pcm_uframes_t size) {
    PacedSink& s = sinkOf(io);
    advance(s);
    const char* data = static_cast<const char*>(areas[0].addr) + (areas[0].first + offset * areas[0].step) / 8;
    auto left = static_cast<std::size_t>(snd_pcm_frames_to_bytes(io->pcm, static_cast<snd_pcm_sframes_t>(size)));
    while (left > 0) {
        const ssize_t n = write(s.file, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -errno;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    s.taken += size;
    return static_cast<snd_pcm_sframes_t>(size);
}

int prepare(snd_pcm_ioplug_t* io) {
    PacedSink& s = sinkOf(io);
    s.taken = 0;
    s.played = 0;
    s.fraction = 0.0;
    s.running = false;
    arm(s.timer, std::chrono::nanoseconds(std::int64_t(io->period_size) * 1000000000 / io->rate));
    return 0;
}

int swParams(snd_pcm_ioplug_t* io, snd_pcm_sw_params_t* params) {
    PacedSink& s = sinkOf(io);
    snd_pcm_sw_params_get_boundary(params, &s.boundary);
    snd_pcm_sw_params_get_avail_min(params, &s.availMin);
    return 0;
}

// Ready to write when the clock has made room for at least avail_min frames.
int pollRevents(snd_pcm_ioplug_t* io, struct pollfd* pfd, unsigned int nfds, unsigned short* revents) {
    PacedSink& s = sinkOf(io);
    std::uint64_t ticks = 0;
    while (read(s.timer, &ticks, sizeof ticks) > 0) {
    }
    advance(s);
    const std::uint64_t room = io->buffer_size - (s.taken - s.played);
    if (nfds > 0 && (pfd[0].revents & (POLLERR | POLLNVAL)) != 0)
        *revents = POLLERR;
    else
        *revents = room >= s.availMin ? POLLOUT : 0;
    return 0;
}

int closeSink(snd_pcm_ioplug_t* io) {
    PacedSink* s = &sinkOf(io);
    close(s->file);
    close(s->timer);
    delete s;
    return 0;
}

const snd_pcm_ioplug_callback_t kCallbacks = [] {
    snd_pcm_ioplug_callback_t c{};
    c.start = start;
    c.stop = stop;
    c.pointer = pointer;
    c.transfer = transfer;
    c.close = closeSink;
    c.sw_params = swParams;
    c.prepare = prepare;
    c.poll_revents = pollRevents;
    return c;
}();

int constrain(snd_pcm_ioplug_t& io) {
    const unsigned int access = SND_PCM_ACCESS_RW_INTERLEAVED;
    const unsigned int format = SND_PCM_FORMAT_S16_LE;
    int err = snd_pcm_ioplug_set_param_list(&io, SND_PCM_IOPLUG_HW_ACCESS, 1, &access);
    if (err >= 0) err = snd_pcm_ioplug_set_param_list(&io, SND_PCM_IOPLUG_HW_FORMAT, 1, &format);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 2);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&io, SND_PCM_IOPLUG_HW_RATE, 8000, 48000);
    // A card's buffer: 16 KiB, under 0.4 s of 16-bit mono at 22050 Hz.
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 1024, 4096);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 4096, 16384);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(&io, SND_PCM_IOPLUG_HW_PERIODS, 2, 16);
    return err;
}

}  // namespace

extern "C" {

SND_PCM_PLUGIN_DEFINE_FUNC(tralmek_paced) {
    (void)root;
    std::string path;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf) {
        snd_config_t* entry = snd_config_iterator_entry(i);
        const char* id = nullptr;
        if (snd_config_get_id(entry, &id) < 0) continue;
        const std::string_view key(id);
        if (key == "comment" || key == "type" || key == "hint") continue;
        const char* value = nullptr;
        if (key == "file" && snd_config_get_string(entry, &value) >= 0) {
            path = value;
            continue;
        }
        SNDERR("Unknown or invalid field %s", id);
        return -EINVAL;
    }
    if (path.empty() || stream != SND_PCM_STREAM_PLAYBACK) {
        SNDERR("a playback device with a file to write to");
        return -EINVAL;
    }
    auto* s = new PacedSink;
    s->file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    s->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (s->file < 0 || s->timer < 0) {
        const int err = -errno;
        if (s->file >= 0) close(s->file);
        if (s->timer >= 0) close(s->timer);
        delete s;
        return err;
    }
    s->io.version = SND_PCM_IOPLUG_VERSION;
    s->io.name = "Tralmek paced test sink";
    s->io.flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA | SND_PCM_IOPLUG_FLAG_MONOTONIC;
    s->io.poll_fd = s->timer;
    s->io.poll_events = POLLIN;
    s->io.callback = &kCallbacks;
    s->io.private_data = s;
    int err = snd_pcm_ioplug_create(&s->io, name, stream, mode);
    if (err < 0) {
        close(s->file);
        close(s->timer);
        delete s;
        return err;
    }
    err = constrain(s->io);
    if (err < 0) {
        snd_pcm_ioplug_delete(&s->io);
        return err;
    }
    *pcmp = s->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(tralmek_paced)

}  // extern "C"
