// cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_saver_protocol
// build-fuzz/bin/fuzz_saver_protocol -max_total_time=600 CORPUS tests/fuzz/saver_protocol/corpus
//
// The bytes are what a peer sends over the saver's socket: frames one after another, as a connection takes them from
// what it has received. Each command read must write a frame that reads back as itself, and every part of that frame
// must read as one that waits for more rather than as garbage, which would drop the peer.

#include "utils/saving/IpcCommand.h"

#include <arvo/Logging.h>

#include <QBuffer>
#include <QDataStream>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkPartsWait(const QByteArray& frame)
{
    // Every part of a short frame; of a long one, parts spread over it, which keeps a run quick.
    const qsizetype step = std::max<qsizetype>(1, frame.size() / 16);
    for (qsizetype size = 0; size < frame.size(); size += step) {
        QDataStream stream(frame.left(size));
        check(!IpcCommand::read(stream));
        check(stream.status() == QDataStream::ReadPastEnd);
    }
}

void checkCommand(const IpcCommand& command)
{
    const QByteArray frame = command.toFrame();
    check(!frame.isEmpty());

    QDataStream stream(frame);
    const std::unique_ptr<IpcCommand> again = IpcCommand::read(stream);
    check(again != nullptr && stream.atEnd() && again->id() == command.id());
    check(again->toFrame() == frame);
    checkPartsWait(frame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Arvo::SetDefaultLoggerMinimumLevel(Arvo::LogLevel::Off);
    const QByteArray received = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(received);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    while (const std::unique_ptr<IpcCommand> command = IpcCommand::read(stream)) {
        checkCommand(*command);
        // As the connection does: each command is read from a stream of its own over what is left.
        stream.resetStatus();
    }
    check(stream.status() == QDataStream::ReadPastEnd || stream.status() == QDataStream::ReadCorruptData);
    return 0;
}
