#pragma once

#include "utils/widgets/KTBaseDialog.h"

class QCheckBox;

/// The yes-or-no question of the background mode, shown without blocking. It stores nothing. GUI thread only.
///
/// "No" rejects it. "Yes" only emits accepted(): the owner hides the box.
class DaemonMessageBox : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    /// The caller owns the box.
    static DaemonMessageBox* create(const QString& message);

    bool isRememberChoiceChecked() const;

private:
    explicit DaemonMessageBox(const QString& message);

    QCheckBox* m_rememberChoice;
};
