/*
 * Answers the arrival of an external drive, either from stored settings or through a box that does
 * not block. While the question is open, arrivals move a folder to the end of m_folders,
 * departures remove it, and the answer takes the last one. Opening the folder is left to the
 * receiver of openRequested.
 */
#include "app/modes/DriveQuestion.h"

#include "app/common/SettingsManager.h"
#include "app/controls/DaemonMessageBox.h"
#include "utils/core/Constants.h"

#include <QCoreApplication>

// Defined here because unique_ptr needs the complete DaemonMessageBox to delete it, and the header
// only declares that class.
DriveQuestion::DriveQuestion() = default;
DriveQuestion::~DriveQuestion() = default;

void DriveQuestion::onExternalDirFound(const QString& folder)
{
    if (!CSettingsManager::isAutoShowDriveConnectionDialog()) {
        if (CSettingsManager::autoOpenQueueBrowserWhenDriveConnected().value_or(false))
            emit openRequested(folder);
        return;
    }

    // A new box each time has the current language, and no tick left from the last answer.
    if (!m_box || !m_box->isVisible()) {
        m_folders.clear();
        const QString question =
            QCoreApplication::translate("CApplication", "An external drive or SD card with photos was detected.\n"
                                                        "Do you want to open it in %1?");
        m_box.reset(DaemonMessageBox::create(question.arg(kApplicationName)));
        // Queued, so that the box has finished accepting before the receivers of openRequested
        // run.
        connect(
            m_box.get(), &QDialog::accepted, this, [this] { onAnswered(true); }, Qt::QueuedConnection);
        connect(m_box.get(), &QDialog::rejected, this, [this] { onAnswered(false); });
    }
    // Arrivals A, B, A leave B, A: the repeated drive becomes the latest and is not listed twice.
    m_folders.removeAll(folder);
    m_folders.append(folder);
    m_box->show();
    m_box->activateWindow();
}

void DriveQuestion::onExternalDirGone(const QString& folder)
{
    m_folders.removeAll(folder);
    if (m_box && m_box->isVisible() && m_folders.isEmpty())
        m_box->hide();
}

void DriveQuestion::onAnswered(bool open)
{
    m_box->hide();
    if (m_box->isRememberChoiceChecked()) {
        // Either answer is stored. With the dialog switched off, onExternalDirFound then acts on
        // it without asking.
        CSettingsManager::setAutoOpenQueueBrowserWhenDriveConnected(open);
        CSettingsManager::setAutoShowDriveConnectionDialog(false);
    }
    // One answer, about the latest drive.
    const QString folder = m_folders.value(m_folders.size() - 1);
    m_folders.clear();
    if (open)
        emit openRequested(folder);
}
