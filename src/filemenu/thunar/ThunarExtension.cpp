// Shows the items of the menu library in Thunar.

#include "filemenu/Shell.h"

#include <gtk/gtk.h>
// One of its headers forgets to declare its functions as C.
extern "C" {
#include <thunarx/thunarx.h>
}

#include <ranges>

#include <dlfcn.h>

using namespace Shell;

namespace {

GType providerType = 0;

/// Holds no handler: Thunar never frees some of the items, so a handler's batch file would stay for ever. The handler
/// made at the click reads the presets again, where one written or deleted since the menu opened moves the others to
/// new offsets: the command is known by the preset it runs. Its name alone may be that of two presets, group "a b"
/// with title "c" and group "a" with title "b c", but no two have both the same name and the same verb.
struct Command
{
    std::shared_ptr<const Selection> selection;
    std::string presetName;
    std::string verb;
};

/// Null when the library is missing. It stays loaded, since Thunar keeps its extensions until it ends.
std::shared_ptr<IClassFactory> loadFactory()
{
    Dl_info self{};
    std::error_code error;
    if (!::dladdr(&providerType, &self))
        return nullptr;
    const auto path = std::filesystem::canonical(self.dli_fname, error).replace_filename("libExplorerMenuv4.so");
    void* const library = error ? nullptr : ::dlopen(path.c_str(), RTLD_NOW);
    void* const entry = library ? ::dlsym(library, "DllGetClassObject") : nullptr;
    if (!entry) {
        g_warning("Cannot load %s", path.c_str());
        return nullptr;
    }
    void* factory = nullptr;
    reinterpret_cast<decltype(&DllGetClassObject)>(entry)(kMenuHandlerClassId, InterfaceId::ClassFactory, &factory);
    return adopt<IClassFactory>(factory);
}

/// Null when the library has nothing to offer for these files.
std::shared_ptr<IContextMenu> handlerFor(const Selection& selection)
{
    static const auto factory = loadFactory();
    void* object = nullptr;
    if (!factory || factory->CreateInstance(nullptr, InterfaceId::ShellExtInit, &object) != Result::Ok)
        return nullptr;

    const auto handler = adopt<IShellExtInit>(object);
    if (handler->Initialize(&selection) != Result::Ok)
        return nullptr;
    handler->QueryInterface(InterfaceId::ContextMenu, &object);
    return adopt<IContextMenu>(object);
}

Selection localPaths(GList* files)
{
    Selection paths;
    for (GList* file = files; file; file = file->next) {
        g_autoptr(GFile) location = thunarx_file_info_get_location(THUNARX_FILE_INFO(file->data));
        if (const char* const path = g_file_peek_path(location))
            paths.emplace_back(path);
    }
    return paths;
}

/// A single underscore would mark a shortcut key.
std::string menuLabel(const std::string& text)
{
    std::string label;
    for (const char character : text)
        label.append(character == '_' ? 2 : 1, character);
    return label;
}

/// Whole, however long.
std::string commandText(IContextMenu& handler, int offset, CommandText kind)
{
    std::string buffer(1024, '\0');
    while (handler.GetCommandString(offset, kind, buffer) == Result::InsufficientBuffer)
        buffer.assign(buffer.size() * 2, '\0');
    g_autofree char* valid = g_utf8_make_valid(buffer.c_str(), -1);
    return valid;
}

/// The id of the command that runs that preset; -1 when there is none.
int findCommand(IContextMenu& handler, const Menu& menu, const Command& command)
{
    for (const MenuItem& item : menu) {
        if (item.kind == MenuItem::Command && commandText(handler, item.id, CommandText::Help) == command.presetName
            && commandText(handler, item.id, CommandText::Verb) == command.verb) {
            return item.id;
        }
        if (const int child = findCommand(handler, item.children, command); child >= 0)
            return child;
    }
    return -1;
}

void runCommand(ThunarxMenuItem*, const Command* command)
{
    if (const auto handler = handlerFor(*command->selection)) {
        Menu menu;
        handler->QueryContextMenu(menu, {});
        if (const int id = findCommand(*handler, menu, *command); id >= 0)
            handler->InvokeCommand(id);
    }
}

ThunarxMenuItem* createItem(const MenuItem& source, IContextMenu& handler,
                            const std::shared_ptr<const Selection>& selection)
{
    const std::string presetName = commandText(handler, source.id, CommandText::Help);
    const std::string verb = commandText(handler, source.id, CommandText::Verb);
    ThunarxMenuItem* const item =
        thunarx_menu_item_new(verb.c_str(), menuLabel(source.text).c_str(), presetName.c_str(),
                              source.icon.empty() ? nullptr : source.icon.c_str());

    if (source.kind == MenuItem::Submenu) {
        // Appending walks the whole list each time, and a group may hold thousands of presets.
        ThunarxMenu* const submenu = thunarx_menu_new();
        for (const MenuItem& child : std::views::reverse(source.children)) {
            ThunarxMenuItem* const childItem = createItem(child, handler, selection);
            thunarx_menu_prepend_item(submenu, childItem);
            g_object_unref(childItem);
        }
        thunarx_menu_item_set_menu(item, submenu);
        g_object_unref(submenu);
    } else {
        g_signal_connect_data(
            item, "activate", G_CALLBACK(runCommand), new Command{selection, presetName, verb},
            [](gpointer command, GClosure*) { delete static_cast<Command*>(command); }, GConnectFlags());
    }
    return item;
}

GList* fileMenuItems(ThunarxMenuProvider*, GtkWidget*, GList* files)
{
    const auto selection = std::make_shared<const Selection>(localPaths(files));
    const auto handler = handlerFor(*selection);
    if (!handler)
        return nullptr;

    Menu menu;
    handler->QueryContextMenu(menu, {});
    GList* items = nullptr;
    for (const MenuItem& item : std::views::reverse(menu)) {
        // Thunar sets the items of its extensions apart by itself.
        if (item.kind != MenuItem::Separator)
            items = g_list_prepend(items, createItem(item, *handler, selection));
    }
    return items;
}

} // namespace

extern "C" {

void thunar_extension_initialize(ThunarxProviderPlugin* plugin)
{
    if (const char* const mismatch = thunarx_check_version(THUNARX_MAJOR_VERSION, THUNARX_MINOR_VERSION, 0)) {
        g_warning("Version mismatch: %s", mismatch);
        return;
    }
    thunarx_provider_plugin_set_resident(plugin, true);

    GTypeInfo type{};
    type.class_size = sizeof(GObjectClass);
    type.instance_size = sizeof(GObject);
    providerType =
        thunarx_provider_plugin_register_type(plugin, G_TYPE_OBJECT, "BrisaContextMenu", &type, GTypeFlags());

    GInterfaceInfo provider{};
    provider.interface_init = [](gpointer table, gpointer) {
        static_cast<ThunarxMenuProviderIface*>(table)->get_file_menu_items = fileMenuItems;
    };
    thunarx_provider_plugin_add_interface(plugin, providerType, THUNARX_TYPE_MENU_PROVIDER, &provider);
}

void thunar_extension_list_types(const GType** types, gint* count)
{
    *types = &providerType;
    *count = providerType ? 1 : 0;
}

// Thunar refuses an extension without this entry, but never calls it on a resident one.
void thunar_extension_shutdown() {}

} // extern "C"
