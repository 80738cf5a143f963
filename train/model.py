"""The network: a small convolutional corrector of the hand-made result, on a grid of Bayer cells.

Its input is the engine's hand-made denoised colours on the stabilised scale divided by its white, what the repaired
mosaic adds to them, in deviations of the noise, and the deviation of the noise on that scale. Each 2 x 2 cell, red at
its top left, becomes one position of the grid with 12 + 4 channels, plus three for the noise, each
NOISE_SCALE * (log(deviation) + NOISE_OFFSET), so that a clean photograph and a noisy one are told apart as readily,
with the deviation held to the range that training covers. The output is a correction in deviations of green's noise.
Its last layer starts at zero, so an untrained network returns the hand-made result, and training only adds.
"""
import torch
from torch import nn
from torch.nn import functional

# The colour of each site of a cell: red, green, green, blue.
SITE_COLORS = [0, 1, 1, 2]
NOISE_OFFSET = 4.0
NOISE_SCALE = 0.5
NOISE_RANGE = (1e-3, 1.0)
# Dilating the middle layers would let the network see larger blotches at no cost in the engine, but makes PyTorch's
# training on the CPU three times as slow.
DILATIONS = (1, 1, 1, 1, 1)


def noise_features(sigmas):
    return NOISE_SCALE * (torch.log(torch.clamp(sigmas, *NOISE_RANGE)) + NOISE_OFFSET)


class Corrector(nn.Module):
    def __init__(self, width=24, depth=3):
        super().__init__()
        self.width, self.depth = width, depth
        self.dilations = DILATIONS if depth + 2 == len(DILATIONS) else (1,) * (depth + 2)
        channels = [19] + [width] * (depth + 1) + [12]
        layers = [nn.Conv2d(channels[i], channels[i + 1], 3, padding=d, dilation=d)
                  for i, d in enumerate(self.dilations)]
        nn.init.zeros_(layers[-1].weight)
        nn.init.zeros_(layers[-1].bias)
        self.layers = nn.ModuleList(layers)

    @staticmethod
    def cells(base, mosaic, sigmas):
        colors = functional.pixel_unshuffle(base, 2)
        # The mosaic less the hand-made colour of each site, in deviations of that colour's noise.
        site_colors = torch.stack([colors[:, 0], colors[:, 5], colors[:, 6], colors[:, 11]], 1)
        site_sigmas = sigmas[:, SITE_COLORS, None, None]
        residual = (functional.pixel_unshuffle(mosaic, 2) - site_colors) / site_sigmas
        noise = noise_features(sigmas)[:, :, None, None].expand(-1, -1, colors.shape[2], colors.shape[3])
        return torch.cat([colors, residual, noise], 1)

    def forward(self, base, mosaic, sigmas):
        x = self.cells(base, mosaic, sigmas)
        for layer in self.layers[:-1]:
            x = functional.relu(layer(x))
        correction = functional.pixel_shuffle(self.layers[-1](x), 2)
        return base + correction * sigmas[:, 1, None, None, None]

    def receptive_radius(self):
        """In pixels of the image, on each side."""
        return 2 * sum(self.dilations) + 1
