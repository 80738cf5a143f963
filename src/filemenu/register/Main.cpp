// Adds the context menu to the file manager, or with --remove takes it away. The package's scripts call it.

#include "filemenu/Shell.h"

#include <iostream>

int main(int argc, char** argv)
{
    const bool remove = argc == 2 && std::string_view(argv[1]) == "--remove";
    if (argc > 1 && !remove) {
        std::cerr << "Usage: " << argv[0] << " [--remove]\n";
        return 2;
    }

    const Shell::Result result = remove ? DllUnregisterServer() : DllRegisterServer();
    if (result == Shell::Result::Ok || (remove && result == Shell::Result::NotFound))
        return 0;
    std::cerr << (result == Shell::Result::AccessDenied ? "Only root can change the file manager's extensions.\n"
                                                        : "The file manager's extensions could not be changed.\n");
    return 1;
}
