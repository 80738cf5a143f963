#pragma once

#include "utils/widgets/KTBaseDialog.h"

class QTextBrowser;

/// Offers an update with its release notes. Each of the three choices emits its signal and accepts the dialog.
class OrbilineUpdateDialog : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    explicit OrbilineUpdateDialog(QWidget* parent);

    void setReleaseNotes(const QString& html);

signals:
    void startUpdate();
    void skip();
    void remindLater();

private:
    QWidget* createHeader();
    QWidget* createContent();
    QWidget* createButtons();
    /// Whether the notes can be laid out in good time.
    bool canShow(const QString& html) const;

    QTextBrowser* m_description = nullptr;
};

/// The notes with the program's style sheet in place of their own.
QString formatReleaseNotes(const QString& html);
