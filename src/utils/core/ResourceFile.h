#pragma once

#include <QString>

/// Registers a file of compiled resources, as QResource::registerResource does, once every entry of its tree, and
/// every name and content that an entry points to, has been found to lie within the file. Qt follows those offsets
/// unchecked, so in a damaged file one that points past the end crashed the first look-up of a resource. Any thread.
bool registerResourceFile(const QString& path, const QString& mapRoot = {});
