/*
 * Drives the file menu handler as a file manager would: get a class factory, create the handler,
 * initialise it with a selection, query the menu and invoke commands. The inputs are preset files,
 * a settings file and environment variables; the outputs are menu lines, a batch file in the
 * temporary folder and the arguments a started program receives. The batch file is tied to the
 * life of the handler, so the tests watch when it appears and goes.
 */
#include "TextFiles.h"

#include "filemenu/Shell.h"

#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <dlfcn.h>
#include <sys/stat.h>

using namespace Shell;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

using FileMenuTests::read;
using FileMenuTests::write;

void writePresets(const std::string& name, const std::string& presets)
{
    write(fs::path(std::getenv("XDG_DATA_HOME")) / "Arvo Labs/Arvo Brisa 4/Presets" / name,
          "<presets>" + presets + "</presets>");
}

std::vector<fs::path> batchFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
        if (entry.path().filename().string().starts_with("Args_"))
            files.push_back(entry.path());
    }
    return files;
}

// Null when Initialize refuses the selection. The entry point is a parameter so that a test can
// use a copy of the library it loaded itself.
std::shared_ptr<IContextMenu> openMenu(const Selection& selection,
                                       decltype(&DllGetClassObject) getClassObject = DllGetClassObject)
{
    void* object = nullptr;
    getClassObject(kMenuHandlerClassId, InterfaceId::ClassFactory, &object);
    adopt<IClassFactory>(object)->CreateInstance(nullptr, InterfaceId::ShellExtInit, &object);
    const auto handler = adopt<IShellExtInit>(object);
    if (handler->Initialize(&selection) != Result::Ok)
        return nullptr;
    // The new interface holds its own reference, so the object outlives the local handler released
    // on return.
    handler->QueryInterface(InterfaceId::ContextMenu, &object);
    return adopt<IContextMenu>(object);
}

// Each nesting level adds two spaces, since the recursion indents lines that are already indented.
std::vector<std::string> describe(const Menu& menu)
{
    std::vector<std::string> lines;
    for (const MenuItem& item : menu) {
        lines.push_back(item.kind == MenuItem::Separator ? "-" : std::to_string(item.id) + " " + item.text);
        for (const std::string& child : describe(item.children))
            lines.push_back("  " + child);
    }
    return lines;
}

/// The locale of a Turkish desktop, in which the lower case of I is a dotless ı. Few machines have it installed, so it
/// is compiled from its source.
void useTurkishLocale()
{
    const fs::path folder = TestSupport::newScratchFolder();
    const std::string command =
        "localedef -c -i tr_TR -f UTF-8 '" + (folder / "tr_TR.UTF-8").string() + "' 2>/dev/null";
    [[maybe_unused]] const int warned = std::system(command.c_str());
    ::setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_TRUE(std::setlocale(LC_ALL, "tr_TR.UTF-8"));
}

std::vector<std::string> menuOfOneRaw(const MenuQuery& query = {})
{
    Menu menu;
    // The handler is a temporary and dies after this statement; the menu it filled is described
    // afterwards.
    openMenu({"/p/a.nef"})->QueryContextMenu(menu, query);
    return describe(menu);
}

} // namespace

TEST(FileMenu, TheLibraryStaysWhileAnObjectOrALockIsAlive)
{
    void* object = nullptr;
    EXPECT_EQ(DllGetClassObject("{other}", InterfaceId::ClassFactory, &object), Result::ClassNotAvailable);
    EXPECT_EQ(DllGetClassObject(kMenuHandlerClassId, InterfaceId::ContextMenu, &object), Result::NoInterface);
    EXPECT_EQ(DllCanUnloadNow(), Result::Ok);

    // The order matters: the first round leaves a lock behind after the factory is gone, which
    // keeps the library loaded, and the second round takes that lock away.
    for (const bool lock : {true, false}) {
        ASSERT_EQ(DllGetClassObject(kMenuHandlerClassId, InterfaceId::ClassFactory, &object), Result::Ok);
        auto factory = adopt<IClassFactory>(object);
        EXPECT_EQ(factory->CreateInstance(factory.get(), InterfaceId::Unknown, &object), Result::NoAggregation);
        factory->LockServer(lock);
        factory.reset();
        EXPECT_EQ(DllCanUnloadNow(), lock ? Result::False : Result::Ok);
    }
}

