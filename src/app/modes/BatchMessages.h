#pragma once

class QString;
class QWidget;

// The modal boxes with which a run that another program started may end. GUI thread only.

/// The run cannot begin.
void showLaunchFailure(const QString& text);

/// Tells a second start of the mode, over the modal window of the run, that this process is busy. The notice goes
/// when the program closes that window, as at the end of a batch: the process would otherwise wait for its OK, and
/// hand the notice to further starts, with nothing left to do.
void showBusyNotice(QWidget* window);

/// A Lightroom batch is done. Shows nothing once the user has asked for that.
void showLightroomFinalDialog(QWidget* parent);
