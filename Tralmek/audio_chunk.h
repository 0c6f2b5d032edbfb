// One synthesis result as the engine bridge hands it on.
#pragma once

#include "tralmek/shared/engine.h"

namespace tralmek::app {

using AudioChunk = shared::TralmekEngine::AudioChunk;

}  // namespace tralmek::app
