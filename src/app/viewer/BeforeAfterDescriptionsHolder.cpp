/*
 * Gives the host two captions along its top edge and decides which of them shows, what they say
 * and where they sit. New outputs go to the list, and whether there are any then sets the
 * visibility. The label's text comes from a getter, which has to be set before an update is asked
 * for.
 */
#include "app/viewer/BeforeAfterDescriptionsHolder.h"

#include "app/viewer/DescriptionAfter.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>

using namespace ARVO_Brisav4;

BeforeAfterDescriptionsHolder::BeforeAfterDescriptionsHolder(QWidget* host, const QString& beforeObjectName,
                                                             const QString& afterObjectName, Mode mode)
    : m_after(createNamed<DescriptionAfter>(afterObjectName, host))
    , m_before(createNamed<QLabel>(beforeObjectName, host))
    , m_mode(mode)
{
    m_before->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_before->setAlignment(Qt::AlignCenter);
    setAfterDescriptionVisible(false);
}

void BeforeAfterDescriptionsHolder::setDescriptionData(const QString& beforeFilePath, const QFileInfoList& outputs)
{
    m_after->setData(beforeFilePath, outputs);
    setAfterDescriptionVisible(!outputs.isEmpty());
}

void BeforeAfterDescriptionsHolder::setAfterDescriptionVisible(bool visible)
{
    m_after->setVisible(visible);
    m_before->setVisible(!visible || m_mode == Mode::Split);
}

void BeforeAfterDescriptionsHolder::setBeforeDescriptionTextGetter(TextGetter getter)
{
    m_beforeTextGetter = std::move(getter);
    updateBeforeDescriptionText();
}

void BeforeAfterDescriptionsHolder::updateBeforeDescriptionText()
{
    ASSERT_X_RETURN(m_beforeTextGetter, "Before description text getter is not set");
    const QString text = m_beforeTextGetter();
    m_before->setText(text);
    m_before->adjustSize();
    // The list names its original with the same text, so both captions change together.
    m_after->setBeforeText(text);
}

void BeforeAfterDescriptionsHolder::raiseDescriptions()
{
    m_before->raise();
    m_after->raise();
}

void BeforeAfterDescriptionsHolder::centerDescriptions(int width)
{
    m_before->adjustSize();
    // With a width of 800 and a label 200 wide, the label starts at 300. A caption wider than that
    // gets a negative x.
    m_before->move((width - m_before->width()) / 2, 0);
    m_after->move((width - m_after->width()) / 2, 0);
}

void BeforeAfterDescriptionsHolder::placeDescriptionsAroundSplit(int x)
{
    m_before->adjustSize();
    // For a split at 400 and a label 100 wide, the label starts at 298 and the list at 401.
    m_before->move(x - m_before->width() - 2, 0);
    m_after->move(x + 1, 0);
}
