#include "app/welcome/WebViewOnboardingDialog.h"

#include "app/common/OnboardingSettings.h"
#include "app/common/Product.h"
#include "app/welcome/IWebViewFactory.h"
#include "app/welcome/OnboardingPage.h"
#include "utils/core/Log.h"
#include "utils/core/PoolThreads.h"
#include "utils/core/RemoteHosts.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WebPages.h"
#include "utils/widgets/WidgetUtils.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPluginLoader>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kDialogSize(920, 639);
constexpr int kGap = 8;
/// The web engine runs some 35 threads in this process and 15 in its child processes once it shows a page, all counted
/// against the user's limit on processes, and ends the program when the system refuses it one.
constexpr int kWebEngineThreads = 64;

QWidget* createPageView(QWidget* parent)
{
    if (!systemGrantsThreads(kWebEngineThreads)) {
        LOG_ERROR("Too few threads for the web view: the local page is shown");
        return WebViewOnboardingDialog::createLocalPageView(parent);
    }
    QPluginLoader plugin(QCoreApplication::applicationDirPath() + "/libOnboardingWebView.so");
    if (auto* factory = qobject_cast<IWebViewFactory*>(plugin.instance()))
        return factory->createView(chooseOnboardingUrl(), parent);

    LOG_ERROR("Cannot load the web view: ", plugin.errorString());
    return WebViewOnboardingDialog::createLocalPageView(parent);
}

} // namespace

QWidget* WebViewOnboardingDialog::createLocalPageView(QWidget* parent)
{
    auto* plainView = new QTextBrowser(parent);
    // Through the opener, which tells where no web browser could be started.
    plainView->setOpenLinks(false);
    connect(plainView, &QTextBrowser::anchorClicked, plainView, [plainView](const QUrl& link) {
        if (isWebUrl(link))
            openWebPage(plainView->window(), link);
    });
    plainView->setSource(localOnboardingUrl(onboardingPageLanguage()));
    return plainView;
}

WebViewOnboardingDialog::WebViewOnboardingDialog()
    : CKTBaseDialog(nullptr, Qt::FramelessWindowHint, true)
{
    setObjectName("WebViewOnboardingDialog");
    // The height is not fixed, so that the buttons stay on a low screen.
    setFixedWidth(kDialogSize.width());
    resize(kDialogSize);

    auto* root = createNamed<QWidget>("rootWidget", this);
    createColumn(this)->addWidget(root);

    auto* title = createNamed<QLabel>("label", root);
    title->setText(tr("Arvo Hub"));
    title->setAlignment(Qt::AlignCenter);

    auto* mainView = createNamed<QWidget>("mainView", root);
    m_view = createPageView(mainView);
    m_view->setObjectName("pageView");
    createColumn(mainView)->addWidget(m_view);

    QVBoxLayout* column = createColumn(root, {kGap, kGap, kGap, kGap}, kGap);
    column->addWidget(title);
    column->addWidget(mainView, 1);
    column->addWidget(createFooter(root));

    // The page has the focus and keeps the keys it is given, so Escape would never reach the dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void WebViewOnboardingDialog::run()
{
    WebViewOnboardingDialog dialog;
    dialog.exec();
}

void WebViewOnboardingDialog::showEvent(QShowEvent* event)
{
    LOG_DEBUG("IAV window size = (", m_view->width(), ", ", m_view->height(), ")");
    CKTBaseDialog::showEvent(event);
    markOnboardingShown();
    // A small screen, or one scaled up, may be narrower or lower than the dialog: it gives way, and the page scrolls,
    // so that the buttons below it stay in view.
    const QRect area = widgetScreenGeometry(this);
    setFixedWidth(std::min(kDialogSize.width(), area.width()));
    resize(width(), std::min(height(), area.height()));
    moveWindowToProvidedScreenCenter(this, area);
}

void WebViewOnboardingDialog::frequencyOptionChanged(int option)
{
    setOnboardingShowFrequency(static_cast<OnboardingFrequency>(option));
}

QWidget* WebViewOnboardingDialog::createFooter(QWidget* parent)
{
    auto* footer = createNamed<QWidget>("widget", parent);

    auto* product = createNamed<QLabel>("productNameVersionLabel", footer);
    product->setText(kProductFamilyName + ' ' + shortVersion());

    auto* prompt = createNamed<QLabel>("label_3", footer);
    prompt->setText(tr("Show on startup:"));

    auto* frequency = createNamed<QComboBox>("showFrequencyCombo", footer);
    frequency->setMinimumSize(133, 21);
    setupComboBoxDropDown(frequency);
    for (int row = 0; row <= static_cast<int>(OnboardingFrequency::Never); ++row)
        frequency->addItem(tr(qPrintable(onboardingShowFrequencyName(static_cast<OnboardingFrequency>(row)))));
    frequency->setCurrentIndex(static_cast<int>(onboardingShowFrequency()));
    connect(frequency, &QComboBox::currentIndexChanged, this, &WebViewOnboardingDialog::frequencyOptionChanged);

    auto* closeButton = createNamed<QPushButton>("closeButton", footer);
    closeButton->setText(tr("Close"));
    closeButton->setMinimumSize(70, 21);
    closeButton->setCursor(Qt::PointingHandCursor);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    QHBoxLayout* row = createRow(footer, {kGap, 0, kGap, 0}, kGap);
    row->addWidget(product);
    row->addStretch();
    row->addWidget(prompt);
    row->addWidget(frequency);
    row->addWidget(closeButton);
    return footer;
}
