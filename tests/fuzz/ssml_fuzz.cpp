// Whatever a speech client sends as SSML: parsed into parts, described for
// the log and summarised; every part must come out sane.
#include <cmath>
#include <string_view>

#include "extension/ssml_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view ssml(reinterpret_cast<const char*>(data), size);
    const auto parts = tralmek::voices::parseSSML(ssml);
    for (const auto& part : parts) {
        (void)part.logDescription();
        if (part.kind == tralmek::voices::SSMLPart::Kind::pause &&
            !(part.seconds >= 0.0 && std::isfinite(part.seconds)))
            __builtin_trap();
    }
    (void)tralmek::voices::speechParts(parts);
    (void)tralmek::voices::ssmlTagSummary(ssml);
    return 0;
}
