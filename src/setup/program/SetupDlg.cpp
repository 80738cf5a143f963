/*
 * Builds the installer's window and drives it through its stages. The constructor lays out the
 * widgets with the progress bar hidden, askForLanguage waits for the user's choice, and
 * showBusyDuring then locks the same window and keeps it painted while the work runs elsewhere.
 * GTK calls stay on the calling thread; the work must not make any. The controls are not enabled
 * again afterwards, so a window serves for one run.
 */
#include "setup/program/SetupDlg.h"

#include <gtk/gtk.h>

#include <future>
#include <string>

namespace Setup {
namespace {

constexpr int kMargin = 14;
constexpr int kWidth = 440;
constexpr int kIconSide = 48;
constexpr unsigned kPulseIntervalMs = 100;

} // namespace

CSetupDlg::CSetupDlg(const Language& userLanguage)
    : m_dialog(gtk_dialog_new_with_buttons(kProductName, nullptr, GTK_DIALOG_MODAL, "OK", GTK_RESPONSE_OK, "Cancel",
                                           GTK_RESPONSE_CANCEL, nullptr))
    , m_languageCombo(gtk_combo_box_text_new())
    , m_progress(gtk_progress_bar_new())
{
    gtk_dialog_set_default_response(GTK_DIALOG(m_dialog), GTK_RESPONSE_OK);
    gtk_window_set_resizable(GTK_WINDOW(m_dialog), false);
    gtk_window_set_position(GTK_WINDOW(m_dialog), GTK_WIN_POS_CENTER);
    gtk_widget_set_size_request(m_dialog, kWidth, -1);
    gtk_container_set_border_width(GTK_CONTAINER(m_dialog), kMargin);

    for (const Language& language : languages())
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_languageCombo), language.name);
    // The entry's position in the table is also its row in the list, so userLanguage must refer to
    // an element of languages() and not to a copy. French, for example, gives row 3.
    gtk_combo_box_set_active(GTK_COMBO_BOX(m_languageCombo), int(&userLanguage - languages().data()));
    gtk_widget_set_hexpand(m_languageCombo, true);

    GtkWidget* const prompt = gtk_label_new(userLanguage.prompt);
    gtk_label_set_xalign(GTK_LABEL(prompt), 0);

    // Frees the list but not the icons in it, which still belong to GTK. Without a default icon
    // the image stays empty.
    g_autoptr(GList) icons = gtk_window_get_default_icon_list();
    g_autoptr(GdkPixbuf) icon =
        icons ? gdk_pixbuf_scale_simple(GDK_PIXBUF(icons->data), kIconSide, kIconSide, GDK_INTERP_HYPER) : nullptr;

    GtkGrid* const grid = GTK_GRID(gtk_grid_new());
    gtk_grid_set_row_spacing(grid, kMargin / 2);
    gtk_grid_set_column_spacing(grid, kMargin);
    gtk_widget_set_margin_bottom(GTK_WIDGET(grid), kMargin);
    gtk_grid_attach(grid, gtk_image_new_from_pixbuf(icon), 0, 0, 1, 2);
    gtk_grid_attach(grid, prompt, 1, 0, 1, 1);
    gtk_grid_attach(grid, m_languageCombo, 1, 1, 1, 1);
    gtk_grid_attach(grid, m_progress, 1, 2, 1, 1);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(m_dialog))), GTK_WIDGET(grid));
    gtk_widget_show_all(GTK_WIDGET(grid));
    // Has to follow gtk_widget_show_all, which would make the bar visible again.
    gtk_widget_hide(m_progress);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(m_dialog), GTK_RESPONSE_OK));
}

CSetupDlg::~CSetupDlg()
{
    // The combo box and the progress bar are children of the dialog and go with it.
    gtk_widget_destroy(m_dialog);
}

const Language* CSetupDlg::askForLanguage()
{
    // Closing the window gives another response than OK and so counts as cancelling. The window
    // stays on screen after the call, ready for showBusyDuring.
    if (gtk_dialog_run(GTK_DIALOG(m_dialog)) != GTK_RESPONSE_OK)
        return nullptr;
    return &languages()[gtk_combo_box_get_active(GTK_COMBO_BOX(m_languageCombo))];
}

bool CSetupDlg::showBusyDuring(const std::function<bool()>& work)
{
    gtk_widget_set_sensitive(m_languageCombo, false);
    for (const int button : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL})
        gtk_dialog_set_response_sensitive(GTK_DIALOG(m_dialog), button, false);
    // A handler that returns true stops GTK from destroying the window, whose progress bar the
    // timer still uses.
    g_signal_connect(m_dialog, "delete-event", G_CALLBACK(gtk_true), nullptr);
    gtk_widget_show(m_progress);

    const auto pulse = [](gpointer progress) {
        gtk_progress_bar_pulse(GTK_PROGRESS_BAR(progress));
        return gboolean(G_SOURCE_CONTINUE);
    };
    const guint timer = g_timeout_add(kPulseIntervalMs, pulse, m_progress);
    std::future<bool> result = std::async(std::launch::async, work);
    // gtk_main_iteration sleeps until there is an event. The timer wakes it about every 100 ms, so
    // the end of the work is noticed even when the user does nothing.
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        gtk_main_iteration();
    g_source_remove(timer);
    gtk_widget_hide(m_dialog);
    // An exception thrown by the work comes out here, after the timer is gone.
    return result.get();
}

void CSetupDlg::showInstallationError()
{
    GtkWidget* const box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK,
                                                  "The installation failed, please try again later.");
    gtk_window_set_title(GTK_WINDOW(box), (std::string(kProductName) + " Installation error").c_str());
    gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

} // namespace Setup
