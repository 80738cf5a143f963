// Develops one file with the engine alone, for measuring it and for looking at its results.

#include <arvo/Agent.h>
#include <arvo/CalibrationModule.h>
#include <arvo/Exception.h>
#include <arvo/Save.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace Arvo;

constexpr char kUsage[] = R"(Usage: arvo_develop INPUT OUTPUT [KEY=VALUE]...

The extension of OUTPUT (jpg, tif or dng) chooses the format, and OUTPUT never replaces INPUT. A KEY is a parameter
of the engine, such as NoiseLuminance=60, a save option, such as JPEGQuality=80 or TIFFCompression=true, or one of
these:

  method=NAME    off, norv (the default), klar, neoklar, qm or qm2s
  module=FILE    an optics module; distortion, vignetting and chromatic aberration are then corrected
  joint=FILE     the weights of a joint network (train/joint.py --export), which then denoises and demosaics a
                 Bayer file in place of the method's path, told the noise measured in the file
  blend=FILE     the weights of a blending network (train/joint.py --export of a blending design), the same
  xtrans=FILE    the weights of a corrector of X-Trans cells (train/export --out), which then corrects an
                 X-Trans file in place of the built-in ones, after the passes it learned on
  demosaic=FILE  the weights of a demosaicing network (train/demosaic.py --export), which then serves NeoKLAR,
                 NeoKLAR QM and NeoKLAR QM2s in place of the built-in ones, whatever its work
  preview=true   develop the embedded preview
  cancel=MS      cancel after so many milliseconds, and print how long stopping took
  times=true     print how long loading and saving took
)";

// Maps the names on the command line to the engine's values for NoiseRemovalMethod. "off" has no
// entry, since parametersFor handles it before looking here.
const std::map<std::string, std::string> kMethods{{"norv", "standard"},
                                                  {"klar", "ultra"},
                                                  {"neoklar", "DeepRaw2RGB"},
                                                  {"qm", "DeepRaw2RGBv2"},
                                                  {"qm2s", "DeepRaw2RGBv4"}};

const std::map<FileFormat, ExportType> kExportTypes{
    {FileFormat::Jpeg, ExportType::Jpeg}, {FileFormat::Tiff, ExportType::Tiff}, {FileFormat::Dng, ExportType::Dng}};

// Serves both as the clock for the printed times and as the cancel test that develop hands to the
// engine through Progress. It starts when it is constructed.
class Stopwatch : public Testable
{
public:
    explicit Stopwatch(double cancelAfter)
        : m_cancelAfter(cancelAfter)
    {}

    double milliseconds() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }

    // Negative until the cancel is due: with cancel=500 it is -100 after 400 ms and 20 after 520
    // ms.
    double sinceCancel() const { return milliseconds() - m_cancelAfter; }
    // A limit of zero or less means no cancel, so the first test keeps a run without the cancel
    // key from stopping at once.
    bool IsCancelled() const override { return m_cancelAfter > 0 && sinceCancel() >= 0; }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    double m_cancelAfter;
};

/// The whole text as a number of type T, or nothing.
template <typename T>
std::optional<T> number(const std::string& text)
{
    // from_chars takes the longest prefix that is a number, so the test of stop against the end
    // refuses trailing characters: "1.2.3" parsed as a double stops before ".3" and gives nothing.
    T value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

// Chooses the type of a value from its spelling alone: "true" is a bool, "60" an int, "0.5" a
// double, and "weights.bin" stays text. The whole argument is passed along only for the error
// message.
Value parseValue(const std::string& argument, const std::string& text)
{
    if (text == "true" || text == "false")
        return text == "true";
    // Any character outside this set makes the value text, so "1e5" and "+5" are text too. An
    // empty value is also text, which lets "module=" mean no module.
    if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos)
        return text;
    if (text.find('.') == std::string::npos) {
        if (const std::optional<int> whole = number<int>(text))
            return *whole;
    } else if (const std::optional<double> real = number<double>(text)) {
        return *real;
    }
    // Reached by text made of number characters that is no number, such as "1-2", and by a whole
    // number too large for an int, such as 3000000000.
    throw Exception("Not a number, or out of range: " + argument);
}

Dictionary parseKeys(const std::vector<std::string>& arguments)
{
    Dictionary keys;
    for (const std::string& argument : arguments) {
        // Splits at the first equals sign, so a value may hold others: "module=/a=b" gives the key
        // "module" and the value "/a=b". An empty value passes, an empty key does not.
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0)
            throw Exception("Not a KEY=VALUE pair: " + argument);
        keys.SetValueForKey(argument.substr(0, equals), parseValue(argument, argument.substr(equals + 1)));
    }
    return keys;
}

// Gives the quarter turns that bring the image upright, from its EXIF orientation: 3 gives 2, 6
// gives 1 and 8 gives 3. The mirrored orientations 2, 4, 5 and 7 yield only a turn. Without EXIF
// data, or with a value above 8, the answer is 0.
int uprightTurns(const Metadata::Metadata& metadata)
{
    constexpr int kTurns[] = {0, 0, 0, 2, 2, 3, 1, 1, 3};
    const Exif* const exif = metadata.GetExifRepresentation();
    const unsigned orientation = exif ? exif->GetValue(Exif::kMetaDataOrientationKey).AsUnsignedInt() : 0;
    return orientation < std::size(kTurns) ? kTurns[orientation] : 0;
}

