/*
 * Runs the graphical installer: it picks the user's language, asks for confirmation, then installs
 * the package embedded in the program while the window stays responsive. Cancelling counts as
 * success in the exit code; a missing desktop or a failed installation does not.
 */
#include "setup/Installer.h"
#include "setup/program/SetupDlg.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>

#include <unistd.h>

// The files that the linker put into this program.
extern const char packageBegin[] asm("_binary_package_deb_start");
// Marks the position just past the last byte, so end minus begin is the length.
extern const char packageEnd[] asm("_binary_package_deb_end");
extern const char iconBegin[] asm("_binary_icon_png_start");
extern const char iconEnd[] asm("_binary_icon_png_end");

namespace {

void setWindowIcon()
{
    g_autoptr(GInputStream) bytes = g_memory_input_stream_new_from_data(iconBegin, iconEnd - iconBegin, nullptr);
    g_autoptr(GdkPixbuf) icon = gdk_pixbuf_new_from_stream(bytes, nullptr, nullptr);
    if (icon)
        gtk_window_set_default_icon(icon);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace Setup;
    if (!gtk_init_check(&argc, &argv)) {
        std::cerr << "The installer needs a desktop.\n";
        return EXIT_FAILURE;
    }
    // Must come before the dialog is built, because its constructor copies the default icon into
    // the window.
    setWindowIcon();

    CSetupDlg dialog(languageOfLocale(g_get_language_names()[0]));
    const Language* const language = dialog.askForLanguage();
    if (!language)
        return EXIT_SUCCESS;

    const Elevation elevation = ::geteuid() == 0 ? Elevation::NotNeeded : Elevation::AskForPassword;
    // The lambda may capture by reference because showBusyDuring returns only after the work has
    // ended.
    if (dialog.showBusyDuring([&] { return installPackage({packageBegin, packageEnd}, language->id, elevation); }))
        return EXIT_SUCCESS;
    dialog.showInstallationError();
    return EXIT_FAILURE;
}
