// The unit's render block: drains the render state into the first buffer of
// the host's buffer list. It holds the render state only, never the unit.
#pragma once

#include <memory>

#include "extension/render_state.h"
#include "tralmek/platform/audio_unit.h"

namespace tralmek::voices {

platform::RenderBlock makeRenderBlock(std::shared_ptr<RenderState> state);

}  // namespace tralmek::voices
