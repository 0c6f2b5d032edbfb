// Window sizes within the screen: a window opens at the size it prefers or
// at the room its screen leaves for windows, whichever is smaller, and is
// never made to need more than that room.
#pragma once

#include <QSize>

class QWidget;

namespace tralmek::app {

// Gives `window` the minimum and the size it wants, both fitted to its
// screen; once the window manager has framed it, the frame fits as well.
void sizeToScreen(QWidget* window, const QSize& minimum, const QSize& size);

}  // namespace tralmek::app
