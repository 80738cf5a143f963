#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Stage.h"
#include "engine/correction/learned/DemosaicNetwork.h"

#include <memory>
#include <span>

namespace Arvo::Learned {

/// Whether the network corrects the hand-made result of a method. The build chooses: see BRISA_LEARNED_METHODS.
bool isLearned(Denoise::Method method);

/// The mosaic in full colour and denoised. A clean file that demosaicNetworkFor gives a network of `demosaicing` is
/// demosaiced by it and denoised in full colour; within a fifth of the most noise the network serves, either way, that
/// result fades into the other path's, so that the result does not jump as the measured noise crosses it. Otherwise a
/// method that `learned` names, on a mosaic whose filter a built-in network's cells fit, is denoised by hand, then
/// corrected by the network; everything else is the hand-made stage alone.
/// Where not `withinTime`, a network on cells serves the method whatever its work.
std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method),
                                                   std::span<const DemosaicNetwork> demosaicing,
                                                   bool withinTime = true);

/// The same with the built-in demosaicing networks, read only for a method that one may serve. Where the environment's
/// ARVO_JOINT_WEIGHTS names the weights of a joint network, or ARVO_BLEND_WEIGHTS those of a blending network, for
/// measuring it, a Bayer file is that network's alone;
/// where ARVO_XTRANS_WEIGHTS names those of a corrector of X-Trans cells, it corrects X-Trans files in place of the
/// built-in ones; where ARVO_DEMOSAIC_WEIGHTS names those of a demosaicing network, it serves in place of the built-in
/// ones, whatever its work.
std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method) = isLearned);

/// Of `demosaicing`, the network that demosaics a file before it is denoised in full colour, or none. It serves
/// NeoKLAR, NeoKLAR QM and NeoKLAR QM2s (which hands X-Trans files to NeoKLAR QM) on Bayer and X-Trans files, where
/// `learned` names them, on a file whose measured noise (as `noise` says, raised or not) is no more than it learned on,
/// or a fifth more, where its result fades into the correctors', through a filter that is its own shifted. Each method
/// takes the network on cells of most work within its time; a network at full size serves only a file that no network
/// on cells fits, and then the one of most work. The hand-made demosaicing leaves false colour that the noise of a
/// clean file is raised to take out; the network leaves far less. Where not `withinTime`, a network on cells serves
/// whatever its work.
const DemosaicNetwork* demosaicNetworkFor(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                          const Denoise::DenoiseSettings& settings,
                                          std::span<const DemosaicNetwork> demosaicing,
                                          bool (*learned)(Denoise::Method) = isLearned, bool withinTime = true);

} // namespace Arvo::Learned
