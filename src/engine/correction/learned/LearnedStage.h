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
/// demosaiced by it and denoised in full colour. Otherwise a method that `learned` names, on a mosaic whose filter a
/// built-in network's cells fit, is denoised by hand, then corrected by the network; everything else is the hand-made
/// stage alone.
std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method),
                                                   std::span<const DemosaicNetwork> demosaicing);

/// The same with the built-in demosaicing networks, read only for a method that one may serve.
std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method) = isLearned);

/// Of `demosaicing`, the network that demosaics a file before it is denoised in full colour, or none. It serves
/// NeoKLAR and NeoKLAR QM on X-Trans (and NeoKLAR QM2s, which hands X-Trans files to NeoKLAR QM) and NeoKLAR QM and
/// NeoKLAR QM2s on Bayer, where `learned` names them, on a file whose measured noise (as `noise` says, raised or not)
/// is no more than it learned on, through a filter that is its own shifted. The hand-made demosaicing leaves false
/// colour that the noise of a clean file is raised to take out; the network leaves far less. On the held-out X-Trans
/// photographs at ISO 1600, at about that floor, it gained 0.40 dB over the hand-made path for NeoKLAR QM.
const DemosaicNetwork* demosaicNetworkFor(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                          const Denoise::DenoiseSettings& settings,
                                          std::span<const DemosaicNetwork> demosaicing,
                                          bool (*learned)(Denoise::Method) = isLearned);

class Network;

/// A mosaic denoised by hand and corrected by the network of `networks` whose cells fit its filter and that serves its
/// noise; throws std::invalid_argument if no network's cells fit.
std::unique_ptr<Imaging::Stage> makeLearnedStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                 const Denoise::DenoiseSettings& settings,
                                                 std::span<const Network> networks);

} // namespace Arvo::Learned
