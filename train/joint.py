#!/usr/bin/python3
"""One network that denoises and demosaics a Bayer mosaic at every noise, from about 40 to 1.5 million electrons at
white, told the noise: each colour's deviation at white and in the dark, as the engine measures them (in training
with a random error, as a measurement has). There is no band of noise to switch between.

  OMP_NUM_THREADS=12 nice -n 19 nohup /usr/bin/python3 train/joint.py --data ../shared/train \
      [--checkpoint train/checkpoint/joint-bayer.pt] [--design refined] [--lr-fine R] [--lr-after R] [--lr-noise R] \
      [--lr-new R] > joint.log &
  /usr/bin/python3 train/joint.py --checkpoint CHECKPOINT --export FILE     its weights for the engine

The network is U-shaped on the cells of 2 x 2 sites. The finest level is the ten-layer, 64-channel demosaicing
network (`demosaic.CellDemosaicer`, its last layer gated), which it starts from; the noise enters its first layer
through weights that start at zero. After its second layer the features and the noise go down to a grid of half the
cells (128 channels, two layers), then to one of a quarter (192 channels, four layers), whose answer comes back to
the half grid, added before the rectifier of its third layer, through a 1 x 1 layer that starts at zero and a
shuffle of its channels into 2 x 2 positions; two layers there, and their answer comes back to the cells the same
way, added before the rectifier of the finest level's eighth layer. Untrained, the coarse levels add nothing and the
network answers as the demosaicing network it started from. Then the cells' answer is unpacked into the sites, and
the mosaic and that go through a 3 x 3 and a 1 x 1 layer at full size. About 163,000 multiplications a pixel.

Input: as the demosaicing network's (each colour at its own sites, 0 elsewhere, the mosaic, 1 at white, times the
white balance divided by its largest gain), coded as sRGB is and extended to values below 0 and above 1 as an odd
function, so that noise is not clipped; and ten channels of noise on the cells (`noise_maps`). Output: the colours
in the same coding. Every layer is unpadded, and the coarser grids start where the input's cells do plus a fixed
offset, so a region whose first site lies on a multiple of GRID pixels gets the same answer as the same crop of the
whole. The loss is the decibels of the squared error in the photograph's own sRGB, through the camera's matrix;
`--block-means W` adds W times that of the means of blocks of 16 pixels taken in linear light (`block_errors`), which
the validation reports beside the decibels.

The checkpoint holds the weights the validation reports (the average of the weights where one is kept) and the
record: iteration, options, rates, validation history. The weights of the last iteration and the optimiser are kept
beside it in NAME-optimiser.pt, out of the tree; without that file a resumed run starts from the checkpoint's
weights with a new optimiser. NAME.json beside it holds the command and the validation history.
"""
import argparse
import collections
import copy
import itertools
import json
import math
import multiprocessing
import os
import pathlib
import signal
import sys
import time
import types

import numpy as np
import torch
from torch import nn
from torch.nn import functional

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import demosaic_model  # noqa: E402
import synth  # noqa: E402

START_FROM = HERE / "checkpoint/demosaic-bayer-10.pt"
CHECKPOINT = HERE / "checkpoint/joint-bayer.pt"
FOLDERS = (("photos", False), ("urban100", False), ("bsds500", True))
# Green at the top left of a row of red sites, as the demosaicing network reads its input.
SITES = np.array([[1, 0], [2, 1]], np.uint8)
ELECTRONS = (40, 1_500_000)
# The noisy end, from which a share of the examples may be drawn (`--noisy`): ISO 3200 and above, as the bench makes it.
NOISY = (40, 2_000)
READ_ELECTRONS = (0.6, 6.0)
# The error of the measured noise: a factor common to all six deviations and one of each, both log-normal.
TOLD_ERROR = (0.1, 0.05)
FEATURES, COARSE, COARSEST = 64, 128, 192
FINE_LAYERS, BRANCH_AFTER, JOIN_AT = 10, 2, 7
COARSE_BEFORE, COARSE_AFTER, COARSEST_LAYERS = 2, 2, 4
NOISE_CHANNELS = 10
# Offsets of each grid's first cell are multiples of this many pixels from the input's first site.
GRID = 8
CROP = 288
BATCH = 4
# How the crops are chosen (synth.CROP_SCORES): where a plain demosaicing errs most, by texture, anywhere alike.
CROP_MIX = {"demosaic": 0.4, "texture": 0.3, "plain": 0.3}
LINES, WEAVE, SATURATED = 0.2, 0.2, 0.1
# The validation: every twentieth photograph of each folder, at the electrons at white of the held-out files, a
# million and the bench's ISO 100, 400, 1600, 6400 and 25600.
VALIDATION_LEVELS = (1_000_000, 40_000, 16_000, 4_000, 1_000, 250)
VALIDATION_SCENES = 12
VALIDATION_SEED = 20270101
VALIDATE_EVERY = 250
SAVE_EVERY = 240


def code(v):
    """sRGB coding, extended as an odd function below 0 and by its own curve above 1."""
    a = np.abs(v)
    return np.sign(v) * np.where(a <= 0.0031308, a * 12.92, 1.055 * np.power(a, 1 / 2.4) - 0.055)


def code_slope(v):
    a = np.abs(v)
    return np.where(a <= 0.0031308, 12.92, 1.055 / 2.4 * np.power(np.maximum(a, 0.0031308), 1 / 2.4 - 1))


def torch_linear(c):
    a = torch.abs(c)
    return torch.sign(c) * torch.where(a <= 0.04045, a / 12.92, ((a + 0.055) / 1.055) ** 2.4)


def torch_code(v):
    """`code` in torch."""
    a = torch.abs(v)
    return torch.sign(v) * torch.where(a <= 0.0031308, a * 12.92, 1.055 * torch.clamp(a, min=1e-10) ** (1 / 2.4) - 0.055)


def torch_srgb(v):
    v = torch.clamp(v, 0, 1)
    return torch.where(v <= 0.0031308, v * 12.92, 1.055 * torch.pow(torch.clamp(v, min=1e-8), 1 / 2.4) - 0.055)


def srgb(v):
    v = np.clip(v, 0, 1)
    return np.where(v <= 0.0031308, v * 12.92, 1.055 * np.power(v, 1 / 2.4) - 0.055)


def gains_of(white_balance):
    balance = np.asarray(white_balance, dtype=np.float64)
    return balance / balance.max()


def told_scale(deviation):
    return (np.log(np.maximum(deviation, 1e-8)) + 6) / 3


