#pragma once

namespace CafEnums {

/// How many of the groups of images that the user was asked about have a module.
enum CafModuleUsingState { eModulesForAll = 3, eModulesForSome = 4, eModulesForNone = 5 };

} // namespace CafEnums
