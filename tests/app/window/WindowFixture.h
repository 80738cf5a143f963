/*
 * Gives a test the real main window and drives it from outside through URL imports, drag events
 * and selection. The window has to exist before the other helpers are used, because they all work
 * on `window`, which is null until openWindow() or the test itself fills it. `log` is declared
 * before `window`, so it is created first and destroyed last, and it can take in messages for the
 * whole life of the window.
 */
#pragma once

#include "app/browser/LocalDriveController.h"
#include "app/photos/FileItem.h"
#include "app/photos/FilesCollectionList.h"
#include "app/processing/ProcessManager.h"
#include "app/window/QueueBrowserWindow.h"
#include "support/LogCapture.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/Photos.h"

#include <QAction>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

inline constexpr int kPatienceMs = 120'000;

// Runs the event loop while it waits, returns as soon as the condition holds and answers false
// after two minutes.
inline bool eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, kPatienceMs);
}

/// The real main window over the real processing manager. It opens with openWindow(), so that a test can prepare
/// the settings first.
class WindowFixture : public testing::Test
{
protected:
    ~WindowFixture() override
    {
        // The saver is stopped before the log is read, so that messages from the stopping are
        // checked too.
        CProcessManager::instance().stopImageSaver();
        EXPECT_EQ(log.lines().filter("ASSERT").join('\n').toStdString(), "");
    }

    void openWindow()
    {
        TestSupport::startPhotoServices();
        TestSupport::applyApplicationLook();
        // Destroys the old window first; the assignment alone would build the new one beside it.
        window.reset();
        window = std::make_unique<CQueueBrowserWindow>();
        window->activateToTopmost();
    }

    CLocalDriveController& lightbox() const { return *window->fileDataModelController(); }

    template <typename Child = QPushButton>
    Child& child(const char* objectName) const
    {
        auto* found = window->findChild<Child*>(objectName);
        if (!found)
            throw std::runtime_error(std::string("The window has no ") + objectName);
        return *found;
    }

    /// Answers the items, which are then selected.
    FileItemList import(const QStringList& paths)
    {
        // wait() counts signals that arrive after it is called, so the import has to finish from
        // the event loop, not within importUrls().
        QSignalSpy imported(&lightbox(), &CLocalDriveController::fileImportingFinished);
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        EXPECT_TRUE(window->importUrls(urls));
        EXPECT_TRUE(imported.wait(kPatienceMs));

        FileItemList items;
        for (const QString& path : paths)
            items.append(lightbox().getFileList().itemBySourcePath(QFileInfo(path)));
        return items;
    }

    /// The action with which the drop was taken.
    Qt::DropAction drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
        // With Shift held Qt proposes a move, so a CopyAction in the answer is the window's own
        // choice.
        QDragEnterEvent enter({5, 5}, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent release({5, 5}, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(window.get(), &release);
        return release.isAccepted() ? release.dropAction() : Qt::IgnoreAction;
    }

    void selectOnly(const FileItemList& items)
    {
        // Clearing comes first, because select() is then called for the given items alone.
        lightbox().selectAll(false);
        for (const CAbstractFileItemPtr& item : items)
            lightbox().select(true, lightbox().indexForItem(item));
    }

    TestSupport::LogCapture log;
    std::unique_ptr<CQueueBrowserWindow> window;
};
