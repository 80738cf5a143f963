/*
 * Hands the host a class factory that makes menu handlers, and registers the library through one
 * symbolic link in the extensions folder. Locks taken on the factory change the same count that
 * decides whether the library may be unloaded. Registering and unregistering need no factory.
 */
#include "filemenu/ContextMenuExt.h"
#include "filemenu/Desktop.h"

using namespace Shell;
namespace fs = std::filesystem;

namespace FileMenu {

std::atomic<int> objectCount = 0;

namespace {

class ClassFactory final : public Counted<IClassFactory>
{
public:
    Result QueryInterface(InterfaceId id, void** object) override
    {
        const bool served = id == InterfaceId::Unknown || id == InterfaceId::ClassFactory;
        return handOut(served ? static_cast<IClassFactory*>(this) : nullptr, object);
    }

    Result CreateInstance(IUnknown* outer, InterfaceId id, void** object) override
    {
        return outer ? Result::NoAggregation : createObject<ContextMenuExt>(id, object);
    }

    Result LockServer(bool lock) override
    {
        // Each lock needs its own unlock: after two locks and one unlock, one is still counted and
        // the library stays.
        objectCount += lock ? 1 : -1;
        return Result::Ok;
    }
};

/// The file manager loads every library in its extensions folder; a link to the adapter is our registration.
fs::path registrationLink()
{
    return environment("DPKG_ROOT") + BRISA_THUNAR_EXTENSIONS_DIR "/BrisaContextMenu.ExplorerMenuv4.so";
}

Result resultOf(const std::error_code& error)
{
    if (!error)
        return Result::Ok;
    return error == std::errc::permission_denied ? Result::AccessDenied : Result::Failed;
}

} // namespace
} // namespace FileMenu

using namespace FileMenu;

Result DllGetClassObject(std::string_view classId, InterfaceId id, void** object)
{
    return classId == kMenuHandlerClassId ? createObject<ClassFactory>(id, object) : Result::ClassNotAvailable;
}

Result DllCanUnloadNow()
{
    return objectCount > 0 ? Result::False : Result::Ok;
}

Result DllRegisterServer()
{
    const fs::path link = registrationLink();
    const fs::path adapter = libraryFolder() / "libExplorerMenuv4_thunar.so";
    std::error_code error;
    // Checked before the old link is touched, so a missing adapter leaves an earlier registration
    // in place.
    if (!fs::exists(adapter, error))
        return Result::NotFound;

    fs::create_directories(link.parent_path(), error);
    // create_symlink fails where the name is taken, so an old link goes first; finding none is no
    // error.
    if (!error)
        fs::remove(link, error);
    if (!error)
        fs::create_symlink(fs::proximate(adapter, link.parent_path(), error), link, error);
    return resultOf(error);
}

Result DllUnregisterServer()
{
    std::error_code error;
    const bool removed = fs::remove(registrationLink(), error);
    // No link gives false without an error, hence NotFound; a failed removal keeps its own result.
    return removed || error ? resultOf(error) : Result::NotFound;
}
