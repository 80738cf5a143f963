"""The network: a small convolutional corrector of the hand-made result, on a grid of Bayer cells.

Its input is the engine's hand-made denoised colours, the repaired mosaic, both on the stabilised scale divided by
its white, and the deviation of the noise on that scale. Each 2 x 2 cell, red at its top left, becomes one position of
the grid with 12 + 4 channels, plus three for the noise. The last layer starts at zero, so an untrained network returns
the hand-made result, and training only adds a correction.
"""
import torch
from torch import nn
from torch.nn import functional

NOISE_SCALE = 10.0


class Corrector(nn.Module):
    def __init__(self, width=24, depth=3):
        super().__init__()
        self.width, self.depth = width, depth
        layers = [nn.Conv2d(19, width, 3, padding=1)]
        for _ in range(depth):
            layers.append(nn.Conv2d(width, width, 3, padding=1))
        layers.append(nn.Conv2d(width, 12, 3, padding=1))
        nn.init.zeros_(layers[-1].weight)
        nn.init.zeros_(layers[-1].bias)
        self.layers = nn.ModuleList(layers)

    @staticmethod
    def cells(base, mosaic, sigmas):
        noise = (sigmas * NOISE_SCALE)[:, :, None, None].expand(-1, -1, base.shape[2] // 2, base.shape[3] // 2)
        return torch.cat([functional.pixel_unshuffle(base, 2), functional.pixel_unshuffle(mosaic, 2), noise], 1)

    def forward(self, base, mosaic, sigmas):
        x = self.cells(base, mosaic, sigmas)
        for layer in self.layers[:-1]:
            x = functional.relu(layer(x))
        return base + functional.pixel_shuffle(self.layers[-1](x), 2)

    def receptive_radius(self):
        """In pixels of the image, on each side."""
        return 2 * len(self.layers) + 1