// Builds the engine's parameters from defaults and from the method, then merges in the user's
// keys. The keys are not filtered, so those that this program reads itself, such as "times", are
// passed on too.
Dictionary parametersFor(const Image& image, const Dictionary& keys)
{
    Dictionary parameters{{"OutputRotation", uprightTurns(*image.GetMetadata())},
                          {"DistortionActive", true},
                          {"DistortionKeepRatio", true},
                          {"VignettingActive", true},
                          {"ChromaticAberrationActive", true}};
    if (const std::string method = keys.GetString("method", "norv"); method != "off") {
        if (!kMethods.contains(method))
            throw Exception("Unknown method: " + method);
        parameters.SetValueForKey("NoiseActive", true);
        parameters.SetValueForKey("NoiseRemovalMethod", kMethods.at(method));
    }
    parameters.AddEntriesFromDictionary(keys);
    return parameters;
}

// Wrong arguments and an unusable module throw, which main turns into exit code 2. Failures of
// loading, saving and renaming come back as a status. The output's format and path are checked
// before loading, so a mistake there costs no development.
ImageStatus develop(const std::string& input, const std::string& output, const Dictionary& keys, const Stopwatch& clock)
{
    const auto type = kExportTypes.find(GetFileFormatFromPath(output));
    if (type == kExportTypes.end())
        throw Exception("Unknown output format: " + output);
    // An output that does not exist yet is the usual case. With the error code the comparison then
    // answers false instead of throwing. It compares the files themselves, so a link to the input
    // is caught as well.
    std::error_code missing;
    if (std::filesystem::equivalent(input, output, missing))
        throw Exception("The output would replace the input: " + output);

    // Holds a pointer to the clock, which must outlive it. The same object goes to loading and
    // saving, so a cancel can fall in either.
    Progress progress(&clock);
    ImageStatus status;
    const auto image = Ref<Image>::Adopt(keys.GetBool("preview", false) ? LoadSmallImage(input, status, &progress)
                                                                        : LoadFullImage(input, {}, status, &progress));
    if (!image)
        return status;
    const double loaded = clock.milliseconds();

    Agent agent(*image);
    if (const std::string path = keys.GetString("module"); !path.empty()) {
        const auto module = Ref<CalibrationModule>::Adopt(new CalibrationModule(path));
        if (!module->Load() || !agent.SetProfile(*module))
            throw Exception("Cannot use the module " + path);
    }
    const Target* const target = agent.AddTarget(CorrectionMode::Corrected, parametersFor(*image, keys));
    // The engine empties the file that it writes first, and removes what it wrote when it fails: the file that the
    // output replaces stays as it was until the new one is whole. The partial name is short, so that an output whose
    // name is as long as the volume takes can have one beside it.
    const std::filesystem::path partial =
        std::filesystem::path(output).parent_path() / (".arvo_develop." + std::to_string(::getpid()) + ".part");
    // The format is passed explicitly, since the partial name ends in ".part" and says nothing
    // about it.
    status = SaveImage(*target, partial.string(), type->second, keys, {}, &progress);
    if (status.IsError()) {
        // Messages should name the file that the user asked for, not the partial one. The search
        // resumes behind the inserted text, so an output whose path contains the partial path
        // cannot make the loop endless.
        for (std::size_t at = status.message.find(partial.string()); at != std::string::npos;
             at = status.message.find(partial.string(), at + output.size()))
            status.message.replace(at, partial.string().size(), output);
    } else {
        std::error_code error;
        // Both names are in the same folder, so this is a rename within one file system, which
        // puts the new file in the old one's place in a single step.
        std::filesystem::rename(partial, output, error);
        if (error) {
            // A failure to remove the partial file is ignored, so that the message tells why the
            // rename failed.
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return {ImageStatusCode::WriteFailed, "Cannot name the output " + output + ": " + error.message()};
        }
    }
    if (keys.GetBool("times", false))
        std::cout << "load " << int(loaded) << " ms, develop and save " << int(clock.milliseconds() - loaded)
                  << " ms\n";
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << kUsage;
        return 2;
    }
    // A write beyond the limit on the size of files fails then, as on a full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        // With only INPUT and OUTPUT given, argc is 3 and the range is empty.
        const Dictionary keys = parseKeys({argv + 3, argv + argc});
        // The engine reads the joint network's weights from its environment, since no user chooses them.
        if (const std::string weights = keys.GetString("joint"); !weights.empty())
            setenv("ARVO_JOINT_WEIGHTS", weights.c_str(), 1);
        if (const std::string weights = keys.GetString("blend"); !weights.empty())
            setenv("ARVO_BLEND_WEIGHTS", weights.c_str(), 1);
        if (const std::string weights = keys.GetString("xtrans"); !weights.empty())
            setenv("ARVO_XTRANS_WEIGHTS", weights.c_str(), 1);
        if (const std::string weights = keys.GetString("demosaic"); !weights.empty())
            setenv("ARVO_DEMOSAIC_WEIGHTS", weights.c_str(), 1);
        // Constructed after the keys are parsed and the environment is set, so the cancel delay
        // and the load time count from here.
        const Stopwatch clock(keys.GetDouble("cancel", 0));
        const ImageStatus status = develop(argv[1], argv[2], keys, clock);
        // The time printed runs from the moment the cancel was due until develop returned, so it
        // includes the release of the image and the agent.
        if (status.code == ImageStatusCode::Cancelled)
            std::cout << "stopped " << int(clock.sinceCancel()) << " ms after the cancel\n";
        else if (status.IsError())
            std::cerr << argv[1] << ": " << status.code << ": " << status.message << '\n';
        return status.IsError();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}
