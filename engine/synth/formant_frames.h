// Last stage of the formant frame builder: segments sampled on the 44-sample
// frame grid, smoothed into Klatt frames, with F0 from the intonation model
// (speech) or the melody (singing), and the optional segment trace.
#pragma once

#include <cstdio>
#include <vector>

#include "synth/formant_build.h"
#include "synth/formant_segments.h"
#include "synth/klatt_synth.h"

namespace tralmek::formant {

// 4 lead frames, the body and a tail; prints the segment table on standard
// error when TRALMEK_TRACE_SEGMENTS is set.
std::vector<Frame> build_frame_grid(const FrameBuild& build,
                                    const std::vector<PhoneSegment>& segments);

// The segment table the trace prints.
void write_segment_trace(std::FILE* out, const std::vector<PhoneSegment>& segments);

}  // namespace tralmek::formant
