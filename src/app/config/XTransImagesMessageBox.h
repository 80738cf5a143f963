#pragma once

#include "app/controls/ActionRequiredMessageBox.h"
#include "utils/correction/ProcessingOptions.h"

#include <QStringList>

/// Tells the user which images the chosen method cannot process, and which method will process them.
class XTransImagesMessageBox : public ActionRequiredMessageBox
{
    Q_OBJECT

public:
    XTransImagesMessageBox(const QStringList& fileNames, qsizetype totalCount, ProcessingOptions unsupportedMethod,
                           ProcessingOptions methodUsed, QWidget* parent);

    static bool isMessageEnabled();
    static void setMessageEnabled(bool enabled);

    /// Shows the notice for KLAR and NeoKLAR QM2s, unless there is no such file or it is switched off, and remembers
    /// its check box. False when the user cancels.
    static bool confirm(const QStringList& fileNames, qsizetype totalCount, ProcessingOptions chosenMethod,
                        QWidget* parent);
};
