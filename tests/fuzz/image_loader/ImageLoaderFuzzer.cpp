// Hands arbitrary bytes to the loaders, and develops whatever they accept.

#include <arvo/Agent.h>
#include <arvo/Save.h>

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace Arvo;

/// Larger images find nothing that small ones miss, and take all the time.
constexpr std::int64_t kMaxPixels = 1'000'000;

// The loaders want a path, so the bytes go into one memory file that is reused for all runs and
// reached through /proc. Each call replaces what the path of the previous call led to.
std::string fileWith(const std::uint8_t* data, std::size_t size)
{
    static const int descriptor = memfd_create("image", 0);
    // Emptying comes first, or the tail of a longer earlier input would remain behind a shorter
    // one.
    if (ftruncate(descriptor, 0) != 0 || pwrite(descriptor, data, size, 0) != ssize_t(size))
        std::abort();
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// Takes over the reference to the image; null means that the loader refused the bytes.
void develop(Image* loaded, ExportType type, bool denoises)
{
    const auto image = Ref<Image>::Adopt(loaded);
    if (!image || image->GetSize()->Area() > kMaxPixels)
        return;
    Agent agent(*image);
    const Target* const target = agent.AddTarget(CorrectionMode::Corrected, {{"NoiseActive", denoises},
                                                                             {"LightingActive", true},
                                                                             {"CropActive", true},
                                                                             {"CropAuto", true},
                                                                             {"OutputRotation", 1}});
    // The encoder does all its work while the output is thrown away.
    SaveImage(*target, "/dev/null", type, {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fileWith(data, size);
    ImageStatus status;
    const auto info = Ref<Image>::Adopt(LoadInfoImage(path, {}, status));
    // Looks at the stated size before any pixels are decoded: 1000 by 1000 just passes. develop
    // measures again, as the loaded image is what counts there.
    if (!info || info->GetMetadata()->GetRGBImageSize().Area() > kMaxPixels)
        return 0;
    // Derived from the length, so the same input repeats the same run and no byte is taken from
    // the file: 7 bytes give type 1.
    const auto type = ExportType(size % 3);
    develop(LoadSmallImage(path, status), type, false);
    // Under the sanitizers the denoiser takes as long as a hundred loads.
    develop(LoadFullImage(path, {}, status), type, std::accumulate(data, data + size, 0u) % 64 == 0);
    return 0;
}
