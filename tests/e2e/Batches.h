#pragma once

#include "support/Desktop.h"
#include "support/Saving.h"

/// More photographs than can be processed while a test looks on.
inline QStringList makeLongBatch(const QString& folder)
{
    QStringList files{TestSupport::makeRaw(folder + "/0.dng")};
    const QByteArray content = TestSupport::readFile(files.first());
    while (files.size() < 500)
        files.append(TestSupport::writeFile(QString("%1/%2.dng").arg(folder).arg(files.size()), content));
    return files;
}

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
