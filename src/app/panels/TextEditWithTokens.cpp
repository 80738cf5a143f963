/*
 * Edits a renaming pattern in which each known tag is a single object character, drawn as a chip.
 * The tag and its displayed name travel in that character's format, so the cursor steps over a
 * chip and deletes it as one unit. setTextWithTokens turns a pattern into text and chips, and
 * textWithTokens turns them back. Typed and pasted text is filtered on the way in, while chips are
 * put in by code.
 */
#include "app/panels/TextEditWithTokens.h"

#include "app/config/RenamingTags.h"
#include "utils/core/FileNameStringValidator.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace {

// The same type has to be set on the chip's format and registered with the document's layout, or
// the chip is not drawn by the handler.
constexpr int kChipType = QTextFormat::UserObject + 1;
constexpr int kTagProperty = 1;
constexpr int kNameProperty = 2;
constexpr QChar kChip = QChar::ObjectReplacementCharacter;

constexpr int kChipMargin = 2;
/// Room below a chip, which brings its text level with the typed one.
constexpr int kChipLift = 2;
constexpr int kLineDistance = 3;

void insertChip(QTextCursor& cursor, const QString& displayedName, const QString& tag)
{
    QTextCharFormat format;
    format.setObjectType(kChipType);
    format.setProperty(kTagProperty, tag);
    format.setProperty(kNameProperty, displayedName);
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertText(kChip, format);
}

} // namespace

namespace BatchRenaming {

TokenCharReplObject::TokenCharReplObject(QObject* parent)
    : QObject(parent)
{
    m_label.setObjectName("charReplObject");
    // Applies the style sheet now, so that the first size hint already counts its font and
    // padding.
    m_label.ensurePolished();
}

QSizeF TokenCharReplObject::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    // A label of 40 by 16 pixels takes up 44 by 18: 2 on the left, 2 on the right and 2 below.
    // drawObject moves the label right by the same left margin.
    return labelFor(format).size().grownBy({kChipMargin, 0, kChipMargin, kChipLift});
}

void TokenCharReplObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                     const QTextFormat& format)
{
    labelFor(format).render(painter, rect.topLeft().toPoint() + QPoint(kChipMargin, 0));
}

// The returned label is shared and holds this chip's text only until the next call, so it must be
// used at once.
QLabel& TokenCharReplObject::labelFor(const QTextFormat& format)
{
    m_label.setText(format.stringProperty(kNameProperty));
    m_label.resize(m_label.sizeHint());
    return m_label;
}

} // namespace BatchRenaming

TextEditWithTokens::TextEditWithTokens(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    document()->setDocumentMargin(3);
    document()->documentLayout()->registerHandler(kChipType, new BatchRenaming::TokenCharReplObject(this));
}

void TextEditWithTokens::setTextWithTokens(const QString& pattern)
{
    using namespace FileRenamingTagConvertor;

    QTextCursor cursor(document());
    // One edit block makes the document report the replacement as a single change.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();

    qsizetype textStart = 0;
    for (const QRegularExpressionMatch& match : tagRegularExpression().globalMatch(pattern)) {
        // The empty format matters: without it, text after a chip would take over the chip's
        // format. For a known tag T, "aTb" becomes "a", a chip and "b".
        cursor.insertText(pattern.sliced(textStart, match.capturedStart() - textStart), {});
        if (const auto token = tokensData().find(match.captured()); token != tokensData().end())
            insertChip(cursor, token->translatedName(), token.key());
        textStart = match.capturedEnd();
    }
    cursor.insertText(pattern.sliced(textStart), {});

    QTextBlockFormat lines;
    lines.setLineHeight(kLineDistance, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(lines);
    cursor.endEditBlock();

    setTextCursor(cursor);
    // Undo must not lead back to the pattern that was shown before.
    document()->clearUndoRedoStacks();
}

QString TextEditWithTokens::textWithTokens() const
{
    QString pattern;
    QTextCursor cursor(document());
    // Plain text has one character per document position, so the index of a character also finds
    // its format.
    for (int position = 0; const QChar character : toPlainText()) {
        // A cursor has the format of the character before it.
        cursor.setPosition(++position);
        pattern += character == kChip ? cursor.charFormat().stringProperty(kTagProperty) : QString(character);
    }
    return pattern;
}

void TextEditWithTokens::insertToken(const QString& displayedName, const QString& tag)
{
    QTextCursor cursor = textCursor();
    insertChip(cursor, displayedName, tag);
    // Text typed next would otherwise carry the format of the chip.
    cursor.setCharFormat({});
    setTextCursor(cursor);
}

void TextEditWithTokens::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().contains(FileNameStringValidator::getRegularExpression()))
        QTextEdit::keyPressEvent(event);
}

bool TextEditWithTokens::canInsertFromMimeData(const QMimeData* source) const
{
    // textWithTokens takes this character for a chip and would replace a pasted one with a tag
    // property, so text that contains it is refused whole.
    return !source->text().contains(kChip) && QTextEdit::canInsertFromMimeData(source);
}

void TextEditWithTokens::insertFromMimeData(const QMimeData* source)
{
    // The paste shortcut comes here without asking first.
    if (canInsertFromMimeData(source))
        insertPlainText(source->text().remove(FileNameStringValidator::getRegularExpression()));
}
