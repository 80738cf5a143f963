#pragma once

#include "app/common/AppContext.h"

#include <QString>

/// True when the name of an option, that is an argument beginning with "-", up to any "=", contains the text. The
/// program name is none.
bool hasCmdLineSwitch(int argc, const char* const* argv, const char* text);

/// The kind that the mode words in the arguments ask for. Works before there is an application object.
ApplicationKind applicationKindFor(int argc, const char* const* argv);

/// The single-instance key: instances of different kinds never see each other.
QString applicationIdFor(ApplicationKind kind);

/// Empty for the standalone application, which keeps the name of the program file.
QString applicationNameFor(ApplicationKind kind);
