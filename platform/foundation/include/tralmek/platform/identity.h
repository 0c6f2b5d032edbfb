// Who this program is: the build's reverse-domain prefix and the names made
// from it (queue labels, log subsystems, suite and folder names).
#pragma once

#include <string>

namespace tralmek::platform {

// The reverse-domain prefix set at build time (TRALMEK_BUNDLE_PREFIX),
// e.g. "org.tralmek".
const std::string& bundlePrefix();

// bundlePrefix() + ".tralmek": the log subsystem and the stem of every label.
const std::string& productIdentifier();

// Identifier of the running program: productIdentifier() + "." + the
// executable's file name in lower case. Names its own settings suite and its
// own application-support folder.
const std::string& processIdentifier();

// True when the text can name one folder or file: not empty, not "." or "..",
// no "/" and no NUL. Names that reach paths are checked with it.
bool isSafePathComponent(const std::string& name);

}  // namespace tralmek::platform
