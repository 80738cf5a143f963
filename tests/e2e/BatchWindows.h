#pragma once

#include "support/Desktop.h"

// The frameless windows of a batch all bear the program's name, and are told apart by their size.

inline bool isProgressDialog(const TestSupport::Desktop::Window& window)
{
    return window.size.width() == 410;
}

/// The box of a failed launch, or the thanks after a Lightroom batch.
inline bool isClosingBox(const TestSupport::Desktop::Window& window)
{
    return window.size == QSize(465, 271);
}

/// Any question or notice.
inline bool isBox(const TestSupport::Desktop::Window& window)
{
    return !isProgressDialog(window);
}
