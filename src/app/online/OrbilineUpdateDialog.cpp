#include "app/online/OrbilineUpdateDialog.h"

#include "utils/core/Constants.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kDialogSize(623, 488);
constexpr int kHeaderHeight = 71;
// Far beyond genuine notes. Qt reads HTML in time that grows with the number of tags times their nesting, and lays
// out a table within a table in about twice the time of the one within it, all on the GUI thread: notes from the
// server with a million nested tags held the program for more than a minute, and forty tables one within another
// for good. It lays out a word in time that grows with the square of its length, wrapping it line by line: a word of
// 200,000 letters took 1.5 s, and notes of one word of 11.5 million letters held the program for good.
constexpr qsizetype kMostTags = 5'000;
constexpr int kDeepestTables = 4;
constexpr qsizetype kLongestNotes = 100'000;

/// Shows the server's notes with nothing of the user's files: a picture that they name on the disk would be read
/// whole on the GUI thread, however large, and a device without end until memory runs out.
class ReleaseNotesBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        // What a data address holds came with the answer; the document decodes it itself when given nothing. Any
        // other address gets an empty resource, since for a null one the document would read the local file, and
        // for a picture that it cannot show it would load one by that name itself.
        if (name.scheme().compare("data", Qt::CaseInsensitive) == 0)
            return {};
        if (type == QTextDocument::ImageResource) {
            QImage nothing(1, 1, QImage::Format_ARGB32);
            nothing.fill(Qt::transparent);
            return nothing;
        }
        return QByteArray();
    }
};

bool tablesNestDeeperThan(const QTextFrame& frame, int levels)
{
    const QList<QTextFrame*> tables = frame.childFrames();
    return std::ranges::any_of(
        tables, [levels](const QTextFrame* table) { return levels == 0 || tablesNestDeeperThan(*table, levels - 1); });
}

} // namespace

OrbilineUpdateDialog::OrbilineUpdateDialog(QWidget* parent)
    : CKTBaseDialog(parent, Qt::FramelessWindowHint, true)
{
    setObjectName("uiOrbilineUpdateDialog");
    setWindowTitle(QCoreApplication::translate("uiOrbilineUpdateDialog", "New update available"));
    setFixedSize(kDialogSize);

    auto* const frame = createNamed<QFrame>("wRoundedFrame", this);
    createColumn(this)->addWidget(frame);
    QBoxLayout* const column = createColumn(frame);
    column->addWidget(createHeader());
    column->addWidget(createContent());
}

void OrbilineUpdateDialog::setReleaseNotes(const QString& html)
{
    if (canShow(html))
        m_description->setText(formatReleaseNotes(html));
    else
        m_description->setPlainText(tr("The release notes of this update cannot be shown."));
}

bool OrbilineUpdateDialog::canShow(const QString& html) const
{
    if (html.size() > kLongestNotes || html.count('<') > kMostTags)
        return false;
    // Read without being laid out; resources are asked of the description, which gives nothing of the user's.
    QTextDocument notes(m_description);
    notes.setHtml(html);
    return !tablesNestDeeperThan(*notes.rootFrame(), kDeepestTables);
}

QWidget* OrbilineUpdateDialog::createHeader()
{
    auto* const header = createNamed<QWidget>("wHeader", this);
    header->setFixedHeight(kHeaderHeight);

    auto* const title = createNamed<QLabel>("lbUpdateText", header);
    title->setText(
        QCoreApplication::translate("uiOrbilineUpdateDialog", "An update is available for %1").arg(kApplicationName));

    auto* const close = createNamed<QPushButton>("pbCloseDialog", header);
    close->setFlat(true);
    close->setAutoDefault(false);
    close->setFixedSize(16, 16);
    close->setIconSize(close->size());
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    QBoxLayout* const corner = createColumn(nullptr, {0, 7, 7, 0});
    corner->addWidget(close, 0, Qt::AlignTop);

    QBoxLayout* const row = createRow(header, {26, 0, 0, 0}, 18);
    row->addWidget(createSvgWidget("wUpdateIcon", ":/icons/Message/info_icon.svg", header, {34, 34}));
    row->addWidget(title, 1);
    row->addLayout(corner);
    return header;
}

QWidget* OrbilineUpdateDialog::createContent()
{
    auto* const content = createNamed<QWidget>("wContent", this);
    m_description = createNamed<ReleaseNotesBrowser>("description", content);
    m_description->document()->setDocumentMargin(10);
    // The browser cannot fetch a web page, and would go blank; a link to a local file is not the server's to give.
    m_description->setOpenLinks(false);

    QBoxLayout* const column = createColumn(content, {20, 20, 20, 20});
    column->addWidget(m_description);
    column->addWidget(createButtons());
    return content;
}

QWidget* OrbilineUpdateDialog::createButtons()
{
    auto* const box = createNamed<QFrame>("toolButtonBox", this);
    QBoxLayout* const row = createRow(box, {0, 36, 0, 0}, 11);
    const auto choose = [this](auto signal) {
        return [this, signal] {
            (this->*signal)();
            accept();
        };
    };

    auto* const skipLink = createNamed<QLabel>("skipUpdate", box);
    const QString span = R"(<span style="text-decoration: underline; font-size: 16px; color:#b1b0b0;">)";
    skipLink->setTextFormat(Qt::RichText);
    skipLink->setText(
        QString(R"(%1<a href="skip.this.update">%1%2</span></a></span>)").arg(span, tr("Skip this update")));
    skipLink->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(skipLink, &QLabel::linkActivated, this, choose(&OrbilineUpdateDialog::skip));
    row->addWidget(skipLink, 1);

    const auto addButton = [&](const QString& name, const QString& text, auto signal) {
        auto* const button = createNamed<QPushButton>(name, box);
        button->setText(text);
        connect(button, &QPushButton::clicked, this, choose(signal));
        row->addWidget(button);
        return button;
    };
    addButton("pbRemindMeLater", QCoreApplication::translate("uiOrbilineUpdateDialog", "Remind me later"),
              &OrbilineUpdateDialog::remindLater);
    QPushButton* const update = addButton("pbUpdate", QCoreApplication::translate("uiOrbilineUpdateDialog", "Update"),
                                          &OrbilineUpdateDialog::startUpdate);
    update->setDefault(true);
    update->setFocus();
    return box;
}

QString formatReleaseNotes(const QString& html)
{
    QFile styleSheet(":/css/checkForUpdateHtmlStyles.css");
    if (!styleSheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return QTextDocumentFragment::fromHtml(html).toPlainText();
    return QString(html).replace(QRegularExpression("<style .*</style>"),
                                 QString(R"(<style type="text/css">%1</style>)").arg(styleSheet.readAll()));
}
