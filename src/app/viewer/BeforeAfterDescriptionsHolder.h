#pragma once

#include <QFileInfo>

#include <functional>

class DescriptionAfter;
class QLabel;
class QWidget;

/// Gives a picture widget its two captions: a label for the original and a list of the outputs. The widget owns and
/// places them. GUI thread only.
class BeforeAfterDescriptionsHolder
{
public:
    using TextGetter = std::function<QString()>;

    void setDescriptionData(const QString& beforeFilePath, const QFileInfoList& outputs);
    void setAfterDescriptionVisible(bool visible);
    /// Asked again whenever the language changes.
    void setBeforeDescriptionTextGetter(TextGetter getter);

    QLabel* beforeDescription() const { return m_before; }
    DescriptionAfter* afterDescription() const { return m_after; }

protected:
    enum class Mode {
        /// One caption: the label while there are no outputs, else the list.
        Single,
        /// The label is always shown.
        Split,
    };

    BeforeAfterDescriptionsHolder(QWidget* host, const QString& beforeObjectName, const QString& afterObjectName,
                                  Mode mode);
    ~BeforeAfterDescriptionsHolder() = default;

    void updateBeforeDescriptionText();
    void raiseDescriptions();
    void centerDescriptions(int width);
    void placeDescriptionsAroundSplit(int x);

private:
    DescriptionAfter* m_after;
    QLabel* m_before;
    const Mode m_mode;
    TextGetter m_beforeTextGetter;
};
