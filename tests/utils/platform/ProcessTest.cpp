#include "utils/platform/Process.h"

#include "support/Files.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>

using namespace TestSupport;

// An application that photos are exported to outlives the run. It held the photo that the engine was reading as it
// started, and the log, for as long as it ran.
TEST(StartDetached, TheProgramHoldsNoFileThatThisProcessHasOpen)
{
    const QString folder = newScratchDir();
    const QString photo = writeFile(folder + "/being read.dng", "raw");
    const int descriptor = ::open(QFile::encodeName(photo).constData(), O_RDONLY);
    ASSERT_GE(descriptor, 0);

    // find opens its output as it starts and writes it whole as it ends; its standard streams are there at least.
    const QString seen = folder + "/open in the program.txt";
    ASSERT_TRUE(Platform::startDetached("find", {"/proc/self/fd/", "-mindepth", "1", "-fprintf", seen, "%l\\n"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(seen).contains("/dev/null"); }, 60'000));
    EXPECT_THAT(readFile(seen).toStdString(), testing::Not(testing::HasSubstr("being read.dng")));
    ::close(descriptor);
}
