// Last stage of the formant frame builder: segments sampled on the 44-sample
// frame grid, smoothed into Klatt frames, with F0 from the intonation model
// (speech) or the melody (singing), and the optional segment trace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "synth/formant_build.h"
#include "synth/formant_segments.h"
#include "synth/klatt_synth.h"

namespace tralmek::formant {

// The per-frame tracks of the grid builder. Kept from one utterance to the
// next, they stay on pages already in memory; every call sets them afresh.
struct FrameGridWork {
    std::vector<float> formant[3], bandwidth[3], f4, av, ah, af, burst, tilt, nasal, factor;
    std::vector<float> ahead, pitch;
    std::vector<std::int32_t> seg_of, noise_of;
    std::vector<std::size_t> handover;
    std::vector<double> prefix;
};

// 4 lead frames, the body and a tail; prints the segment table on standard
// error when TRALMEK_TRACE_SEGMENTS is set.
std::vector<Frame> build_frame_grid(const FrameBuild& build,
                                    const std::vector<PhoneSegment>& segments);
// The same into `frames` (whose earlier contents are dropped), with `work`
// for the tracks.
void build_frame_grid(const FrameBuild& build, const std::vector<PhoneSegment>& segments,
                      FrameGridWork& work, std::vector<Frame>& frames);

// The segment table the trace prints.
void write_segment_trace(std::FILE* out, const std::vector<PhoneSegment>& segments);

}  // namespace tralmek::formant
