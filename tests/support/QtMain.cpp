#include "support/Sandbox.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QThreadPool>

#include <gmock/gmock.h>

namespace {

/// Each case gets settings of its own and leaves no work, object or locale behind for the next.
void resetQtAroundEachCase()
{
    TestSupport::addCaseReset(
        [] {
            // QSettings reads the folder of the user's settings once for the whole process.
            const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        },
        [locale = QLocale()] {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QLocale::setDefault(locale);
        });
}

} // namespace

int main(int argc, char** argv)
{
    const TestSupport::Sandbox sandbox;
    // BRISA_TEST_PLATFORM=xcb shows a test's windows on a real display.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("BRISA_TEST_PLATFORM", "offscreen").toUtf8());
    testing::InitGoogleMock(&argc, argv);

    const QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Arvo");
    QCoreApplication::setApplicationName("Arvo Brisa 4");
    resetQtAroundEachCase();
    TestSupport::isolateEachCase(sandbox);

    const int result = RUN_ALL_TESTS();
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
