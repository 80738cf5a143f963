// The Thunar adapter as Thunar drives it: loaded as an extension module, asked for the items of a selection, and an
// item activated.

#include "TextFiles.h"

#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <gtk/gtk.h>
// One of its headers forgets to declare its functions as C.
extern "C" {
#include <thunarx/thunarx.h>
}

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <dlfcn.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using FileMenuTests::read;
using FileMenuTests::write;

/// Thunar's side of an extension module, which the extension registers its types with.
GType pluginType()
{
    // GObject type names are unique in a process and a second registration under the same name
    // fails, so the type is made on the first call and handed back by every later one.
    static const GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(GTypeModuleClass);
        info.instance_size = sizeof(GTypeModule);
        info.class_init = [](gpointer table, gpointer) {
            // g_type_module_use in SetUp calls load and gives up when it returns false. The
            // library itself is opened there with dlopen, so there is nothing left to load or
            // unload.
            G_TYPE_MODULE_CLASS(table)->load = [](GTypeModule*) -> gboolean { return true; };
            G_TYPE_MODULE_CLASS(table)->unload = [](GTypeModule*) {};
            // Always resident.
            G_OBJECT_CLASS(table)->get_property = [](GObject*, guint, GValue* value, GParamSpec*) {
                g_value_set_boolean(value, true);
            };
            // The setter has to exist because the overridden property can be written, but whatever
            // is written is dropped.
            G_OBJECT_CLASS(table)->set_property = [](GObject*, guint, const GValue*, GParamSpec*) {};
            // The provider plugin interface brings the property "resident", which a class that
            // implements it must provide. It is the only one handled here, so the getter does not
            // look at the property's number.
            g_object_class_override_property(G_OBJECT_CLASS(table), 1, "resident");
        };
        const GType made = g_type_register_static(G_TYPE_TYPE_MODULE, "BrisaPlugin", &info, GTypeFlags());
        GInterfaceInfo plugin{};
        plugin.interface_init = [](gpointer table, gpointer) {
            auto* calls = static_cast<ThunarxProviderPluginIface*>(table);
            calls->get_resident = [](const ThunarxProviderPlugin*) -> gboolean { return true; };
            calls->set_resident = [](ThunarxProviderPlugin*, gboolean) {};
            // The extension registers its types through this table. Passing them on to GTypeModule
            // ties them to this plugin object, just as add_interface does for the interfaces of
            // those types.
            calls->register_type = [](ThunarxProviderPlugin* plugin, GType parent, const gchar* name,
                                      const GTypeInfo* info, GTypeFlags flags) {
                return g_type_module_register_type(G_TYPE_MODULE(plugin), parent, name, info, flags);
            };
            calls->add_interface = [](ThunarxProviderPlugin* plugin, GType instance, GType interface,
                                      const GInterfaceInfo* info) {
                g_type_module_add_interface(G_TYPE_MODULE(plugin), instance, interface, info);
            };
        };
        g_type_add_interface_static(made, THUNARX_TYPE_PROVIDER_PLUGIN, &plugin);
        return made;
    }();
    return type;
}

/// A selected file, of which extensions ask only the location.
GType selectedFileType()
{
    static const GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(GObjectClass);
        info.instance_size = sizeof(GObject);
        const GType made = g_type_register_static(G_TYPE_OBJECT, "BrisaSelectedFile", &info, GTypeFlags());
        GInterfaceInfo fileInfo{};
        fileInfo.interface_init = [](gpointer table, gpointer) {
            static_cast<ThunarxFileInfoIface*>(table)->get_location = [](ThunarxFileInfo* file) {
                // The caller gets a reference of its own to release. The one stored under
                // "location" stays with the file object, so the location can be asked for
                // repeatedly.
                return G_FILE(g_object_ref(g_object_get_data(G_OBJECT(file), "location")));
            };
        };
        g_type_add_interface_static(made, THUNARX_TYPE_FILE_INFO, &fileInfo);
        return made;
    }();
    return type;
}

// Takes the preset elements without their root, which is added here. XDG_DATA_HOME must be set,
// since no path can be made from the null that getenv would otherwise return.
void writePresets(const std::string& presets)
{
    write(fs::path(std::getenv("XDG_DATA_HOME")) / "Arvo Labs/Arvo Brisa 4/Presets/own.xml",
          "<presets>" + presets + "</presets>");
}

