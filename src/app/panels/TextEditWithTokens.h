#pragma once

#include <QLabel>
#include <QTextEdit>
#include <QTextObjectInterface>

namespace BatchRenaming {

/// Draws a token as a chip, in the look that the style sheets give a label named "charReplObject".
class TokenCharReplObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit TokenCharReplObject(QObject* parent);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    QLabel& labelFor(const QTextFormat& format);

    /// Never shown. One serves all chips, since styling a new one at each keystroke is slow.
    QLabel m_label;
};

} // namespace BatchRenaming

/// Edits a renaming pattern, in which each token is one chip. Characters that a file name may not hold can be neither
/// typed nor pasted, so a tag gets in only as a chip. GUI thread only.
class TextEditWithTokens : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEditWithTokens(QWidget* parent = nullptr);

    /// Unknown tags are dropped.
    void setTextWithTokens(const QString& pattern);
    QString textWithTokens() const;

    /// Inserts a chip at the cursor.
    void insertToken(const QString& displayedName, const QString& tag);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
