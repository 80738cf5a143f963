# Every library comes from a package in scripts/packages.txt, or from a newer Debian (CameraSupport.cmake).

find_package(Qt6 6.4 REQUIRED COMPONENTS
    Core DBus Gui LinguistTools Network Sql Svg SvgWidgets Test WebEngineCore WebEngineQuick WebEngineWidgets Widgets Xml)
find_package(GTest REQUIRED)
find_package(JPEG REQUIRED)
find_package(OpenMP REQUIRED COMPONENTS CXX)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(TIFF REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(Exiv2 REQUIRED IMPORTED_TARGET exiv2)
pkg_check_modules(Expat REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(GLib REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(Gtk REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(Lcms REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(Lensfun REQUIRED IMPORTED_TARGET lensfun)
pkg_check_modules(Log4cplus REQUIRED IMPORTED_TARGET log4cplus)
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4)
pkg_check_modules(Minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(Thunarx REQUIRED IMPORTED_TARGET thunarx-3)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb)

include(CameraSupport)

# Qt's test library defines each target's folders as macros, which no shared precompiled header can follow.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Debian's CMake files for oneDNN want OpenCL, which its CPU engine, the one used here, does without.
find_library(BRISA_DNNL_LIBRARY dnnl REQUIRED)
find_path(BRISA_DNNL_INCLUDE_DIR dnnl.hpp REQUIRED)
add_library(DNNL::dnnl UNKNOWN IMPORTED)
set_target_properties(DNNL::dnnl PROPERTIES
    IMPORTED_LOCATION "${BRISA_DNNL_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${BRISA_DNNL_INCLUDE_DIR}")
