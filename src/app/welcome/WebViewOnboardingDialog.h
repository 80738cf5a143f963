#pragma once

#include "utils/widgets/KTBaseDialog.h"

/// The onboarding page, with the choice of how often it opens by itself. The first one loads the web engine.
/// GUI thread only.
class WebViewOnboardingDialog : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    WebViewOnboardingDialog();

    /// Runs one modally and notes that in the log.
    static void run();

    /// What shows the page in the resources where the web engine cannot be loaded. Its links go to the web browser.
    static QWidget* createLocalPageView(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void frequencyOptionChanged(int option);

private:
    QWidget* createFooter(QWidget* parent);

    QWidget* m_view;
};
