// The render block. It writes no more than the first buffer holds (its byte
// size in floats) and consumes only what it wrote of the request; it sets the
// byte size to the frames that carry the request's audio (the rest are
// zeros: idle, busy, waiting for the next piece or past the end), so a host
// that pulls faster than real time sends no made-up silence. It refuses a
// buffer that is not mono.
#include "extension/render_block.h"

#include <algorithm>

namespace tralmek::voices {

platform::RenderBlock makeRenderBlock(std::shared_ptr<RenderState> state) {
    return [state = std::move(state)](platform::RenderActionFlags* flags,
                                      const platform::AudioTimeStamp*, std::uint32_t frameCount,
                                      std::int64_t, platform::AudioBufferList* outputData,
                                      const void*, const platform::PullInputBlock*) -> platform::OSStatus {
        if (!outputData || outputData->buffers.empty() || !outputData->buffers[0].data)
            return platform::statusNoConnection;
        platform::AudioBuffer& buffer = outputData->buffers[0];
        if (buffer.numberChannels != 1) return platform::statusFormatNotSupported;
        std::uint32_t frames = std::min<std::uint32_t>(frameCount, buffer.dataByteSize / sizeof(float));
        const RenderState::Rendered rendered = state->render(static_cast<float*>(buffer.data), frames);
        buffer.dataByteSize = static_cast<std::uint32_t>(rendered.frames) * static_cast<std::uint32_t>(sizeof(float));
        if (rendered.finished && flags) *flags = platform::renderActionOfflineComplete;
        return platform::statusOK;
    };
}

}  // namespace tralmek::voices