// For string properties only: g_object_get hands out a copy, which g_autofree releases. A property
// that is not set comes as null and is returned as an empty string.
std::string propertyOf(ThunarxMenuItem* item, const char* name)
{
    g_autofree char* text = nullptr;
    g_object_get(item, name, &text, nullptr);
    return text ? text : "";
}

/// Takes the items over and finds them by their labels, in submenus too.
class Items
{
public:
    // The list and its references belong to this object from here on, so the caller must not free
    // it. An empty menu is a null list, which collect passes over.
    explicit Items(GList* items)
        : m_items(items)
    {
        collect(items);
    }
    ~Items() { thunarx_menu_item_list_free(m_items); }
    // A copy would free the same list a second time.
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;

    // Returns the first match, a parent coming before the items of its submenu. Without a match it
    // records a failure and returns null, and the test runs on.
    ThunarxMenuItem* labelled(const std::string& label) const
    {
        for (ThunarxMenuItem* item : m_all) {
            if (propertyOf(item, "label") == label)
                return item;
        }
        ADD_FAILURE() << "No item " << label;
        return nullptr;
    }

private:
    // Walks depth first: each item is noted, then its submenu is walked before the next item at
    // the same level.
    void collect(GList* items)
    {
        for (GList* item = items; item; item = item->next) {
            m_all.push_back(THUNARX_MENU_ITEM(item->data));
            ThunarxMenu* submenu = nullptr;
            // Adds a reference to the submenu, released below, and leaves null for an item that
            // has none.
            g_object_get(item->data, "menu", &submenu, nullptr);
            if (submenu) {
                GList* const children = thunarx_menu_get_items(submenu);
                collect(children);
                // This frees only the list and the references that came with it. The submenu still
                // holds its items and the parent item holds the submenu, so the pointers noted in
                // m_all stay valid.
                thunarx_menu_item_list_free(children);
                g_object_unref(submenu);
            }
        }
    }

    GList* m_items;
    // Borrowed pointers without references of their own, valid as long as m_items keeps the top
    // items and, through them, their submenus.
    std::vector<ThunarxMenuItem*> m_all;
};

class ThunarMenu : public testing::Test
{
protected:
    /// The extension and the menu library lie beside a stand-in for the main program, which writes its arguments
    /// into a pipe.
    void SetUp() override
    {
        for (const char* library : {"libExplorerMenuv4.so", "libExplorerMenuv4_thunar.so"})
            fs::copy(TestSupport::programFolder() / library, m_folder / library);
        // printf repeats its format for each argument, so a bar follows every one: the arguments
        // "--preset-name=A two" and "--batch-file=x" arrive as "--preset-name=A
        // two|--batch-file=x|". A space within an argument thus cannot be taken for the gap
        // between two.
        write(m_folder / "Brisav4", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.arguments\"\n");
        fs::permissions(m_folder / "Brisav4", fs::perms::owner_all);
        // Opening a pipe for reading waits until a writer opens it, and its end comes when the
        // writer closes it. A test can therefore read right after activating an item, where an
        // ordinary file might still be missing or half written.
        ASSERT_EQ(::mkfifo(arguments.c_str(), S_IRWXU), 0);

        // As Thunar loads its extensions, which stay loaded until it ends.
        void* const extension = ::dlopen((m_folder / "libExplorerMenuv4_thunar.so").c_str(), RTLD_NOW);
        // A failed assertion here skips the test's body but not TearDown, which is why that checks
        // m_provider for null.
        ASSERT_TRUE(extension) << ::dlerror();
        const auto initialize =
            reinterpret_cast<void (*)(ThunarxProviderPlugin*)>(::dlsym(extension, "thunar_extension_initialize"));
        const auto listTypes =
            reinterpret_cast<void (*)(const GType**, gint*)>(::dlsym(extension, "thunar_extension_list_types"));
        ASSERT_TRUE(initialize && listTypes);
        // This reference is never given back, because a GTypeModule must live on once types are
        // registered with it.
        auto* const plugin = G_TYPE_MODULE(g_object_new(pluginType(), nullptr));
        ASSERT_TRUE(g_type_module_use(plugin));
        initialize(THUNARX_PROVIDER_PLUGIN(plugin));
        const GType* types = nullptr;
        int count = 0;
        listTypes(&types, &count);
        // Also guards the access to types[0] below.
        ASSERT_EQ(count, 1);
        m_provider = g_object_new(types[0], nullptr);
    }

