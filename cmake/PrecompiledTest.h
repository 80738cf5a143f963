// Precompiled for the tests that use Qt.

#include "../tests/support/Printers.h"
#include "PrecompiledQt.h"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
