// The render block. It writes no more than the first buffer holds (its byte
// size in floats), sets the byte size to what it wrote and consumes only that
// much of the request, and refuses a buffer that is not mono.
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
        bool finished = state->fill(static_cast<float*>(buffer.data), frames);
        buffer.dataByteSize = frames * static_cast<std::uint32_t>(sizeof(float));
        if (finished && flags) *flags = platform::renderActionOfflineComplete;
        return platform::statusOK;
    };
}

}  // namespace tralmek::voices
