#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The contract between a file manager's adapter and the menu library: counted objects that are reached only through
/// interfaces, so the host can tell when the library may be unloaded. All text is UTF-8.
namespace Shell {

enum class Result {
    Ok,
    /// The call worked and its answer is no.
    False,
    Failed,
    InvalidArgument,
    Unsupported,
    NoInterface,
    NoAggregation,
    ClassNotAvailable,
    OutOfMemory,
    InsufficientBuffer,
    NotFound,
    AccessDenied,
};

enum class InterfaceId { Unknown, ClassFactory, ShellExtInit, ContextMenu };

inline constexpr std::string_view kMenuHandlerClassId = "{5D3C9F41-8A27-4E6B-B1C0-92F4E7A6D318}";

/// Counts may change on any thread; everything else on an object is called from one thread.
class IUnknown
{
public:
    /// On success `*object` points to that interface and holds a reference of its own.
    virtual Result QueryInterface(InterfaceId id, void** object) = 0;
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown
{
public:
    virtual Result CreateInstance(IUnknown* outer, InterfaceId id, void** object) = 0;
    /// Keeps the library loaded while no object is alive.
    virtual Result LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

using Selection = std::vector<std::filesystem::path>;

class IShellExtInit : public IUnknown
{
public:
    /// Anything but `Ok` means that the handler has nothing to offer for these files.
    virtual Result Initialize(const Selection* selection) = 0;

protected:
    ~IShellExtInit() = default;
};

struct MenuItem
{
    enum Kind { Command, Submenu, Separator };

    Kind kind = Separator;
    int id = -1;
    std::string text = {};
    /// A name in the desktop's icon theme.
    std::string icon = {};
    std::vector<MenuItem> children = {};
};
using Menu = std::vector<MenuItem>;

struct MenuQuery
{
    size_t position = 0;
    /// Commands get ids from `firstId` up to, not including, `lastId`.
    int firstId = 0;
    int lastId = 0x7FFF;
    /// The host wants only the command that a double click runs.
    bool defaultOnly = false;
};

enum class CommandText { Verb, Help, Validation };

/// A command is named by its offset from the first id, or by a verb that is the same in every language.
class IContextMenu : public IUnknown
{
public:
    /// Returns how many of the inserted items carry an id.
    virtual int QueryContextMenu(Menu& menu, const MenuQuery& query) = 0;
    virtual Result InvokeCommand(int offset) = 0;
    virtual Result InvokeCommand(std::string_view verb) = 0;
    /// Writes a zero-terminated text, cut to fit if need be.
    virtual Result GetCommandString(int offset, CommandText kind, std::span<char> buffer) = 0;

protected:
    ~IContextMenu() = default;
};

/// Takes over one reference.
template <typename Interface>
std::shared_ptr<Interface> adopt(void* object)
{
    if (!object)
        return nullptr;
    return {static_cast<Interface*>(object), [](Interface* counted) { counted->Release(); }};
}

} // namespace Shell

extern "C" {
Shell::Result DllGetClassObject(std::string_view classId, Shell::InterfaceId id, void** object);
/// `False` while an object or a lock is alive.
Shell::Result DllCanUnloadNow();
/// These two add the extension to the file manager and take it away again, below $DPKG_ROOT when that is set.
Shell::Result DllRegisterServer();
Shell::Result DllUnregisterServer();
}
