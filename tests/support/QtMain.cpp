#include "support/Sandbox.h"

#include <QApplication>
#include <QThreadPool>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    const TestSupport::Sandbox sandbox;
    // BRISA_TEST_PLATFORM=xcb shows a test's windows on a real display.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("BRISA_TEST_PLATFORM", "offscreen").toUtf8());
    testing::InitGoogleMock(&argc, argv);

    const QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Arvo");
    QCoreApplication::setApplicationName("Arvo Brisa 4");

    const int result = RUN_ALL_TESTS();
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
