// How long the start took, for the start benchmark: with the environment
// variable VARIMO_QUIT_WHEN_SHOWN set, the first time the window has been
// painted the process prints its CPU time and the monotonic clock on stdout,
// then quits. Without the variable nothing changes.
#pragma once

class QWidget;

void QuitWhenShownIfAsked(QWidget& window);
