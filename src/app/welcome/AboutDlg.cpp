/*
 * Builds the About box and governs its short life on screen. The constructor lays out the product
 * texts above a scrolled agreement, and showAgreement() then fills in the text for the current
 * language. Links in both parts arrive at onLinkClicked(), while the scroll bar drives the
 * appearance of the licences. The box centres itself whenever it is shown and closes as soon as
 * its window is deactivated.
 */
#include "app/welcome/AboutDlg.h"

#include "app/common/Product.h"
#include "utils/core/BuildInfo.h"
#include "utils/core/Constants.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/core/RedirectionLinks.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/VerticalLabel.h"
#include "utils/widgets/WebPages.h"
#include "utils/widgets/WidgetUtils.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QTimer>
#include <QUrl>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kDialogSize(541, 461);
constexpr int kLeftBarWidth = 14;
constexpr int kBottomHeight = 100;
constexpr int kAgreementWidth = 430;
constexpr double kScrollShareThatRevealsLicenses = 0.7;
// Links can be clicked or reached with the keyboard, but the text cannot be selected.
constexpr Qt::TextInteractionFlags kReachableLinks = Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard;

// Gives an empty string if the file cannot be opened, so callers cannot tell a missing file from
// an empty one.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// "de" becomes ":/eula/Eula-DE.html". Resource paths are case-sensitive, hence the upper case.
QString agreementPath(const QString& language)
{
    return QStringLiteral(":/eula/Eula-%1.html").arg(language.toUpper());
}

QString trackedLink(CRedirectionLinks::arvoLinkType type)
{
    return CRedirectionLinks::appendUrlEnding(CRedirectionLinks::get(type, CLanguageManager::instance()),
                                              CRedirectionLinks::Tracking);
}

QWidget* createNotice(const QString& notice, QWidget* parent)
{
    auto* label = createNamed<CVerticalLabel>("leftCopyrightLabel", parent);
    label->setText(notice);
    label->setFixedWidth(9);
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.05);
    label->setFont(font);
    return label;
}

/// The part of the main window that shows the photographs; failing that, the screen.
QRect areaToCentreOn(const QWidget* parent)
{
    // The widget is found by its object name, so renaming it would silently centre the box on the
    // screen instead. The class must be QStackedWidget itself, not a subclass, and a hidden one is
    // passed over.
    for (const QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == "swFileModeStackedWidget"
            && widget->metaObject() == &QStackedWidget::staticMetaObject && widget->isVisible())
            return {widget->mapToGlobal(QPoint()), widget->size()};
    }
    return widgetScreenGeometry(parent);
}

} // namespace

CAboutDlg::CAboutDlg(const QString& notice, QWidget* parent)
    : CKTBaseDialog(parent, Qt::FramelessWindowHint, false)
{
    setObjectName("aboutDlg");
    setFixedSize(kDialogSize);

    // The column has no parent widget because the dialog's own layout is the row below, which
    // adopts it through addLayout().
    QVBoxLayout* page = createColumn();
    // The stretch factor gives the top all the height that the fixed bottom leaves.
    page->addWidget(createTop(notice), 1);
    page->addWidget(createBottom());

    QHBoxLayout* row = createRow(this);
    row->addWidget(
        createSvgWidget("leftBarLabel", ":/icons/about/line-left.svg", this, {kLeftBarWidth, kDialogSize.height()}));
    row->addLayout(page, 1);

    // Comes last because it writes to m_agreement, which createBottom() has to create first.
    showAgreement();
}

bool CAboutDlg::event(QEvent* event)
{
    // Deactivation also comes when another window of this application takes the focus, so opening
    // one from here closes the box.
    if (event->type() == QEvent::WindowDeactivate)
        reject();
    return CKTBaseDialog::event(event);
}

void CAboutDlg::showEvent(QShowEvent* event)
{
    // Worked out at each showing, so the box follows a main window that has moved. For an area at
    // (100, 100) of 1000 x 800, the centre is (599, 499) and the box goes to (329, 269).
    move(areaToCentreOn(parentWidget()).center() - QPoint(width() / 2, height() / 2));
    CKTBaseDialog::showEvent(event);
    // Delayed until the event loop runs again, when the handling of this show event is over. With
    // the dialog as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, &QWidget::raise);
    setWindowModality(Qt::NonModal);
}

// The box that may answer goes with the window below: this one closes as the box takes the focus.
void CAboutDlg::onLinkClicked(const QString& link)
{
    // The prefix lets both http and https through; links of other kinds are ignored.
    if (link.startsWith("http"))
        openWebPage(parentWidget() ? parentWidget() : this, QUrl(link));
}

void CAboutDlg::onSliderValueChanged(int value)
{
    // With a maximum of 1000, the licences appear once the value passes 700. They lengthen the
    // contents and so the scroll range, and nothing hides them again.
    if (value > kScrollShareThatRevealsLicenses * m_scrollBar->maximum())
        m_licenses->show();
}

