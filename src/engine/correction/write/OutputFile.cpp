#include "engine/correction/write/OutputFile.h"

#include "engine/correction/decode/ImageError.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace Arvo::Write {
namespace {

constexpr std::uint64_t kWriteBackBytes = 8 << 20;

} // namespace

OutputFile::OutputFile(std::string path)
    : m_path(std::move(path))
    , m_descriptor(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
{
    if (m_descriptor < 0)
        fail();
}

OutputFile::~OutputFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    std::error_code ignored;
    if (!m_isFinished && std::filesystem::is_regular_file(std::filesystem::symlink_status(m_path, ignored)))
        std::filesystem::remove(m_path, ignored);
}

void OutputFile::append(ByteView bytes)
{
    overwrite(m_size, bytes);
    m_size += bytes.size();
    // Outputs are flushed before they take their names. Writing back what is complete while the rest is still being
    // written leaves less to wait for then. This only starts the writing, and a failure shows at the flush.
    if (m_size - m_writtenBack >= kWriteBackBytes) {
        ::sync_file_range(m_descriptor, off_t(m_writtenBack), off_t(m_size - m_writtenBack), SYNC_FILE_RANGE_WRITE);
        m_writtenBack = m_size;
    }
}

void OutputFile::overwrite(std::uint64_t offset, ByteView bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(::pwrite(m_descriptor, bytes.data(), bytes.size(), off_t(offset)));
        if (written <= 0)
            fail();
        bytes = bytes.subspan(std::size_t(written));
        offset += std::uint64_t(written);
    }
}

void OutputFile::finish()
{
    // Network file systems may report a failed write only now.
    if (::close(std::exchange(m_descriptor, -1)) != 0)
        fail();
    m_isFinished = true;
}

void OutputFile::fail() const
{
    const int error = errno;
    throw ImageError(error == ENOSPC || error == EDQUOT ? ImageStatusCode::DiskFull : ImageStatusCode::WriteFailed,
                     "Cannot write " + m_path + ": " + std::generic_category().message(error));
}

} // namespace Arvo::Write
