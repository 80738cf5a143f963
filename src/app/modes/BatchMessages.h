#pragma once

class QString;
class QWidget;

// The modal boxes with which a run that another program started may end. GUI thread only.

/// The run cannot begin.
void showLaunchFailure(const QString& text);

/// A Lightroom batch is done. Shows nothing once the user has asked for that.
void showLightroomFinalDialog(QWidget* parent);
