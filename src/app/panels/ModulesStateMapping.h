#pragma once

#include "app/optics/CafEnums.h"
#include "app/panels/ProcessingFlags.h"

/// The ModulesState that the panels show after a selection of modules.
inline int modulesStateFor(CafEnums::CafModuleUsingState usage)
{
    if (usage == CafEnums::eModulesForAll)
        return ModulesState::Ready;
    return usage == CafEnums::eModulesForSome ? ModulesState::Partial : ModulesState::None;
}