QWidget* CAboutDlg::createTop(const QString& notice)
{
    auto* top = createNamed<QWidget>("topWidget", this);

    // Made without a parent because a widget can have only one layout, and that of the top widget
    // is the row below.
    QVBoxLayout* column = createColumn(nullptr, {35, 0, 0, 0});
    column->addWidget(createSvgWidget("textLogoLabel", ":/icons/about/Arvo.svg", top, {130, 45}));
    column->addSpacing(26);
    column->addLayout(createProductTexts());
    column->addSpacing(36);
    column->addWidget(createSvgWidget("productLogoLabel", ":/icons/about/BR-transparent.svg", top, {208, 123}), 1,
                      Qt::AlignRight);

    QHBoxLayout* row = createRow(top, {1, 50, 28, 11});
    row->addWidget(createNotice(notice, top), 0, Qt::AlignBottom);
    row->addLayout(column, 1);
    return top;
}

QLayout* CAboutDlg::createProductTexts()
{
    QVBoxLayout* column = createColumn(nullptr, {}, 2);
    // Returns the label so that the caller can go on to set up the link, the one line that needs
    // more than text.
    const auto addLine = [&](const char* name, const QString& text) {
        auto* label = createNamed<QLabel>(name, this);
        label->setText(text);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        column->addWidget(label);
        return label;
    };
    addLine("productNameLabel", kApplicationName);
    addLine("versionLabel", versionLine() + " / " + tr("64 bits"));
    // The address is escaped because it stands inside an HTML attribute, where an ampersand
    // between parameters has to be encoded. The reader sees only the host name.
    QLabel* link = addLine("arvoLinkLabel", QStringLiteral(R"(<p><a href="%1" style="color: #747474">%2</a></p>)")
                                                .arg(trackedLink(CRedirectionLinks::Home).toHtmlEscaped(),
                                                     QUrl(BuildInfo::webSiteRoot()).host()));
    link->setTextInteractionFlags(kReachableLinks);
    // A QLabel does not open links itself unless told to; it emits linkActivated, and
    // onLinkClicked() decides.
    connect(link, &QLabel::linkActivated, this, &CAboutDlg::onLinkClicked);
    return column;
}

QWidget* CAboutDlg::createBottom()
{
    auto* bottom = createNamed<QWidget>("bottomWidget", this);
    bottom->setFixedHeight(kBottomHeight);
    auto* scrollArea = createNamed<QScrollArea>("scrollArea", bottom);
    auto* contents = createNamed<QWidget>("scrollAreaWidgetContents", scrollArea);

    m_agreement = createNamed<QLabel>("copyrightTextLabel", contents);
    m_agreement->setFixedWidth(kAgreementWidth);
    m_agreement->setWordWrap(true);
    m_agreement->setTextInteractionFlags(kReachableLinks);
    connect(m_agreement, &QLabel::linkActivated, this, &CAboutDlg::onLinkClicked);

    m_licenses = createNamed<QLabel>("licenseLabel", contents);
    m_licenses->setWordWrap(true);
    // Unlike the agreement, which is a built-in resource, this text is read from the program's
    // folder. If the file is missing, the label stays empty.
    m_licenses->setText(readText(QCoreApplication::applicationDirPath() + "/licenses.txt"));
    m_licenses->hide();

    QVBoxLayout* texts = createColumn(contents, {0, 18, 0, 0});
    texts->addWidget(m_agreement);
    texts->addWidget(m_licenses);

    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents be resized with the area and grow when the licences are shown.
    scrollArea->setWidgetResizable(true);
    // The contents must have their layout by now, as QScrollArea may not show a widget whose
    // layout is added later.
    scrollArea->setWidget(contents);
    m_scrollBar = scrollArea->verticalScrollBar();
    m_scrollBar->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CAboutDlg::onSliderValueChanged);

    createColumn(bottom, {45, 7, 5, 10})->addWidget(scrollArea);
    return bottom;
}

void CAboutDlg::showAgreement()
{
    // A stand-by text: if no agreement is found, not even the English one, the method returns
    // early and this address stays in the label.
    m_agreement->setText(trackedLink(CRedirectionLinks::Legal));
    QString path = agreementPath(CLanguageManager::instance().currentLanguageAbbrv());
    // A language without an agreement of its own gets the English one.
    if (!QFile::exists(path))
        path = agreementPath(CLanguageManager::stringFromCodeLanguage(LanguageId::English));
    ASSERT_X_RETURN(QFile::exists(path), "Eula file doesn't exist");

    m_agreement->setText(readText(path));
    // setWindowFlags() hides a visible window, so this has to happen before the box is first
    // shown. As a popup, the box also closes on a click outside it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
}