TEST(FileMenu, TheBatchFileListsOnlyRawsAndGoesWithADismissedMenu)
{
    EXPECT_FALSE(openMenu({"/p/b.jpg", "/p/.nef", "/p/c.tiff"}));
    EXPECT_THAT(batchFiles(), IsEmpty());

    // Left out are the file that is no raw and the name with a line feed, which would otherwise
    // put a path of its own, /etc/y.nef, into the list. A lone carriage return is kept, as it does
    // not end a line.
    auto menu = openMenu({"/p/a.CR2", "/p/b.jpg", "/p/x\n/etc/y.nef", "/p/写真 \"1\".nef", "/p/c\r.nef"});
    ASSERT_EQ(batchFiles().size(), 1u);
    EXPECT_EQ(read(batchFiles()[0]), "/p/a.CR2\r\n/p/写真 \"1\".nef\r\n/p/c\r.nef\r\n");
    EXPECT_EQ(fs::status(batchFiles()[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    menu.reset();
    EXPECT_THAT(batchFiles(), IsEmpty());
}

TEST(FileMenu, KnowsRawFilesByTheirNamesInEveryLocale)
{
    useTurkishLocale();
    // The first three extensions contain a capital I, which this locale would lower to a dotless
    // ı, so that they would match no known extension. The last is not a raw file.
    const auto menu = openMenu({"/p/a.TIF", "/p/b.IIQ", "/p/c.ORI", "/p/d.TIFF"});
    ASSERT_EQ(batchFiles().size(), 1u);
    EXPECT_EQ(read(batchFiles()[0]), "/p/a.TIF\r\n/p/b.IIQ\r\n/p/c.ORI\r\n");
}

TEST(FileMenu, OffersTheFavouritesByGroup)
{
    // Only "true" in lower case marks a favourite, so "plain" stays out, as does the preset inside
    // the XML comment.
    writePresets("a.xml", R"(<preset subtitle="x" title="R&amp;D é" group="A" favorite="true"/>
        <preset title="plain" group="A" favorite="True"/> <!-- <preset title="gone" group="A" favorite="true"/> -->
        <preset title="t" group="KLAR" favorite="true"/>)");
    // Two equal presets in one group give a single "to t" below.
    writePresets("b.xml",
                 R"(<preset title="t" group="A" favorite="true"/><preset title="t" group="A" favorite="true"/>)");
    // From here on come files to be skipped whole: malformed, hidden, of XML 1.1, longer than 16
    // MiB, or nested 100 levels deep.
    writePresets("c.xml", R"(<preset title="malformed" group="A" favorite="true">)");
    writePresets(".hidden.xml", R"(<preset title="hidden" group="A" favorite="true"/>)");
    write(fs::path(std::getenv("XDG_DATA_HOME")) / "Arvo Labs/Arvo Brisa 4/Presets/g.xml",
          R"(<?xml version="1.1"?><presets><preset title="newer" group="A" favorite="true"/></presets>)");
    writePresets("d.xml", R"(<preset title="huge" group="A" favorite="true"/>)" + std::string(16 << 20, ' '));
    std::string notes;
    for (int level = 0; level < 100; ++level)
        notes = "<notes>" + notes + "</notes>";
    writePresets("e.xml", R"(<preset title="deep" group="A" favorite="true"/>)" + notes);
    // As the main program, it reads a file whose document type only names the document element, but none that
    // declares entities, which would be expanded anew at each reference. Where references that no declaration names
    // are passed over, it could not tell the name of the main program's preset, "E&x;" here.
    const std::pair<std::string, std::string> doctypes[] = {
        {"Named", "<!DOCTYPE presets>"},
        {"Elements", "<!DOCTYPE presets [<!ELEMENT presets ANY>]>"},
        {"Entity", R"(<!DOCTYPE presets [<!ENTITY t "typed">]>)"},
        {"Parameter", R"(<!DOCTYPE presets [<!ENTITY % t "typed">]>)"},
        {"Commented", R"(<!DOCTYPE presets [<!-- <!ENTITY t "typed"> -->]>)"},
        {"E&x;ternal", R"(<!DOCTYPE presets SYSTEM "presets.dtd">)"},
        {"Referen&x;ced", "<!DOCTYPE presets [%undeclared;]>"},
    };
    for (const auto& [title, doctype] : doctypes) {
        write(fs::path(std::getenv("XDG_DATA_HOME")) / "Arvo Labs/Arvo Brisa 4/Presets" / ("f-" + title + ".xml"),
              doctype + R"(<presets><preset title=")" + title + R"(" group="A" favorite="true"/></presets>)");
    }

    // Ids are dealt out in another order than the lines: first the standalone entry with 10, then
    // the groups with 11 and 12, then the presets. Presets follow the order of the file names, so
    // Elements comes before Named.
    EXPECT_THAT(menuOfOneRaw({.firstId = 10}),
                ElementsAre("11 Arvo Brisa 4: Process using A", "  13 to R&D é", "  14 to t", "  15 to Elements",
                            "  16 to Named", "12 Arvo Brisa 4: Process using KLAR", "  17 to t",
                            "10 Arvo Brisa 4: Process with standalone's settings", "-"));
    // When the ids run out, the menu is shortened: four of the nine lines remain.
    EXPECT_EQ(menuOfOneRaw({.lastId = 4}).size(), 4u);
    EXPECT_THAT(menuOfOneRaw({.defaultOnly = true}), IsEmpty());

    // Turning this setting off removes the KLAR group. The ids now start at 0, which the
    // standalone entry takes, so the first group has 1.
    write(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Arvo/Arvo Brisa 4.conf", "[General]\nshowLegacyOptions=0\n");
    ::setenv("LANGUAGE", "de_DE:en", 1);
    EXPECT_THAT(menuOfOneRaw(), ElementsAre("1 Arvo Brisa 4: Mit A verarbeiten", "  2 als R&D é", "  3 als t",
                                            "  4 als Elements", "  5 als Named", testing::_, "-"));
}

TEST(FileMenu, ReadsPresetsInTheEncodingsOfOneByteACharacter)
{
    const auto writeEncoded = [](const std::string& encoding, const std::string& title) {
        write(fs::path(std::getenv("XDG_DATA_HOME")) / "Arvo Labs/Arvo Brisa 4/Presets" / (encoding + ".xml"),
              R"(<?xml version="1.0" encoding=")" + encoding + R"("?><presets><preset title=")" + title
                  + R"(" group="A" favorite="true"/></presets>)");
    };
    writeEncoded("ISO-8859-1", "Caf\xe9");
    // The quotes and é of the second title are octal because a hex escape would swallow the C, a
    // and f that follow as further digits. Byte A4 is the euro sign in ISO-8859-15.
    writeEncoded("windows-1252", "\223Caf\351\224");
    writeEncoded("ISO-8859-15", "Caf\xe9 \xa4");
    // Bytes that stand for no character, and an encoding of several bytes a character.
    writeEncoded("windows-1250", "Broken \x81");
    writeEncoded("Shift_JIS", "\x83\x65");

    EXPECT_THAT(menuOfOneRaw(), ElementsAre("1 Arvo Brisa 4: Process using A", "  2 to Café", "  3 to Café €",
                                            "  4 to “Café”", testing::_, "-"));
}

TEST(FileMenu, ACommandStartsTheProgramBesideTheLibrary)
{
    const fs::path folder = TestSupport::newScratchFolder();
    fs::copy(TestSupport::programFolder() / "libExplorerMenuv4.so", folder / "menu.so");
    // Stands in for the program: it writes its arguments, each followed by a bar, to a file named
    // after itself.
    write(folder / "Brisav4", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.arguments\"\n");
    fs::permissions(folder / "Brisav4", fs::perms::owner_all);
    const fs::path arguments = folder / "Brisav4.arguments";
    // A named pipe makes the test wait for the program: reading blocks until the script opens the
    // pipe and ends when it closes it.
    ASSERT_EQ(::mkfifo(arguments.c_str(), S_IRWXU), 0);
    void* const library = ::dlopen((folder / "menu.so").c_str(), RTLD_NOW);
    ASSERT_TRUE(library);

    // The same title in two groups shows that the group is passed along, and its quotes, backslash
    // and dollar sign must arrive untouched by any shell.
    writePresets("a.xml", R"(<preset title='"t" \$x' group="A" favorite="true"/>
        <preset title='"t" \$x' group="B" favorite="true"/>)");
    auto handler =
        openMenu({"/p/a.nef"}, reinterpret_cast<decltype(&DllGetClassObject)>(::dlsym(library, "DllGetClassObject")));
    Menu menu;
    // Ids 0 to 4 are the standalone entry, the two groups and their presets. Id 1 is a group
    // heading and cannot be invoked; 3 is the preset in A and 4 the one in B.
    EXPECT_EQ(handler->QueryContextMenu(menu, {}), 5);
    const std::string batchArgument = "--batch-file=" + batchFiles().at(0).string() + "|";

    EXPECT_EQ(handler->InvokeCommand(1), Result::Failed);
    EXPECT_EQ(handler->InvokeCommand(3), Result::Ok);
    EXPECT_EQ(read(arguments), R"(--preset-name=A "t" \$x|)" + batchArgument + "--preset-group=A|");

    char verb[64];
    // Five characters are too few for the verb, which must be reported. The full verb then starts
    // the same command as id 4.
    EXPECT_EQ(handler->GetCommandString(4, CommandText::Verb, std::span(verb, 5)), Result::InsufficientBuffer);
    EXPECT_EQ(handler->GetCommandString(4, CommandText::Verb, verb), Result::Ok);
    EXPECT_EQ(handler->InvokeCommand(verb), Result::Ok);
    EXPECT_EQ(read(arguments), R"(--preset-name=B "t" \$x|)" + batchArgument + "--preset-group=B|");

    useTurkishLocale();
    EXPECT_EQ(handler->InvokeCommand("BRISAV4__BRISAPRESETLASTUSED"), Result::Ok);
    EXPECT_EQ(read(arguments), "--preset-name= BrisaPresetLastUsed|" + batchArgument);

    // Once a command has run, the batch file outlives the handler, because the started program may
    // still have to read it.
    handler.reset();
    EXPECT_EQ(batchFiles().size(), 1u);
}
