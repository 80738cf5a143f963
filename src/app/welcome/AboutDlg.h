#pragma once

#include "utils/widgets/KTBaseDialog.h"

#include <QString>

class QLabel;
class QLayout;
class QScrollBar;

/// The product's name and version over its licence page, which the notices of the libraries follow once the user has
/// scrolled near its end. A popup: a click elsewhere rejects it. GUI thread only.
class CAboutDlg : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    /// `notice` is the one-line rights notice.
    CAboutDlg(const QString& notice, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void onLinkClicked(const QString& link);
    void onSliderValueChanged(int value);

private:
    QWidget* createTop(const QString& notice);
    QLayout* createProductTexts();
    QWidget* createBottom();
    void showAgreement();

    QLabel* m_agreement = nullptr;
    QLabel* m_licenses = nullptr;
    QScrollBar* m_scrollBar = nullptr;
};
