"""The engine's last Wiener pass at full size, in torch, so that a network can learn the pilot that guides it: the
blocks' groups come from the engine, all the rest is computed here as the engine computes it, and is differentiable
in the pilot."""
import math

import torch
from torch.nn import functional

BLOCK = 8
# As the engine's block filter has them.
LUMINANCE_CAUTION = 0.85
COLOR_CAUTION = 2.0
COLOR_DOUBT = 10.0
BESIDE = 0.25
TAPER = (0.35, 0.65, 0.88, 1.0, 1.0, 0.88, 0.65, 0.35)


def dct_matrix():
    """The orthonormal cosine transform of 8 samples: a row for each frequency."""
    rows = [[(math.sqrt(1 / BLOCK) if k == 0 else math.sqrt(2 / BLOCK)) * math.cos((2 * n + 1) * k * math.pi / 16)
             for n in range(BLOCK)] for k in range(BLOCK)]
    return torch.tensor(rows, dtype=torch.float32)


def spread(energy):
    """Each frequency's energy blended with its neighbours', as the engine's `spreadEnergy` does: over the last two
    dimensions."""
    edge, inside = 1 + BESIDE, 1 + 2 * BESIDE
    across = torch.tensor([edge] + [inside] * (BLOCK - 2) + [edge], dtype=energy.dtype, device=energy.device)
    zeros = torch.zeros_like(energy[..., :1])
    left = torch.cat([zeros, energy[..., :-1]], -1)
    right = torch.cat([energy[..., 1:], zeros], -1)
    rows = (energy + BESIDE * (left + right)) / across
    zeros = torch.zeros_like(rows[..., :1, :])
    up = torch.cat([zeros, rows[..., :-1, :]], -2)
    down = torch.cat([rows[..., 1:, :], zeros], -2)
    return (rows + BESIDE * (up + down)) / across[:, None]


def butterflies(stacks, inverse=False):
    """The engine's Haar transform across each group, over the last dimension: neighbours pair into their mean and
    difference, and the means so made pair again, in place of the first of each pair. Orthonormal, so the inverse
    undoes the levels from the coarsest."""
    if stacks.shape[-1] == 1:
        return stacks
    first, second = stacks.reshape(*stacks.shape[:-1], -1, 2).unbind(-1)
    root = math.sqrt(0.5)
    if inverse:
        means = butterflies(first, inverse=True)
        return torch.stack([(means + second) * root, (means - second) * root], -1).reshape(stacks.shape)
    return torch.stack([butterflies((first + second) * root), (first - second) * root], -1).reshape(stacks.shape)


def remeasure(pilot, mosaic, channels, forward, inverse, densities):
    """The engine's `OpponentBasis::remeasure`: the pilot (opponent, 3 x H x W) with all that the mosaic says
    otherwise added."""
    share = inverse[channels]                                  # H x W x axis
    residual = mosaic - (pilot * share.permute(2, 0, 1)).sum(0)
    gains = (forward[:, channels] / densities[channels])       # axis x H x W
    return pilot + residual * gains


def spread_frequencies(energy):
    """`spread` over the first dimension, that of the 64 frequencies of a block, row by row."""
    rest = energy.shape[1:]
    blocks = energy.reshape(BLOCK, BLOCK, -1).permute(2, 0, 1)
    return spread(blocks).permute(1, 2, 0).reshape(BLOCK * BLOCK, *rest)


