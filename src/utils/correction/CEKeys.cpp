#include "utils/correction/CEKeys.h"

const std::unordered_set<std::string> g_slowProcessingKeys{
    CeKey::kNoiseRemovalMethod.ascii(),
    CeKey::kNoiseDetailsPreservation.ascii(),
    CeKey::kNoiseLuminance.ascii(),
    CeKey::kChromaticAberrationActive.ascii(),
};
