#pragma once

#include "utils/widgets/KTBaseDialog.h"

/// Asks whether to take the selected photos off the program's list. Accepted means remove. GUI thread only.
class CRemovePhotosDialog : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    explicit CRemovePhotosDialog(qint64 count, QWidget* parent = nullptr);

private:
    QPushButton* createButton(const QString& objectName, const QString& text, void (QDialog::*slot)());
};
