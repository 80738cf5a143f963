#include "engine/correction/optics/data/LensProfile.h"
#include "engine/correction/optics/generator/ModuleSet.h"

#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using namespace Arvo::Optics;

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes << std::flush))
        throw std::runtime_error("cannot write " + path.string());
}

/// Everything is read back first, so that data which the engine would refuse fails the build instead.
void write(const ModuleSet& set, const fs::path& folder)
{
    for (const char* name : {"caf", "db"}) {
        fs::remove_all(folder / name);
        fs::create_directories(folder / name);
    }
    for (const auto& [id, bytes] : set.filesById) {
        readModule(bytes);
        writeFile(folder / "caf" / (id + std::string(kModuleExtension)), bytes);
    }
    // The catalogue comes last: the build takes it as the sign that all is there.
    const std::string catalogue = writeCatalogue(set.catalogue);
    readCatalogue(catalogue);
    writeFile(folder / "db" / "CAFList.db", catalogue);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Usage: make_optics_modules LENSFUN_DATA_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        write(convertLensfunData(argv[1]), argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "make_optics_modules: " << error.what() << '\n';
        return 1;
    }
}
