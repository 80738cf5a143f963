/*
 * Puts a lightbox with its real controller, model and view on screen and gives tests short ways to
 * fill, click and read it. Photos enter through add(), which feeds the model directly, or through
 * import(), which takes the user's route and waits for its end. Tests then name a photo by its
 * base name, which item() and index() resolve, and compare rows() or selection() as plain strings.
 * The run, the window and the lightbox are shared by these helpers, and each test gets fresh ones.
 */
#pragma once

#include "app/browser/FileDataModelView.h"
#include "app/browser/LocalDriveController.h"
#include "app/controls/FakeRun.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileDataModelUtils.h"
#include "support/Look.h"
#include "support/Photos.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

/// A lightbox of four columns on screen, sorted by date. Photos go by their base names.
class LightboxFixture : public testing::Test
{
protected:
    // An upper limit of two minutes. A wait ends as soon as its condition holds, so only a failing
    // test takes that long.
    static constexpr int kPatienceMs = 120000;

    struct Shot
    {
        QString name;
        /// Day of May 2024 and time, to a fraction of a second after a point if need be.
        std::string when = "17 10:00:00";
        int iso = 200;
    };

    LightboxFixture()
    {
        // Comes before any widget exists, so that numbers and dates do not vary with the machine's
        // settings.
        QLocale::setDefault(QLocale::c());
        TestSupport::startPhotoServices();
        TestSupport::applyApplicationLook();
        lightbox = new CLocalDriveController(&run, &window);
        view = lightbox->view();
        // Attached while the model is still empty, so that every later change is checked.
        check(lightbox->viewModel());
        (new QVBoxLayout(&window))->setContentsMargins({});
        lightbox->setLayoutWidgetForView(&window);
        lightbox->applyImageSorting(Utils::ImageSortingMode::Date, false);
        window.resize(1000, 800);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    }

    static void check(QAbstractItemModel* model)
    {
        // An inconsistent model aborts the test at the faulty change. The tester is a child of the
        // model and goes with it.
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
    }

    static QString make(const Shot& shot)
    {
        // A time of 17 10:00:00.25 splits into the date 2024:05:17 10:00:00 and the fraction 25.
        // Without a point, find() gives npos and substr() takes the whole text.
        const std::size_t point = shot.when.find('.');
        return TestSupport::makeRawFile(shot.name + ".dng",
                                        {.iso = shot.iso,
                                         .date = "2024:05:" + shot.when.substr(0, point),
                                         .subSeconds = point == std::string::npos ? "" : shot.when.substr(point + 1)});
    }

    /// Goes past the controller, so nothing gets selected.
    void add(const QList<Shot>& shots)
    {
        QStringList paths;
        for (const Shot& shot : shots)
            paths.append(make(shot));
        TestSupport::addToModel(*lightbox->fileModel(), paths);
    }

    /// Answers how many files the lightbox took.
    size_t import(const QStringList& paths)
    {
        // The wait below counts only a signal that arrives while it runs, so the import has to
        // finish from the event loop. After a timeout the list is empty and the answer is 0.
        QSignalSpy finished(lightbox, &CLocalDriveController::fileImportingFinished);
        lightbox->addFilesByUser(QFileInfoList(paths.begin(), paths.end()));
        EXPECT_TRUE(finished.wait(kPatienceMs));
        return finished.value(0).value(0).value<size_t>();
    }

    CAbstractFileItemPtr item(const QString& name) const
    {
        for (const CFileItemPtr& candidate : lightbox->getFileList().items()) {
            // An output may share the base name of its raw file, so only raw sources match. An
            // unknown name gives a null pointer, which callers such as process() do not check for.
            if (candidate->isRawSource() && candidate->baseName() == name)
                return candidate;
        }
        return {};
    }

    QString process(const QString& name)
    {
        // The output has to be on disk before the photo is marked as processed with it.
        const QString output = TestSupport::makeOutputFile(item(name)->sourcePath(), Arvo::ExportType::Jpeg);
        TestSupport::markProcessed(*item(name), output);
        return output;
    }

    QModelIndex index(const QString& name) const { return lightbox->indexForItem(item(name)); }
    QModelIndex row(int number) const { return lightbox->viewModel()->index(number, 0); }

    /// A header is its day of the month or its ISO range, in brackets.
    static QString nameOf(const QModelIndex& index)
    {
        // Rows without an item are headers. One for 18 May reads [18], one without a date shows
        // its own text, and an invalid index gives an empty string.
        if (const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(index))
            return item->baseName();
        const QDate day = index.data(DisplayDateRole).toDate();
        return index.isValid() ? '[' + (day.isValid() ? QString::number(day.day()) : index.data().toString()) + ']'
                               : "";
    }

    /// The rows of the model, or those that the grid shows.
    QString rows(const QAbstractItemModel* model = nullptr) const
    {
        QStringList names;
        const QAbstractItemModel* source = model ? model : lightbox->viewModel();
        for (int row = 0; row < source->rowCount(); ++row) {
            // Folded photos are hidden rows of the view, so they drop out here. A model passed in
            // is listed in full.
            if (model || !view->isRowHidden(row))
                names.append(nameOf(source->index(row, 0)));
        }
        return names.join(' ');
    }

    QString selection() const
    {
        QStringList names;
        for (const QModelIndex& index : lightbox->selectedIndexes())
            names.append(nameOf(index));
        return names.join(' ');
    }

    void clickAt(const QPoint& position, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, position);
    }

    void click(const QModelIndex& index, Qt::KeyboardModifiers modifiers = {})
    {
        // The cell has to be in view, since a position outside the viewport would miss it.
        clickAt(view->visualRect(index).center(), modifiers);
    }

    template <typename Condition>
    static bool eventually(Condition condition)
    {
        // Keeps processing events between the checks, so timers and queued signals can bring the
        // condition about.
        return QTest::qWaitFor(condition, kPatienceMs);
    }

    // Members are destroyed in reverse order, so the run outlives the window and whatever the
    // window owns.
    FakeRun run;
    QWidget window;
    CLocalDriveController* lightbox;
    CFileDataModelView* view;
};