class Kernels:
    """The cosine transform of the block at every place of a plane, and the painting back of blocks from their
    coefficients at their places, as convolutions along columns and then rows: the 64 frequencies come from 8 of each,
    in the order of the rows of a block's coefficients."""

    def __init__(self, device):
        d = dct_matrix().to(device)
        taper = torch.tensor(TAPER, device=device)
        self.down = d[:, None, :, None]
        self.across = d.repeat(BLOCK, 1)[:, None, None, :]
        # Painting is the transposed transform, as a plain convolution with the kernels flipped.
        tapered = (d * taper).flip(-1)
        self.paint_rows = tapered[None].repeat(BLOCK, 1, 1)[:, :, None, :]
        self.paint_columns = tapered[None, :, :, None]
        self.window_rows = taper[None, None, None, :]
        self.window_columns = taper[None, None, :, None]

    def spectra(self, planes):
        """planes: N x H x W; gives N x 64 x (H - 7) x (W - 7)."""
        columns = functional.conv2d(planes[:, None], self.down)
        return functional.conv2d(columns, self.across, groups=BLOCK)

    def paint(self, placed):
        """placed: N x 64 x h x w, each place's coefficients times its weight; gives N x (h + 7) x (w + 7), the sum of
        the tapered blocks over each pixel."""
        rows = functional.conv2d(functional.pad(placed, (BLOCK - 1, BLOCK - 1, 0, 0)), self.paint_rows, groups=BLOCK)
        return functional.conv2d(functional.pad(rows, (0, 0, BLOCK - 1, BLOCK - 1)), self.paint_columns)[:, 0]

    def weigh(self, counted):
        """counted: N x h x w, each place's weight; gives the sum of the tapered windows over each pixel."""
        rows = functional.conv2d(functional.pad(counted[:, None], (BLOCK - 1, BLOCK - 1, 0, 0)), self.window_rows)
        return functional.conv2d(functional.pad(rows, (0, 0, BLOCK - 1, BLOCK - 1)), self.window_columns)[:, 0]


def last_pass(pilot_rgb, mosaic, channels, noisy, corners, forward, inverse, densities, variances, kept, fade,
              border, context):
    """One example, in stabilised units (not divided by the white). `pilot_rgb`, `mosaic` and `channels` cover the
    pilot area (the area grown by `context` and `border`), `noisy` the area; `corners` (groups x members x 2) are
    relative to the pilot area. Gives the result over the area in camera colours, as the engine does.

    A block's cosine coefficients at every place come from one convolution, and the blocks are painted back by a
    transposed one, from the coefficients put at their places: far faster than gathering the blocks one by one."""
    device = pilot_rgb.device
    pilot = torch.einsum("ac,chw->ahw", forward, pilot_rgb)
    if context:
        pilot = pilot[:, context:-context, context:-context]
        mosaic = mosaic[..., context:-context, context:-context]
        channels = channels[context:-context, context:-context]
    corners = corners.long() - context
    rows, columns = pilot.shape[1:]
    measured = remeasure(pilot, mosaic.reshape(rows, columns), channels, forward, inverse, densities)

    groups, size = corners.shape[:2]
    places = rows - BLOCK + 1, columns - BLOCK + 1
    where = (corners[..., 1] * places[1] + corners[..., 0]).reshape(-1)
    kernels = Kernels(device)
    variances = variances.reshape(3, BLOCK * BLOCK)

    def spectrum(planes):
        """3 axes x 64 frequencies x groups x members, across the members in the Haar transform."""
        everywhere = kernels.spectra(planes).reshape(3, BLOCK * BLOCK, -1)
        return butterflies(everywhere[:, :, where].reshape(3, BLOCK * BLOCK, groups, size))

    noisy_spectrum, clean = spectrum(measured), spectrum(pilot)
    # The group's mean is the pilot's: it has it from the coarser scales, which saw more of the surroundings.
    mean = torch.zeros(BLOCK * BLOCK, 1, size, device=device)
    mean[0, 0, 0] = 1
    means = clean * mean
    clean = clean - means

    products = (clean[0:1] * clean).sum((1, 3))                 # 3 x groups
    energy = products[0] + COLOR_DOUBT * variances[0, 0]
    a, b = products[1] / energy, products[2] / energy
    length = torch.sqrt(1 + a * a + b * b)
    scale = 1 / torch.sqrt(length * (length + 1))
    mirror = torch.stack([(1 + length) * scale, a * scale, b * scale])[:, None, :, None]

    def reflect(s):
        return s - (s * mirror).sum(0, keepdim=True) * mirror

    noisy_spectrum, clean = reflect(noisy_spectrum), reflect(clean)
    signal = clean * clean
    if size > 1:
        e = spread_frequencies(signal[0] / variances[0, :, None, None])
        luminance = e / (e + LUMINANCE_CAUTION)
    else:
        luminance = signal[0] / (signal[0] + LUMINANCE_CAUTION * variances[0, :, None, None])
    color = signal[1:] / (signal[1:] + COLOR_CAUTION * variances[1:, :, None, None])
    gains = torch.cat([luminance[None], color])
    left = (gains * gains * variances[:, :, None, None]).sum((1, 3)) + variances[:, :1]
    weights = 1 / left                                          # 3 x groups

    filtered = reflect(noisy_spectrum * gains) * (1 - mean) + means
    members = butterflies(filtered, inverse=True) * weights[:, None, :, None]
    placed = torch.zeros(3, BLOCK * BLOCK, places[0] * places[1], device=device)
    placed = placed.index_add(2, where, members.reshape(3, BLOCK * BLOCK, -1))
    counted = torch.zeros(3, places[0] * places[1], device=device)
    counted = counted.index_add(1, where, weights[:, :, None].expand(3, groups, size).reshape(3, -1))
    sums = kernels.paint(placed.reshape(3, BLOCK * BLOCK, *places))
    total = kernels.weigh(counted.reshape(3, *places))
    inner = slice(border, rows - border), slice(border, columns - border)
    result = (sums / total)[:, inner[0], inner[1]]

    share = torch.clamp(result[0] / fade, 0, 1)
    result = torch.stack([result[axis] + kept[axis] * share * (noisy[axis] - result[axis]) if kept[axis] > 0
                          else result[axis] for axis in range(3)])
    return torch.einsum("ca,ahw->chw", inverse, result)