    void TearDown() override
    {
        if (m_provider)
            g_object_unref(m_provider);
    }

    /// Thunar's check of its window is left out: the extension has no use for one.
    GList* fileMenuItems(const std::vector<std::string>& paths) const
    {
        GList* files = nullptr;
        for (const std::string& path : paths) {
            GObject* const file = G_OBJECT(g_object_new(selectedFileType(), nullptr));
            // Hands the new location over to the file object, which releases it when it is
            // destroyed itself.
            g_object_set_data_full(file, "location", g_file_new_for_path(path.c_str()), g_object_unref);
            files = g_list_append(files, file);
        }
        GList* const items = THUNARX_MENU_PROVIDER_GET_IFACE(m_provider)
                                 ->get_file_menu_items(THUNARX_MENU_PROVIDER(m_provider), nullptr, files);
        // The files go before any item is activated, so an item that needs their paths later must
        // have kept them itself.
        g_list_free_full(files, g_object_unref);
        return items;
    }

    // Must stay declared before `arguments`, which is built from it.
    const fs::path m_folder = TestSupport::newScratchFolder();
    const fs::path arguments = m_folder / "Brisav4.arguments";
    gpointer m_provider = nullptr;
};

} // namespace

// The menu stays open while another program changes the presets: an item runs the preset that it names, or nothing.
TEST_F(ThunarMenu, AnItemRunsItsOwnPresetThoughThePresetsChangedSinceTheMenuOpened)
{
    writePresets(R"(<preset group="A" title="one" favorite="true"/><preset group="A" title="two" favorite="true"/>
        <preset group="B" title="three" favorite="true"/>)");
    const Items items(fileMenuItems({"/p/a.nef"}));
    EXPECT_EQ(propertyOf(items.labelled("to two"), "tooltip"), "A two");

    // Without "one" the others move up: "two" from position 1 to 0 and "three" from 2 to 1. An
    // item that remembered a position would now run its neighbour or nothing.
    writePresets(R"(<preset group="A" title="two" favorite="true"/><preset group="B" title="three" favorite="true"/>)");
    thunarx_menu_item_activate(items.labelled("to two"));
    EXPECT_THAT(read(arguments), testing::StartsWith("--preset-name=A two|--batch-file="));

    // "A one" is gone, so this must start nothing. The pipe is read only after the next
    // activation, and what arrives must begin with the arguments of "three".
    thunarx_menu_item_activate(items.labelled("to one"));
    thunarx_menu_item_activate(items.labelled("to three"));
    EXPECT_THAT(read(arguments), testing::StartsWith("--preset-name=B three|"));

    // The value is otherwise group, space and title, as in "A two"; here nothing stands before the
    // space.
    thunarx_menu_item_activate(items.labelled("Arvo Brisa 4: Process with standalone's settings"));
    EXPECT_THAT(read(arguments), testing::StartsWith("--preset-name= BrisaPresetLastUsed|"));
}

// The main program is told the group too: by their names alone, the first of the two would run whichever was clicked.
TEST_F(ThunarMenu, AnItemRunsItsOwnPresetThoughAnotherGroupAndTitleJoinToTheSameName)
{
    // Both join to "a b c": "a b" with "c", and "a" with "b c".
    writePresets(R"(<preset group="a b" title="c" favorite="true"/><preset group="a" title="b c" favorite="true"/>)");
    const Items items(fileMenuItems({"/p/a.nef"}));
    for (const auto& [label, group] : {std::pair("to b c", "a"), std::pair("to c", "a b")}) {
        thunarx_menu_item_activate(items.labelled(label));
        // The expression must match the whole text, so the group has to be the last argument. The
        // bars are escaped because a bare one would separate alternatives, and `[^|]*` accepts
        // whatever name the batch file has.
        EXPECT_THAT(read(arguments), testing::MatchesRegex("--preset-name=a b c\\|--batch-file=[^|]*\\|--preset-group="
                                                           + std::string(group) + "\\|"))
            << label;
    }
}