def network_input(mosaic, white_balance, told):
    """The network's input from a mosaic of values 1 at white whose first site is green on a row of red ones (even
    rows and columns), and `told`: each colour's deviation of the noise at white and in the dark, in the mosaic's
    units (red, green, blue at white, then in the dark). Returns the planes (3 x rows x columns) and the noise on
    the cells (NOISE_CHANNELS x rows/2 x columns/2): the deviation each site's value has in the input's coding, by
    the noise at that value, in the order of the 2 x 2 sites of a cell, then the six deviations, each gained as its
    colour is; all on a logarithmic scale (`told_scale`)."""
    gains = gains_of(white_balance)
    rows, columns = mosaic.shape
    sites = np.tile(SITES, (rows // 2, columns // 2))
    gain = gains[sites]
    value = mosaic * gain
    planes = np.zeros((3, rows, columns), np.float32)
    coded = code(value)
    for color in range(3):
        planes[color] = np.where(sites == color, coded, 0)
    told = np.asarray(told, np.float64)
    white, dark = told[:3][sites] * gain, told[3:][sites] * gain
    variance = dark ** 2 + (white ** 2 - dark ** 2) * np.clip(mosaic, 0, 1)
    deviation = told_scale(code_slope(value) * np.sqrt(variance))
    noise = np.empty((NOISE_CHANNELS, rows // 2, columns // 2), np.float32)
    for i, (dy, dx) in enumerate(((0, 0), (0, 1), (1, 0), (1, 1))):
        noise[i] = deviation[dy::2, dx::2]
    for i, value in enumerate(told_scale(told * np.concatenate([gains, gains]))):
        noise[4 + i] = value
    return planes, noise


def conv(inputs, outputs, size=3, stride=1, zero=False):
    layer = nn.Conv2d(inputs, outputs, size, stride=stride)
    if zero:
        nn.init.zeros_(layer.weight)
        nn.init.zeros_(layer.bias)
    return layer


def meet(a, origin_a, b, origin_b, step):
    """Two maps of one grid (`step` cells apart) cut to the area both cover; origins in cells of the finest grid."""
    origin = max(origin_a, origin_b)
    size = min(origin_a + step * a.shape[-1], origin_b + step * b.shape[-1]) - origin
    rows = min(origin_a + step * a.shape[-2], origin_b + step * b.shape[-2]) - origin
    assert (origin - origin_a) % step == 0 and (origin - origin_b) % step == 0 and size % step == 0

    def cut(x, start):
        first = (origin - start) // step
        return x[..., first:first + rows // step, first:first + size // step]

    return cut(a, origin_a), cut(b, origin_b), origin


class JointNetwork(nn.Module):
    def __init__(self, features=FEATURES, coarse=COARSE, coarsest=COARSEST):
        super().__init__()
        self.pack = nn.Conv2d(3, 4, 2, stride=2)
        self.noise_in = conv(NOISE_CHANNELS, features, zero=True)
        self.fine = nn.ModuleList(conv(4 if i == 0 else features, 2 * features if i == FINE_LAYERS - 1 else features)
                                  for i in range(FINE_LAYERS))
        self.down = conv(features + NOISE_CHANNELS, coarse, 2, 2)
        self.coarse_before = nn.ModuleList(conv(coarse, coarse) for _ in range(COARSE_BEFORE))
        self.down_more = conv(coarse, coarsest, 2, 2)
        self.coarsest = nn.ModuleList(conv(coarsest, coarsest) for _ in range(COARSEST_LAYERS))
        self.up_more = conv(coarsest, 4 * coarse, 1, zero=True)
        self.coarse_after = nn.ModuleList(conv(coarse, coarse) for _ in range(COARSE_AFTER))
        self.up = conv(coarse, 4 * features, 1, zero=True)
        self.unpack = nn.Conv2d(features, 12, 1)
        self.post = nn.Conv2d(6, features, 3)
        self.output = nn.Conv2d(features, 3, 1)

    NEW = ("noise_in", "down", "coarse_before", "down_more", "coarsest", "up_more", "coarse_after", "up")

    def groups(self):
        """Four groups of weights, each learning at its own rate: those it started with before the coarse levels
        join the finest; those it started with from there on (the finest level's last layers and the full-size ones);
        the noise's way into the first layer; and the coarse levels with their joins. In the order of
        `parameters()` within each."""
        noise = list(self.noise_in.parameters())
        coarse = [p for name in self.NEW if name != "noise_in" for p in getattr(self, name).parameters()]
        after = [p for layer in self.fine[JOIN_AT:] for p in layer.parameters()]
        after += [p for name in ("unpack", "post", "output") for p in getattr(self, name).parameters()]
        ids = {id(p) for p in noise + coarse + after}
        return [p for p in self.parameters() if id(p) not in ids], after, noise, coarse

    def forward(self, planes, noise):
        x, origin = self.pack(planes), 0
        for i, layer in enumerate(self.fine[:BRANCH_AFTER]):
            pre = layer(x)
            if i == 0:
                pre = pre + self.noise_in(noise)
            x, origin = functional.relu(pre), origin + 1
        # Down to the grid of half the cells, with the noise.
        cut = noise[..., origin:noise.shape[-2] - origin, origin:noise.shape[-1] - origin]
        y, coarse_origin = functional.relu(self.down(torch.cat([x, cut], 1))), origin
        for layer in self.coarse_before:
            y, coarse_origin = functional.relu(layer(y)), coarse_origin + 2
        z, coarsest_origin = functional.relu(self.down_more(y)), coarse_origin
        for layer in self.coarsest:
            z, coarsest_origin = functional.relu(layer(z)), coarsest_origin + 4
        back = functional.pixel_shuffle(self.up_more(z), 2)
        for i, layer in enumerate(self.coarse_after):
            pre, coarse_origin = layer(y), coarse_origin + 2
            if i == 0:
                pre, back, coarse_origin = meet(pre, coarse_origin, back, coarsest_origin, 2)
                pre = pre + back
            y = functional.relu(pre)
        back = functional.pixel_shuffle(self.up(y), 2)
        for i, layer in enumerate(self.fine[BRANCH_AFTER:], BRANCH_AFTER):
            pre, origin = layer(x), origin + 1
            if i == JOIN_AT:
                pre, back, origin = meet(pre, origin, back, coarse_origin, 1)
                pre = pre + back
            x = functional.relu(pre)
        half = x.shape[1] // 2
        x = functional.pixel_shuffle(self.unpack(x[:, :half] * x[:, half:]), 2)
        trim = 2 * origin
        x = torch.cat([planes[..., trim:trim + x.shape[-2], trim:trim + x.shape[-1]], x], 1)
        return self.output(functional.relu(self.post(x)))

    @staticmethod
    def margin():
        """Pixels the answer lacks on each side of the input."""
        fine = BRANCH_AFTER + 2 * COARSE_BEFORE + 4 * COARSEST_LAYERS + 2 * (COARSE_AFTER - 1)
        return 2 * (max(fine, JOIN_AT + 1) + FINE_LAYERS - 1 - JOIN_AT) + 1

    @staticmethod
    def fits(size):
        """Whether an input of `size` pixels on a side has whole cells on every grid."""
        cells = size // 2
        return size % 2 == 0 and (cells - 2 * BRANCH_AFTER) % 4 == 0 and size > 2 * JointNetwork.margin() + 2

    def start_from(self, path):
        """The finest level and the full-size layers from the demosaicing network of `path` (its average)."""
        state = torch.load(path, weights_only=False)
        weights = state.get("average", state["model"])
        ours = {}
        for key, value in weights.items():
            ours[key.replace("convs.", "fine.")] = value
        missing = self.load_state_dict(ours, strict=False).missing_keys
        assert all(key.split(".")[0] in self.NEW for key in missing), missing
        return f"{path.name} at iteration {state['iteration']} (the average of its weights)"


class RefinedNetwork(nn.Module):
    """A demosaicing network of the clean files, held as it learned (`demosaic-bayer-9-32`), and a U-shaped network
    on the cells that reads its answer, the mosaic and the noise and adds to that answer what takes the noise out:
    the way from each level to the answer is short and starts at zero, so the coarse levels learn from the start.
    Three levels, of the cells (64 channels), half of them (96) and a quarter (128), joined by adding what comes back
    up to the features kept on the way down."""

    START = HERE / "checkpoint/demosaic-bayer-9-32.pt"
    # The demosaicing network's layers on the cells and its features.
    DEMOSAIC = (9, 32)
    # Its answer lacks 19 pixels a side; one more puts its first pixel on the mosaic's cells.
    FIRST = 2 * DEMOSAIC[0] + 2
    CELLS, HALF, QUARTER = 64, 96, 128
    # The 3 x 3 layers into the cells, into the half, at the quarter, out of the half and out of the cells.
    LAYERS = (2, 2, 3, 2, 2)

    def __init__(self):
        super().__init__()
        self.demosaic = demosaic_model.CellDemosaicer(*self.DEMOSAIC)
        self.demosaic.requires_grad_(False)
        c1, c2, c3 = self.CELLS, self.HALF, self.QUARTER
        into, half_in, quarter, half_out, out = self.LAYERS
        self.into = nn.ModuleList([conv(12 + 4 + NOISE_CHANNELS if i == 0 else c1, c1) for i in range(into)])
        self.down = conv(c1, c2, 2, 2)
        self.half_in = nn.ModuleList([conv(c2, c2) for _ in range(half_in)])
        self.down_more = conv(c2, c3, 2, 2)
        self.quarter = nn.ModuleList([conv(c3, c3) for _ in range(quarter)])
        self.up_more = conv(c3, 4 * c2, 1)
        self.half_out = nn.ModuleList([conv(c2, c2) for _ in range(half_out)])
        self.up = conv(c2, 4 * c1, 1)
        self.out = nn.ModuleList([conv(c1, c1) for _ in range(out)])
        self.answer = conv(c1, 12, 1, zero=True)

    def groups(self):
        """As `JointNetwork.groups`; only the U-shaped network learns."""
        return [], [], [], [p for p in self.parameters() if p.requires_grad]

    def start_from(self, path):
        state = torch.load(path or self.START, weights_only=False)
        self.demosaic.load_state_dict(state.get("average", state["model"]))
        return f"{(path or self.START).name} at iteration {state['iteration']} (the average of its weights), held"

    def body(self, planes, noise, passed=None):
        """The demosaicing network's answer, the U-shaped network's features on the cells and how many pixels of
        that answer lie outside them on each side. `passed`, for a design that reads a hand-made method's result,
        is that result over the input's area, coded as the answer is."""
        first = self.FIRST
        demosaiced = self.demosaic(planes)[..., 1:-1, 1:-1]
        mosaic = planes.sum(1, keepdim=True)[..., first:-first, first:-first]
        cells = first // 2
        told = noise[..., cells:-cells, cells:-cells]
        x = torch.cat([functional.pixel_unshuffle(demosaiced, 2), functional.pixel_unshuffle(mosaic, 2), told], 1)
        for i, layer in enumerate(self.into):
            pre = layer(x)
            if i == 0 and passed is not None:
                pre = pre + self.pass_in(functional.pixel_unshuffle(passed[..., first:-first, first:-first], 2))
            x = functional.relu(pre)
        kept, kept_origin = x, len(self.into)
        y = functional.relu(self.down(x))
        for layer in self.half_in:
            y = functional.relu(layer(y))
        kept_half, half_origin = y, kept_origin + 2 * len(self.half_in)
        z = functional.relu(self.down_more(y))
        for layer in self.quarter:
            z = functional.relu(layer(z))
        origin = half_origin + 4 * len(self.quarter)
        back, kept_half, origin = meet(functional.pixel_shuffle(self.up_more(z), 2), origin, kept_half, half_origin, 2)
        y = functional.relu(back + kept_half)
        for layer in self.half_out:
            y, origin = functional.relu(layer(y)), origin + 2
        back, kept, origin = meet(functional.pixel_shuffle(self.up(y), 2), origin, kept, kept_origin, 1)
        x = functional.relu(back + kept)
        for layer in self.out:
            x, origin = functional.relu(layer(x)), origin + 1
        return demosaiced, x, 2 * origin

    def forward(self, planes, noise):
        demosaiced, x, trim = self.body(planes, noise)
        rows, columns = 2 * x.shape[-2], 2 * x.shape[-1]
        return demosaiced[..., trim:trim + rows, trim:trim + columns] + functional.pixel_shuffle(self.answer(x), 2)

    @classmethod
    def margin(cls):
        into, half_in, quarter, half_out, out = cls.LAYERS
        inner = into + 2 * half_in + 4 * quarter + 2 * half_out + out
        return cls.FIRST + 2 * inner

    @classmethod
    def fits(cls, size):
        into, half_in, quarter = cls.LAYERS[:3]
        cells = (size - 2 * cls.FIRST) // 2 - 2 * into
        half = cells // 2 - 2 * half_in
        return (size % 2 == 0 and cells % 2 == 0 and half % 2 == 0 and half // 2 > 2 * quarter
                and size > 2 * cls.margin() + 2)


class BlendingNetwork(RefinedNetwork):
    """The refining network with a second answer: for each pixel and colour, weights (a softmax) over the
    demosaicing network's answer and its box blurs of 3 to 33 pixels, taken in linear light, to which the first
    answer is added. A blur is what takes most noise out, and a pixel's weights move the result towards it at the
    first step, where a network that must learn to blur from its own answer has nothing to follow for many steps.
    Untrained it answers with the demosaicing network's answer blended a little towards the blurs."""

    BLURS = (1, 3, 5, 9, 17, 33)
    # The weights' logits are the layer's answer times GAIN, so that they learn faster than the first answer; the
    # demosaicing network's own answer starts with PRIOR more.
    GAIN, PRIOR = 8.0, 4.0

    def __init__(self):
        super().__init__()
        self.answer = conv(self.CELLS, 4 * 3 * (1 + len(self.BLURS)), 1, zero=True)

    def forward(self, planes, noise):
        demosaiced, x, trim = self.body(planes, noise)
        answer = functional.pixel_shuffle(self.answer(x), 2)
        blended = self.blend(answer[:, 3:], demosaiced, trim, self.BLURS)
        return torch_code(self.out_of_blend(blended)) + answer[:, :3]

    def blend(self, logits, coded, trim, sizes):
        """For each pixel and colour of the blend, the softmax of `logits` (each times GAIN, the first PRIOR ahead)
        over `coded` and its box blurs of `sizes`, in the blend's colours; `coded` reaches `trim` pixels beyond the
        answer on each side."""
        rows, columns = logits.shape[-2:]
        logits = self.GAIN * logits.reshape(logits.shape[0], 3, len(sizes), rows, columns)
        logits[:, :, 0] += self.PRIOR
        linear = self.into_blend(torch_linear(coded))
        blurs = []
        for size in sizes:
            r = size // 2
            assert trim >= r, "a blur reaches beyond what it blurs"
            blurs.append(box_blur(linear[..., trim - r:trim + rows + r, trim - r:trim + columns + r], size))
        return (torch.softmax(logits, 2) * torch.stack(blurs, 2)).sum(2)

    # The colours the blend weighs: red, green and blue as they are.
    @staticmethod
    def into_blend(linear):
        return linear

    @staticmethod
    def out_of_blend(blended):
        return blended


class OpponentBlendingNetwork(BlendingNetwork):
    """The blending network with its weights over brightness and two colour differences rather than over red,
    green and blue, and blurs of up to 65 pixels: a blur of a colour difference takes out the coarse blotches of
    false colour that noise leaves in dark flat parts, while brightness keeps its own, smaller blur and the detail.
    The blurs are linear, so they are taken of the colours and turned into brightness and differences after."""

    BLURS = (1, 3, 5, 9, 17, 33, 65)

    @staticmethod
    def into_blend(linear):
        return opponent(linear)

    @staticmethod
    def out_of_blend(blended):
        return from_opponent(blended)

    def start_from_blending(self, path):
        """Everything but the blend's weights from a blending network's checkpoint (its average): the U-shaped
        network and the first answer. The blend's weights start at zero, as a new network's do."""
        state = torch.load(path, weights_only=False)
        kept = {key: value for key, value in state["network"].items() if not key.startswith("answer.")}
        missing = self.load_state_dict(kept, strict=False).missing_keys
        assert set(missing) == {"answer.weight", "answer.bias"}, missing
        with torch.no_grad():
            self.answer.weight.zero_()
            self.answer.bias.zero_()
            self.answer.weight[:12] = state["network"]["answer.weight"][:12]
            self.answer.bias[:12] = state["network"]["answer.bias"][:12]
        return f"{path.name} at iteration {state['iteration']} (the average of its weights), its blend's weights anew"


class PassesBlendingNetwork(OpponentBlendingNetwork):
    """The opponent blending network that is also given a hand-made method's result (`PASSES_OF`, by default Norv),
    over the whole input and as the engine makes it: as input to the U-shaped network's first layer, and as a second
    blend over that result and its box blurs, towards which the first blend moves by a share of each pixel and
    brightness or colour difference (tanh of the layer's answer, from -1 to 1). The new weights start at zero, so an
    untrained network answers exactly as the opponent network it starts from (`--blend-from`)."""

    PASS_BLURS = (1, 3, 9, 33)
    # The design of the opponent network it starts from.
    OPPONENT = "opponent"
    # arvo_train_feed's numbering: 0 Norv, 1 KLAR.
    METHODS = {"norv": 0, "klar": 1}
    PASSES_OF = "norv"

    def __init__(self):
        super().__init__()
        self.pass_in = conv(12, self.CELLS, zero=True)
        self.pass_answer = conv(self.CELLS, 4 * 3 * (1 + len(self.PASS_BLURS)), 1, zero=True)

    def forward(self, planes, noise, passed):
        demosaiced, x, trim = self.body(planes, noise, passed)
        answer = functional.pixel_shuffle(self.answer(x), 2)
        blended = self.blend(answer[:, 3:], demosaiced, trim, self.BLURS)
        own = functional.pixel_shuffle(self.pass_answer(x), 2)
        share = torch.tanh(self.GAIN * own[:, :3])
        of_pass = self.blend(own[:, 3:], passed, self.margin(), self.PASS_BLURS)
        return torch_code(self.out_of_blend(blended + share * (of_pass - blended))) + answer[:, :3]

    def groups(self):
        """As `RefinedNetwork.groups`, and a fifth: the weights that read the hand-made result and blend it."""
        new = [p for name in ("pass_in", "pass_answer") for p in getattr(self, name).parameters()]
        ids = {id(p) for p in new}
        return [], [], [], [p for p in self.parameters() if p.requires_grad and id(p) not in ids], new

    def start_from_blending(self, path):
        """All of an opponent network's checkpoint (its average); the weights of the hand-made result start at
        zero. Or all of a network of this design given another method's result, which goes on with `PASSES_OF`."""
        state = torch.load(path, weights_only=False)
        if state.get("design") == DESIGN_NAMES[type(self)]:
            self.load_state_dict(state["network"])
            return (f"{path.name} at iteration {state['iteration']} (the average of its weights), given "
                    f"{state['passes of']}'s result")
        if state.get("design") != self.OPPONENT:
            sys.exit(f"{path} is no {self.OPPONENT} blending network")
        missing = self.load_state_dict(state["network"], strict=False).missing_keys
        assert all(key.split(".")[0] in ("pass_in", "pass_answer") for key in missing), missing
        return f"{path.name} at iteration {state['iteration']} (the average of its weights)"


class SmallOpponentBlendingNetwork(OpponentBlendingNetwork):
    """The opponent blending network with its U-shaped network at half the width, a fifth of its work: about what
    a method's time leaves beside the demosaicing network."""

    CELLS, HALF, QUARTER = 32, 48, 64


class SmallPassesBlendingNetwork(PassesBlendingNetwork):
    """The network given a hand-made result at the small opponent network's width: with Norv's result about what
    NeoKLAR QM's time leaves."""

    CELLS, HALF, QUARTER = SmallOpponentBlendingNetwork.CELLS, SmallOpponentBlendingNetwork.HALF, \
        SmallOpponentBlendingNetwork.QUARTER
    OPPONENT = "small-opponent"


def box_blur(x, size):
    """The mean of each `size` x `size` square of `x` (no padding), by running sums: its cost does not grow with
    `size`."""
    if size == 1:
        return x
    sums = functional.pad(x.cumsum(-1), (1, 0))
    x = (sums[..., size:] - sums[..., :-size]) / size
    sums = functional.pad(x.cumsum(-2), (0, 0, 1, 0))
    return (sums[..., size:, :] - sums[..., :-size, :]) / size


def opponent(rgb):
    """Brightness (the mean of the three) and the differences red - green and blue - green."""
    r, g, b = rgb.unbind(1)
    return torch.stack([(r + g + b) / 3, r - g, b - g], 1)


def from_opponent(yuv):
    y, u, v = yuv.unbind(1)
    g = y - (u + v) / 3
    return torch.stack([g + u, g, g + v], 1)


def begin_by_he(network):
    """He's rule for the layers that learn and do not start at zero."""
    for layer in network.modules():
        if isinstance(layer, nn.Conv2d) and layer.weight.requires_grad and layer.weight.abs().sum() > 0:
            nn.init.kaiming_normal_(layer.weight, nonlinearity="relu")
            nn.init.zeros_(layer.bias)


def layers_in_order(network):
    """The layers as the weights file holds them."""
    return [network.pack, network.noise_in, *network.fine, network.down, *network.coarse_before, network.down_more,
            *network.coarsest, network.up_more, *network.coarse_after, network.up, network.unpack, network.post,
            network.output]


def export(network, path):
    """The weights file of `network` (weights.py's joint kind), for the engine."""
    import weights

    fields = (network.noise_in.out_channels, network.down.out_channels,
              network.down_more.out_channels, FINE_LAYERS, BRANCH_AFTER, JOIN_AT, COARSE_BEFORE, COARSE_AFTER,
              COARSEST_LAYERS, NOISE_CHANNELS, GRID)
    steps = [weights.Step(layer.kernel_size[0], (layer.in_channels, layer.out_channels),
                          layer.weight.detach().numpy(), layer.bias.detach().numpy())
             for layer in layers_in_order(network)]
    # It serves every noise it learned on: far more than any photograph has.
    weights.write(path, weights.JOINT, 1.0, SITES.tolist(), fields, steps)


def blending_layers_in_order(network):
    """The layers of a blending network as the weights file holds them: the demosaicing network's, then the U-shaped
    network's."""
    held = network.demosaic
    return [held.pack, *held.convs, held.unpack, held.post, held.output, *network.into, network.down,
            *network.half_in, network.down_more, *network.quarter, network.up_more, *network.half_out, network.up,
            *network.out, network.answer] + ([network.pass_in, network.pass_answer]
                                             if isinstance(network, PassesBlendingNetwork) else [])


def export_blending(network, path):
    """The weights file of a blending network of any of its designs (weights.py's blending kind); one that reads a
    hand-made method's result names the method."""
    import weights

    held = network.demosaic
    space = weights.OPPONENT if isinstance(network, OpponentBlendingNetwork) else weights.RED_GREEN_BLUE
    passes = isinstance(network, PassesBlendingNetwork)
    fields = (len(held.convs), held.features, network.CELLS, network.HALF, network.QUARTER, *network.LAYERS,
              NOISE_CHANNELS, space | (weights.READS_PASS if passes else 0), network.GAIN, network.PRIOR,
              list(network.BLURS))
    if passes:
        fields += (PassesBlendingNetwork.METHODS[PassesBlendingNetwork.PASSES_OF], list(network.PASS_BLURS))
    steps = [weights.Step(layer.kernel_size[0], (layer.in_channels, layer.out_channels),
                          layer.weight.detach().numpy(), layer.bias.detach().numpy())
             for layer in blending_layers_in_order(network)]
    weights.write(path, weights.BLENDING, 1.0, SITES.tolist(), fields, steps)


DESIGNS = {"joint": JointNetwork, "refined": RefinedNetwork, "blending": BlendingNetwork,
           "opponent": OpponentBlendingNetwork, "small-opponent": SmallOpponentBlendingNetwork,
           "opponent-passes": PassesBlendingNetwork, "small-opponent-passes": SmallPassesBlendingNetwork}
DESIGN_NAMES = {design: name for name, design in DESIGNS.items()}
# The design being learned: the examples' workers, forked after it is set, cut the target by its margin.
Design = JointNetwork


def counted_multiplications(network, size=512):
    """Per pixel of the answer, counted on an input of `size` pixels a side."""
    counted = []
    hooks = [module.register_forward_hook(lambda m, _, out: counted.append(out.numel() * m.weight[0].numel()))
             for module in network.modules() if isinstance(module, nn.Conv2d)]
    passed = (torch.zeros(1, 3, size, size),) if isinstance(network, PassesBlendingNetwork) else ()
    with torch.no_grad():
        out = network(torch.zeros(1, 3, size, size), torch.zeros(1, NOISE_CHANNELS, size // 2, size // 2), *passed)
    for hook in hooks:
        hook.remove()
    return sum(counted) / (out.shape[-1] * out.shape[-2])


def multiplications():
    """Per pixel, on a large image."""
    if Design is not JointNetwork:
        return counted_multiplications(Design(), 1024)
    per = 0
    network = JointNetwork()
    cell, half, quarter, pixel = 4, 16, 64, 1
    for name, module in network.named_modules():
        if not isinstance(module, nn.Conv2d):
            continue
        top = name.split(".")[0]
        area = {"pack": cell, "noise_in": cell, "fine": cell, "unpack": cell, "down": half, "coarse_before": half,
                "up": half, "down_more": quarter, "coarsest": quarter, "up_more": quarter, "coarse_after": half,
                "post": pixel, "output": pixel}[top]
        per += module.weight.numel() / area
    return per


def record(rng, clean, electrons, read, pattern):
    """The mosaic a sensor with `electrons` at white and `read` electrons of read noise records of `clean`, with
    row noise, a black level a little off, 12 or 14 bits and clipping, as synth.record makes it; its black and
    white levels."""
    bits = rng.choice([12, 14], p=[0.3, 0.7])
    white = 2 ** bits - 1
    black = float(np.round(white * rng.uniform(0.0, 0.07)))
    mosaic = synth.sample(clean, pattern)
    counted = rng.poisson(np.clip(mosaic, 0, None) * electrons).astype(np.float64)
    counted += rng.normal(0, read, mosaic.shape)
    if rng.random() < 0.5:
        counted += rng.normal(0, read * rng.uniform(0, 0.4), (mosaic.shape[0], 1))
    if rng.random() < 0.5:
        offsets = rng.normal(0, read * synth.BLACK_ERROR, (2, 2))
        counted += np.tile(offsets, (-(-mosaic.shape[0] // 2), -(-mosaic.shape[1] // 2)))[:mosaic.shape[0],
                                                                                            :mosaic.shape[1]]
    counts = np.clip(np.rint(black + counted / electrons * (white - black)), 0, white)
    return counts.astype(np.uint16), black, float(white)


def scene(rng, photos, matrices, size):
    """Clean camera colours of a crop of `size` pixels and one more column, 1 at white, its white balance, and the
    matrix from camera colours to the photograph's linear light."""
    crops = rng.choice(list(CROP_MIX), p=list(CROP_MIX.values()))
    while True:
        crop = synth.pick_crop(rng, photos.draw(rng), size + 2, crops)
        if rng.random() < LINES:
            crop = synth.draw_lines(rng, crop)
        if rng.random() < WEAVE:
            crop = synth.draw_weave(rng, crop)
        exposed = synth.expose(rng, crop, matrices, SATURATED)
        if exposed is not None:
            clean, white_balance, _, to_photo = exposed
            return np.clip(clean, 0, 1), white_balance, to_photo


def example(rng, taken, size, electrons=None, noisy=0.0):
    """The network's input for a shot of the scene `taken`, the clean photograph's sRGB over the area it answers
    for, the matrix from camera colours to the photograph's linear light and the gains. Without `electrons` the
    noise is drawn from all of ELECTRONS, or with the chance `noisy` from its noisy end (NOISY)."""
    clean, white_balance, to_photo = taken
    margin = Design.margin()
    at_white = electrons or synth.log_uniform(rng, *(NOISY if rng.random() < noisy else ELECTRONS))
    read = synth.log_uniform(rng, *READ_ELECTRONS)
    counts, black, white = record(rng, clean, at_white, read, synth.FILTERS["bayer"])
    # From the second column an RGGB mosaic starts on a green site of a red row.
    window = slice(0, size), slice(1, size + 1)
    mosaic = (counts[window].astype(np.float64) - black) / (white - black)
    step = 1 / (white - black)
    dark = math.sqrt((read / at_white) ** 2 + step ** 2 / 12)
    told = np.array([math.sqrt(1 / at_white + dark ** 2)] * 3 + [dark] * 3)
    told *= np.exp(rng.normal(0, TOLD_ERROR[0]) + rng.normal(0, TOLD_ERROR[1], 6))
    planes, noise = network_input(mosaic, white_balance, told)
    inner = clean[window][margin:-margin, margin:-margin]
    target = srgb(inner @ to_photo).transpose(2, 0, 1).astype(np.float32)
    made = planes, noise, target, to_photo.astype(np.float32), gains_of(white_balance).astype(np.float32)
    if issubclass(Design, PassesBlendingNetwork):
        made += (hand_made(counts[window], black, white, white_balance),)
    return made


# The engine's hand-made stages, for a design that reads a hand-made method's result; one in each process, with
# that process's id.
FEED_PROGRAM = HERE.parent / "build/bin/arvo_train_feed"
hand_made_feed = None


def hand_made(counts, black, white, white_balance, pattern=SITES):
    """The result of the method PassesBlendingNetwork.PASSES_OF for the mosaic `counts` (whose first 2 x 2 sites are
    `pattern`, by default green on a row of red ones) over all of it, as arvo_train_feed makes it with the engine's own code, which mirrors the mosaic
    beyond its edges as it does a photograph's; coded as the network's input is."""
    import feed

    global hand_made_feed
    # A worker forked from a process that had one makes its own: their pipes would be shared.
    if hand_made_feed is None or hand_made_feed[0] != os.getpid():
        hand_made_feed = os.getpid(), feed.Feed(FEED_PROGRAM)
    rows, columns = counts.shape
    shot = types.SimpleNamespace(mosaic=np.ascontiguousarray(counts, dtype=np.uint16), black=black, white=white,
                                 white_balance=white_balance, pattern=np.asarray(pattern, np.uint8),
                                 clean=np.zeros((rows, columns, 3), np.float32))
    linear = hand_made_feed[1].develop_linear(shot, PassesBlendingNetwork.METHODS[PassesBlendingNetwork.PASSES_OF],
                                           (0, 0, columns, rows))
    return code(linear * gains_of(white_balance)[:, None, None]).astype(np.float32)


def batch_of(rng, photos, matrices, count, size, levels=None, noisy=0.0):
    """`count` examples; with `levels`, `count` scenes each at every one of those electrons at white."""
    if levels:
        scenes = [scene(rng, photos, matrices, size) for _ in range(count)]
        items = [example(rng, taken, size, level) for taken in scenes for level in levels]
    else:
        items = [example(rng, scene(rng, photos, matrices, size), size, noisy=noisy) for _ in range(count)]
    return tuple(torch.from_numpy(np.stack([item[k] for item in items])) for k in range(len(items[0])))


def photo_set(data, validation=False):
    folders = [(str(data / name), halve) for name, halve in FOLDERS]
    if validation:
        return synth.PhotoSet(folders, validation=True)
    return synth.PhotoSet(folders, reuse=4, scales=(0.5, 1.0))


class Feed:
    """Makes the batches in worker processes, each from the iteration it is for."""

    def __init__(self, data, seed, batch, crop, workers, noisy):
        self.pool = multiprocessing.get_context("fork").Pool(workers, Feed.start,
                                                             (str(data), seed, batch, crop, noisy))

    @staticmethod
    def start(data, seed, batch, crop, noisy):
        torch.set_num_threads(1)
        _, matrices = synth.load_cameras(HERE / "cameras.tsv")
        Feed.state = photo_set(pathlib.Path(data)), matrices, seed, batch, crop, noisy

    @staticmethod
    def make(iteration):
        photos, matrices, seed, batch, crop, noisy = Feed.state
        return tuple(t.numpy() for t in batch_of(np.random.default_rng([seed, iteration]), photos, matrices, batch,
                                                 crop, noisy=noisy))

    def batches(self, first, ahead=6):
        waiting = collections.deque(self.pool.apply_async(Feed.make, (first + i,)) for i in range(ahead))
        for iteration in itertools.count(first + ahead):
            made = waiting.popleft().get()
            waiting.append(self.pool.apply_async(Feed.make, (iteration,)))
            yield tuple(torch.from_numpy(t) for t in made)


def photograph_srgb(coded, to_photo, gains):
    """The network's answer in the photograph's own sRGB."""
    camera = torch_linear(coded) / gains[:, :, None, None]
    return torch_srgb(torch.einsum("bcyx,bcd->bdyx", camera, to_photo))


def squared_errors(network, planes, noise, target, to_photo, gains, *passed):
    """The mean squared error of each example, in the photograph's sRGB; `passed`, the hand-made result of a design
    that reads one."""
    error = photograph_srgb(network(planes, noise, *passed), to_photo, gains) - target
    return (error ** 2).mean(dim=(1, 2, 3))


def decibels(network, *batch):
    return 10 * torch.log10(squared_errors(network, *batch) + 1e-10)


BLOCK = 16


def block_errors(coded, target, to_photo, gains):
    """The mean squared error of each example's means over blocks of BLOCK pixels, taken in the photograph's linear
    light cut at black and white, as every output is, and compared coded as sRGB: a bias of the level, as in a dark
    flat grey, that the error of single pixels hardly weighs against the noise it leaves."""
    camera = torch_linear(coded) / gains[:, :, None, None]
    found = torch.clamp(torch.einsum("bcyx,bcd->bdyx", camera, to_photo), 0, 1)
    means = functional.avg_pool2d(torch.cat([found, torch_linear(target)]), BLOCK)
    found, truth = torch.chunk(torch_srgb(means), 2)
    return ((found - truth) ** 2).mean(dim=(1, 2, 3))


def training_errors(network, options, planes, noise, target, to_photo, gains, *passed):
    """The examples' squared errors that the training lowers: of the pixels, and where the options weigh them, of
    the means of blocks."""
    coded = network(planes, noise, *passed)
    pixels = ((photograph_srgb(coded, to_photo, gains) - target) ** 2).mean(dim=(1, 2, 3))
    weight = options.get("block_means") or 0.0
    if weight == 0:
        return pixels, pixels
    return pixels + weight * block_errors(coded, target, to_photo, gains), pixels


# What the training lowers, from the examples' mean squared errors. The decibels weigh each example's gradient by the
# inverse of its error's deviation, so the noisiest examples, whose error is largest, move the weights least; the
# deviation (the root of the mean squared error) gives every example the same weight.
LOSSES = {"decibels": lambda mse: 10 * torch.log10(mse + 1e-10), "deviation": lambda mse: torch.sqrt(mse + 1e-12)}


def validate(network, validation, chunk=6):
    scores = []
    with torch.no_grad():
        for first in range(0, len(validation[0]), chunk):
            scores.append(-decibels(network, *(t[first:first + chunk] for t in validation)))
    scores = torch.cat(scores).reshape(-1, len(VALIDATION_LEVELS))
    return [round(v, 3) for v in scores.mean(0).tolist()]


def validate_blocks(network, validation, chunk=6):
    """The validation's root mean squared error of the means of blocks (`block_errors`), in levels of 255, at each
    level of noise."""
    errors = []
    with torch.no_grad():
        for first in range(0, len(validation[0]), chunk):
            planes, noise, target, to_photo, gains, *passed = (t[first:first + chunk] for t in validation)
            errors.append(block_errors(network(planes, noise, *passed), target, to_photo, gains))
    errors = torch.cat(errors).reshape(-1, len(VALIDATION_LEVELS))
    return [round(v, 3) for v in (255 * torch.sqrt(errors.mean(0))).tolist()]


def pass_alone(validation):
    """The validation's scores of the hand-made result alone, over the area the network answers for."""
    planes, noise, target, to_photo, gains, passed = validation
    margin = Design.margin()
    error = photograph_srgb(passed[..., margin:-margin, margin:-margin], to_photo, gains) - target
    scores = -10 * torch.log10((error ** 2).mean(dim=(1, 2, 3)) + 1e-10)
    return [round(v, 3) for v in scores.reshape(-1, len(VALIDATION_LEVELS)).mean(0).tolist()]


def adopt(state, network, path):
    """A network that starts from another's checkpoint takes its iteration, seed and options, so that it learns
    from the same batches at the same rates and the two can be compared iteration by iteration; and where that run's
    optimiser lies beside it at the same iteration, the weights of its last iteration and the optimiser, to which the
    new weights are added."""
    started = torch.load(path, weights_only=False)
    state.update(iteration=started["iteration"], seed=started["seed"], options=dict(started["options"]),
                 rates=list(started.get("rates", [])))
    side = path.with_name(path.stem + "-optimiser.pt")
    if side.exists():
        kept = torch.load(side, weights_only=False)
        if kept["iteration"] == started["iteration"]:
            state["adopted"] = kept
            state["started from"] += "; its last weights and its optimiser"


DEFAULTS = {"lr_fine": 5e-5, "lr_new": 3e-4, "lr_after": None, "lr_noise": None, "loss": "decibels", "average": 0.998,
            "batch": BATCH, "crop": CROP, "workers": 2, "noisy": 0.0, "lr_pass": None, "block_means": None,
            "weave": None, "weave_deepest": None}


def main():
    global Design, FEED_PROGRAM, WEAVE
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", type=pathlib.Path, default=HERE.parent.parent / "shared/train")
    parser.add_argument("--checkpoint", type=pathlib.Path, default=CHECKPOINT)
    parser.add_argument("--design", choices=sorted(DESIGNS), default="joint",
                        help="of a new network: the joint one, or a demosaicing network and a network that refines it")
    parser.add_argument("--start-from", type=pathlib.Path,
                        help="the demosaicing network a new network starts from (by default that of its design)")
    parser.add_argument("--lr-fine", type=float, help="the rate of the weights it started with (default 5e-5)")
    parser.add_argument("--lr-new", type=float, help="the rate of the coarse levels and their joins (default 3e-4)")
    parser.add_argument("--lr-noise", type=float, help="the rate of the noise's way in (by default that of --lr-new)")
    parser.add_argument("--lr-after", type=float, help="the rate of the weights it started with from where the coarse "
                        "levels join the finest on (by default that of --lr-fine)")
    parser.add_argument("--loss", choices=sorted(LOSSES), help="what the training lowers (default decibels)")
    parser.add_argument("--average", type=float, help="the decay of the average of the weights (default 0.998)")
    parser.add_argument("--batch", type=int)
    parser.add_argument("--noisy", type=float, help="the share of examples drawn from the noisy end (default 0)")
    parser.add_argument("--he", action="store_true", help="begin a new network's new layers by He's rule for "
                        "rectifiers (PyTorch's default shrinks a rectified signal about 2.4 times a layer)")
    parser.add_argument("--block-means", type=float, metavar="WEIGHT",
                        help="weigh the squared error of the means of blocks of 16 pixels, in sRGB, by WEIGHT beside "
                        "the pixels' (default 0)")
    parser.add_argument("--weave", type=float, help=f"the share of the training's crops given a texture of crossed "
                        f"waves (default {WEAVE}; the validation's stay as they are)")
    parser.add_argument("--weave-deepest", type=float, metavar="DEPTH",
                        help=f"the largest depth of those waves, a share of the level (default {synth.WEAVE_DEPTH[1]}), "
                        "drawn from a log-uniform range as deep at its other end as it was")
    parser.add_argument("--crop", type=int, help="pixels on a side of a crop the network reads")
    parser.add_argument("--workers", type=int, help="processes that make the examples")
    parser.add_argument("--blend-from", type=pathlib.Path, metavar="CHECKPOINT",
                        help="a new opponent blending network starts from a blending network's checkpoint")
    parser.add_argument("--passes-of", choices=sorted(PassesBlendingNetwork.METHODS),
                        help="the hand-made method whose result a new network of the design opponent-passes reads "
                        "(default norv)")
    parser.add_argument("--lr-pass", type=float, help="of the design opponent-passes, the rate of the weights that "
                        "read the hand-made result and blend it (by default that of --lr-new)")
    parser.add_argument("--feed", type=pathlib.Path, default=FEED_PROGRAM, help="arvo_train_feed, which makes the "
                        "hand-made result with the engine's code")
    parser.add_argument("--fall", type=int, metavar="ITERATIONS",
                        help="from here the rates fall (half a cosine) to a tenth over ITERATIONS, then stay")
    parser.add_argument("--iterations", type=int, help="stop at this iteration")
    parser.add_argument("--multiplications", action="store_true", help="print the work a pixel and stop")
    parser.add_argument("--export", type=pathlib.Path, metavar="FILE",
                        help="write the checkpoint's weights (their average) for the engine into FILE and stop")
    arguments = parser.parse_args()
    checkpoint = arguments.checkpoint
    state = torch.load(checkpoint, weights_only=False) if checkpoint.exists() else None
    Design = DESIGNS[state.get("design", "joint") if state else arguments.design]
    FEED_PROGRAM = arguments.feed
    if state and "passes of" in state:
        PassesBlendingNetwork.PASSES_OF = state["passes of"]
    elif arguments.passes_of:
        PassesBlendingNetwork.PASSES_OF = arguments.passes_of
    if arguments.multiplications:
        print(f"{multiplications():,.0f} multiplications a pixel, margin {Design.margin()} pixels")
        return
    if arguments.export:
        if not issubclass(Design, (JointNetwork, BlendingNetwork)):
            sys.exit("only the joint and the blending networks' weights can be written for the engine")
        if state is None:
            sys.exit(f"no checkpoint {checkpoint}")
        network = Design()
        network.load_state_dict(state["network"])
        (export if Design is JointNetwork else export_blending)(network, arguments.export)
        print(f"wrote {arguments.export}, iteration {state['iteration']}")
        return
    side = checkpoint.with_name(checkpoint.stem + "-optimiser.pt")
    network = Design()
    if state:
        network.load_state_dict(state["network"])
    else:
        start = arguments.start_from or (START_FROM if Design is JointNetwork else None)
        if arguments.he:
            begin_by_he(network)
        state = {"iteration": 0, "seed": 1, "seconds": 0.0, "history": [], "options": dict(DEFAULTS),
                 "started from": network.start_from(start), "commands": []}
        if arguments.blend_from:
            if Design is not OpponentBlendingNetwork and not issubclass(Design, PassesBlendingNetwork):
                sys.exit("only an opponent blending network starts from a blending network")
            state["started from"] += "; " + network.start_from_blending(arguments.blend_from)
            if issubclass(Design, PassesBlendingNetwork):
                adopt(state, network, arguments.blend_from)
        if Design is not JointNetwork:
            state["design"] = arguments.design
        if issubclass(Design, PassesBlendingNetwork):
            state["passes of"] = PassesBlendingNetwork.PASSES_OF
    options = state["options"]
    for key in DEFAULTS:
        if getattr(arguments, key) is not None:
            options[key] = getattr(arguments, key)
    # The rates of the four groups of `groups()`; where a record has none for the second, it learns as the first,
    # and the third as the fourth.
    learning = [options["lr_fine"], options.get("lr_after") or options["lr_fine"],
                options.get("lr_noise") or options["lr_new"], options["lr_new"]]
    rates = state.setdefault("rates", [])
    now = [options["lr_fine"], options["lr_new"]]
    if learning[1] != learning[0] or learning[2] != learning[3]:
        now += learning[1:3]
    if issubclass(Design, PassesBlendingNetwork):
        # A fifth group: the weights of the hand-made result.
        learning.append(options.get("lr_pass") or options["lr_new"])
        now.append(learning[-1])
    if not rates or rates[-1][1:] != now:
        rates.append([state["iteration"]] + now)
    if arguments.fall:
        options["fall"] = [state["iteration"], arguments.fall]
    state["commands"].append([state["iteration"], " ".join(["/usr/bin/python3", "train/joint.py"] + sys.argv[1:])])
    assert Design.fits(options["crop"]), "a crop needs whole cells on every grid"

    average = copy.deepcopy(network)
    groups = network.groups()
    optimiser = torch.optim.Adam([{"params": params, "lr": rate} for params, rate in zip(groups, learning)])
    if side.exists():
        kept = torch.load(side, weights_only=False)
        if kept["iteration"] == state["iteration"]:
            network.load_state_dict(kept["model"])
            saved = kept["optimiser"]
            # Kept with fewer groups: the same weights in the same order, split as the four groups are.
            if len(saved["param_groups"]) == 2:
                first, new = saved["param_groups"]
                cut = len(groups[0])
                saved["param_groups"] = [dict(first, params=first["params"][:cut]),
                                         dict(first, params=first["params"][cut:]), new]
            if len(saved["param_groups"]) == 3:
                *firsts, new = saved["param_groups"]
                cut = len(groups[2])
                saved["param_groups"] = firsts + [dict(new, params=new["params"][:cut]),
                                                  dict(new, params=new["params"][cut:])]
            optimiser.load_state_dict(saved)
            for group, rate in zip(optimiser.param_groups, learning):
                group["lr"] = rate
    adopted = state.pop("adopted", None)
    if adopted:
        missing = network.load_state_dict(adopted["model"], strict=False).missing_keys
        saved = adopted["optimiser"]
        # The new weights are a group of their own, with nothing of theirs in the optimiser yet; a network of the same
        # design has them all.
        if len(saved["param_groups"]) < len(groups):
            count = sum(len(group["params"]) for group in saved["param_groups"])
            saved["param_groups"].append(dict(saved["param_groups"][-1],
                                              params=list(range(count, count + len(missing)))))
        assert [len(group["params"]) for group in saved["param_groups"]] == [len(group) for group in groups]
        optimiser.load_state_dict(saved)
        for group, rate in zip(optimiser.param_groups, learning):
            group["lr"] = rate

    _, matrices = synth.load_cameras(HERE / "cameras.tsv")
    validation = batch_of(np.random.default_rng(VALIDATION_SEED), photo_set(arguments.data, validation=True),
                          matrices, VALIDATION_SCENES, options["crop"], VALIDATION_LEVELS)
    # The validation keeps the textures it was made with; the examples that the workers make take these.
    WEAVE = options.get("weave") or WEAVE
    if options.get("weave_deepest"):
        synth.WEAVE_DEPTH = (synth.WEAVE_DEPTH[0], options["weave_deepest"])
    feed = Feed(arguments.data, state["seed"], options["batch"], options["crop"], options["workers"],
                options.get("noisy", 0.0))
    batches = feed.batches(state["iteration"])
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))

    def save():
        state["network"] = average.state_dict()
        torch.save(state, checkpoint.with_suffix(".tmp"))
        checkpoint.with_suffix(".tmp").rename(checkpoint)
        torch.save({"iteration": state["iteration"], "model": network.state_dict(),
                    "optimiser": optimiser.state_dict()}, side.with_suffix(".tmp"))
        side.with_suffix(".tmp").rename(side)
        record = {key: state[key] for key in ("iteration", "seed", "design", "passes of", "options", "rates",
                                              "commands", "started from", "set aside", "pass alone", "block history")
                  if key in state}
        record.update({"hours": round(state["seconds"] / 3600, 2),
                       "validation": f"dB in the photograph's sRGB, mean of {VALIDATION_SCENES} crops of the "
                       "validation split, each at " + ", ".join(f"{level:,}" for level in VALIDATION_LEVELS)
                       + " electrons at white",
                       "history": state["history"],
                       "multiplications a pixel": round(multiplications()), "margin": Design.margin()})
        checkpoint.with_suffix(".json").write_text(json.dumps(record, indent=1) + "\n")

    def check():
        scores = validate(average, validation)
        state["history"].append([state["iteration"], scores])
        blocks = validate_blocks(average, validation)
        state.setdefault("block history", []).append([state["iteration"], blocks])
        print(f"validation at {state['iteration']}: " + " / ".join(f"{s:.2f}" for s in scores)
              + f"  mean {np.mean(scores):.3f} dB; means of blocks off by "
              + " / ".join(f"{b:.2f}" for b in blocks) + " levels", flush=True)

    if issubclass(Design, PassesBlendingNetwork) and "pass alone" not in state:
        state["pass alone"] = pass_alone(validation)
        print(f"validation of {PassesBlendingNetwork.PASSES_OF} alone: "
              + " / ".join(f"{s:.2f}" for s in state["pass alone"])
              + f"  mean {np.mean(state['pass alone']):.3f} dB", flush=True)
    if not state["history"] or state["history"][-1][0] != state["iteration"]:
        check()
    saved = started = lap = time.time()
    decay = options["average"]

    def falling(iteration):
        """How much of its rate each group learns at now."""
        begun, span = options.get("fall") or (iteration, 0)
        if span == 0 or iteration < begun:
            return 1.0
        done = min(1.0, (iteration - begun) / span)
        return 0.1 + 0.45 * (1 + math.cos(math.pi * done))

    while not stopping and (arguments.iterations is None or state["iteration"] < arguments.iterations):
        batch = next(batches)
        for group, rate in zip(optimiser.param_groups, learning):
            group["lr"] = rate * falling(state["iteration"])
        lowered, errors = training_errors(network, options, *batch)
        loss = LOSSES[options.get("loss", "decibels")](lowered).mean()
        if not torch.isfinite(loss):
            print("skipped a batch of no finite loss", flush=True)
            continue
        optimiser.zero_grad()
        loss.backward()
        optimiser.step()
        with torch.no_grad():
            for mean, now in zip(average.parameters(), network.parameters()):
                mean.lerp_(now, 1 - decay)
        state["iteration"] += 1
        if state["iteration"] % 25 == 0:
            scored = (10 * torch.log10(errors.detach() + 1e-10)).mean().item()
            print(f"iteration {state['iteration']}  loss {scored:.3f} dB  {(time.time() - lap) / 25:.2f} s each",
                  flush=True)
            lap = time.time()
        if state["iteration"] % VALIDATE_EVERY == 0:
            check()
        if time.time() - saved > SAVE_EVERY:
            state["seconds"] += time.time() - started
            started = saved = time.time()
            save()
    state["seconds"] += time.time() - started
    save()
    # The workers are still making batches ahead; left to the pool's own ending they can hold the exit up.
    feed.pool.terminate()
    print("stopped at iteration", state["iteration"], flush=True)


if __name__ == "__main__":
    sys.exit(main())