def from_answer(answer, pilot_rgb=None):
    """The last pass over one answer of `Feed.develop_pilot`, with its own pilot unless another is given (camera
    colours, unscaled, over the pilot area). Gives the result divided by the white."""
    t = lambda v: torch.as_tensor(v)
    pilot = t(answer["pilot"]) if pilot_rgb is None else pilot_rgb
    result = last_pass(pilot, t(answer["mosaic"]), t(answer["channels"]), t(answer["noisy"]), t(answer["corners"]),
                       t(answer["forward"]), t(answer["inverse"]), t(answer["densities"]), t(answer["variances"]),
                       t(answer["kept"]).tolist(), answer["fade"], answer["border"], answer["context"])
    return result / answer["white"]


def write_fixture(program, path):
    """A small shot, a pilot that is not the hand-made one, and what `last_pass` makes of them, for the engine's test
    that its last pass is the one that training learns through. The scene is drawn here, so that no photograph goes
    into the source tree."""
    import numpy as np

    import feed
    import synth

    size, area, context, method = 96, (32, 32, 32, 32), 0, 3
    rng = np.random.default_rng(20261230)
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    # Fine stripes of two directions, an edge and a smooth ramp, in three colours.
    scene = np.stack([0.35 + 0.25 * np.sin(x * 1.3 + y * 0.4), 0.3 + 0.2 * np.sin(y * 1.1) * (x > 40),
                      0.1 + 0.6 * x / size], -1)
    mosaic, black, white, *_ = synth.record(rng, scene, (150, 300))
    shot = synth.Shot(mosaic, scene.astype(np.float32), black, white, np.array([1.6, 1.0, 1.9]), 0, 0, None)
    developer = feed.Feed(program)
    answer = developer.develop_pilot(shot, method, area, context)
    developer.close()
    rows, columns = answer["pilot"].shape[1:]
    yy, xx = np.mgrid[0:rows, 0:columns]
    pilot = answer["pilot"] * (1 + 0.3 * np.sin(xx / 3.0) * np.cos(yy / 5.0)).astype(np.float32)
    with torch.no_grad():
        result = from_answer(answer, torch.from_numpy(pilot)).numpy()
    header = np.array([size, size, method, *area], dtype="<i4").tobytes()
    numbers = np.array([black, white, *shot.white_balance], dtype="<f4").tobytes()
    path.write_bytes(header + numbers + mosaic.astype("<u2").tobytes() + pilot.astype("<f4").tobytes()
                     + result.astype("<f4").tobytes())


if __name__ == "__main__":
    import argparse
    import pathlib

    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description="Writes the engine's test fixture of the last pass at full size.")
    parser.add_argument("--program", default=root / "build/bin/arvo_train_feed")
    parser.add_argument("--out", type=pathlib.Path,
                        default=root / "tests/engine/correction/learned/last-pass-fixture.bin")
    write_fixture(parser.parse_args().program, parser.parse_args().out)
