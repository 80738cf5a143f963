"""The network: a small convolutional corrector of the hand-made result, on a grid of the filter's cells (cell_of).

Its input is the engine's hand-made denoised colours on the stabilised scale divided by its white, what the repaired
mosaic adds to them, in deviations of the noise, and the deviation of the noise on that scale. Each cell, a Bayer one of
2 x 2 with red at its top left or an X-Trans one of 6 x 6, becomes one position of the grid with three colours and
one residual for each of its sites (12 + 4 channels on Bayer cells, 108 + 36 on X-Trans ones), plus three for the
noise, each
NOISE_SCALE * (log(deviation) + NOISE_OFFSET), so that a clean photograph and a noisy one are told apart as readily,
with the deviation held to the range that training covers. The output is a correction in deviations of green's noise.
Its last layer starts at zero, so an untrained network returns the hand-made result, and training only adds.

The network is U-shaped: a few layers on the grid of cells, more on grids of a half and a quarter of its resolution,
where a weight costs a quarter and a sixteenth as much, and the way back up adds what each level saw on the way down.
So it sees blotches of some 80 pixels for the multiplications per pixel of a plain stack that sees 20.

Its layers are a list of operations, which the engine runs in the same order:
  ("conv", layer, rectified)  3 x 3, padded with zeros
  ("down", layer, rectified)  2 x 2 at a step of 2, onto the grid of half the resolution
  ("up", layer, rectified)    transposed 2 x 2 at a step of 2, onto the grid of twice the resolution
  ("keep",)                   remembers the present result
  ("add",)                    adds the result remembered last, and forgets it
"""
import torch
from torch import nn
from torch.nn import functional

import synth

NOISE_OFFSET = 4.0
NOISE_SCALE = 0.5
NOISE_RANGE = (1e-3, 1.0)


def cell_of(cfa):
    """The colours of the sites of a cell of the filter (synth.FILTERS), row by row: a Bayer cell of 2 x 2 with red
    at its top left, or an X-Trans one of 6 x 6 as the bench's files start."""
    return [int(c) for c in synth.FILTERS[cfa].ravel()]


def inputs_of(cfa):
    """The colours of each site, what the mosaic adds to its own, and the three deviations of the noise."""
    sites = len(cell_of(cfa))
    return 3 * sites + sites + 3


def outputs_of(cfa):
    return 3 * len(cell_of(cfa))

# Each network serves a band of noise: the engine takes, for a file, the network of the narrowest band that holds the
# deviation of green's noise relative to its white. Where there is little noise, the hand-made result falls short
# mostly in its demosaicing, which a network of its own learns far better than one that must also serve noisy files.
# On the stabilised scale that deviation is about 1 / (2 sqrt(electrons at white)). A band trains on shots of somewhat
# more noise than it serves, so that it meets no file at its edge unprepared.
BANDS = {
    "all": {"serves": NOISE_RANGE[1], "electrons": None},
    # Served from about 2,000 electrons at white up: ISO 100 to about 800 on small sensors, to about 3200 on a full
    # frame. Held-out shots (train/bands) show it ahead of the middle band's network up to 0.011 and level with it
    # beyond. Until it was shown thin saturated lines (train.py --lines), it beaded them in NeoKLAR QM2s's result.
    # Trained up to 1.5 million electrons at white, as an averaged or downscaled raw file has: less noise must never
    # give a worse picture.
    "low": {"serves": 0.011, "electrons": (2000, 1_500_000)},
    # Served from 500 to 2,000 electrons at white: ISO 400 to about 6400, by the sensor.
    "middle": {"serves": 0.0225, "electrons": (250, 8000)},
    # Served from about 60 to 500 electrons at white: ISO 3200 to about 25600 on most cameras. Started from the middle
    # band's network, which on held-out shots of this noise gains more than the network of all noise.
    "high": {"serves": 0.064, "electrons": (40, 1000)},
    # Served to files at the floor that demosaicing sets or noisier, from ISO 1600 to 25600 on a full frame, by a
    # network of X-Trans cells, whose one network of all noise gains little there over the hand-made result. It
    # learns on no file cleaner than the floor, so no file of its own has its noise raised: those go to the network
    # of all noise, which learned on them. On Bayer cells, where the middle and high bands serve these files, such a
    # network gained at ISO 25600 but drew grass as strokes again, as the high band's pilot does not (LOG.md).
    "noisy": {"serves": 0.064, "electrons": (60, 4000)},
}
# Electrons at white of the floor that demosaicing sets, to which the engine raises the noise of cleaner files.
FLOOR_ELECTRONS = 4000


def learned_on_raised_noise(state):
    """Whether the checkpoint's network learned on files whose noise the feed raised to the floor, as the engine
    raises it: from the checkpoint's "noise floor from" on, where its band reaches files cleaner than the floor."""
    electrons = BANDS[state.get("band", "all")]["electrons"]
    return "noise floor from" in state and (electrons is None or electrons[1] > FLOOR_ELECTRONS)


def noise_features(sigmas):
    return NOISE_SCALE * (torch.log(torch.clamp(sigmas, *NOISE_RANGE)) + NOISE_OFFSET)


class Corrector(nn.Module):
    """`floor`: the least deviation, relative to white, by which the mosaic's residuals are divided and the correction
    multiplied; the noise's own below it. Where there is almost no noise, what the hand-made result gets wrong is its
    demosaicing, whose errors do not shrink with the noise: in deviations of a noise of a thousandth of white they are
    too large for a network to answer, and the residuals it reads too.

    `fine`: how many more layers work on the grid of cells once the coarser levels have added what they saw, before
    the last: where a demosaicing errs, the answer lies in the finest detail."""

    def __init__(self, widths=(16, 32, 64), middle=3, cfa="bayer", floor=0.0, fine=0):
        super().__init__()
        self.widths, self.middle, self.cfa, self.floor, self.fine = tuple(widths), middle, cfa, floor, fine
        self.site_colors = cell_of(cfa)
        self.period = synth.FILTERS[cfa].shape[0]
        ops = [("conv", nn.Conv2d(inputs_of(cfa), widths[0], 3, padding=1), True)]
        for low, high in zip(widths, widths[1:-1]):
            ops += [("keep",), ("down", nn.Conv2d(low, high, 2, stride=2), True),
                    ("conv", nn.Conv2d(high, high, 3, padding=1), True)]
        ops += [("keep",), ("down", nn.Conv2d(widths[-2], widths[-1], 2, stride=2), True)]
        ops += [("conv", nn.Conv2d(widths[-1], widths[-1], 3, padding=1), True) for _ in range(middle)]
        for high, low in zip(widths[:0:-1], widths[-2::-1]):
            ops += [("up", nn.ConvTranspose2d(high, low, 2, stride=2), True), ("add",),
                    ("conv", nn.Conv2d(low, low, 3, padding=1), True)]
        ops += [("conv", nn.Conv2d(widths[0], widths[0], 3, padding=1), True) for _ in range(fine)]
        last = nn.Conv2d(widths[0], outputs_of(cfa), 3, padding=1)
        nn.init.zeros_(last.weight)
        nn.init.zeros_(last.bias)
        ops.append(("conv", last, False))
        self.ops = ops
        self.layers = nn.ModuleList([op[1] for op in ops if len(op) > 1])

    @property
    def alignment(self):
        """In cells: the grid of the coarsest level."""
        return 2 ** (len(self.widths) - 1)

    def cells(self, base, mosaic, sigmas, measured=None):
        """Each cell's colours, channel by channel and site by site within it, then the rest. The network is told the
        noise that was `measured` where the engine raised it to the floor that demosaicing sets, and reads the mosaic
        in deviations of the raised noise, in which the hand-made result was made."""
        colors = functional.pixel_unshuffle(base, self.period)
        # The mosaic less the hand-made colour of each site, in deviations of that colour's noise.
        sites = len(self.site_colors)
        site_colors = torch.stack([colors[:, color * sites + site] for site, color in enumerate(self.site_colors)], 1)
        site_sigmas = torch.clamp(sigmas, min=self.floor)[:, self.site_colors, None, None]
        residual = (functional.pixel_unshuffle(mosaic, self.period) - site_colors) / site_sigmas
        told = sigmas if measured is None else measured
        noise = noise_features(told)[:, :, None, None].expand(-1, -1, colors.shape[2], colors.shape[3])
        return torch.cat([colors, residual, noise], 1)

    def run(self, x):
        kept = []
        for op in self.ops:
            if op[0] == "keep":
                kept.append(x)
            elif op[0] == "add":
                x = x + kept.pop()
            else:
                x = op[1](x)
                if op[2]:
                    x = functional.relu(x)
        return x

    def forward(self, base, mosaic, sigmas, measured=None):
        correction = functional.pixel_shuffle(self.run(self.cells(base, mosaic, sigmas, measured)), self.period)
        return base + correction * torch.clamp(sigmas[:, 1, None, None, None], min=self.floor)

    def reach(self):
        """In cells: how far an output depends on the input, measured on a grid aligned to the coarsest level."""
        size = 8 * self.alignment * 4
        probe = torch.zeros(1, inputs_of(self.cfa), size, size, requires_grad=True)
        saved = [(layer.weight.data.clone(), layer.bias.data.clone()) for layer in self.layers]
        with torch.no_grad():
            for layer in self.layers:
                layer.weight.fill_(0.01)
                layer.bias.fill_(0.01)
        reach = 0
        for cy in range(size // 2 - self.alignment, size // 2):
            out = self.run(probe)
            out[0, :, cy, cy].sum().backward()
            rows = probe.grad[0].abs().sum(dim=(0, 2)).nonzero()
            reach = max(reach, int(cy - rows.min()), int(rows.max() - cy))
            probe.grad = None
        with torch.no_grad():
            for layer, (w, b) in zip(self.layers, saved):
                layer.weight.copy_(w)
                layer.bias.copy_(b)
        return reach

    def multiplications_per_cell(self):
        """Of the grid of cells: a layer costs its weights at each position of the grid it writes, or for a transposed
        one, of the grid it reads."""
        total, level = 0, 0
        for op in self.ops:
            if op[0] == "down":
                level += 1
            if op[0] in ("conv", "down", "up"):
                total += op[1].weight.numel() / 4 ** level
            if op[0] == "up":
                level -= 1
        return int(total)


def load(path):
    """A checkpoint and its network, ready to run."""
    state = torch.load(path)
    network = Corrector(state["widths"], state["middle"], state.get("filter", "bayer"), state.get("deviation floor", 0.0),
                        state.get("fine", 0))
    network.load_state_dict(state["model"])
    network.eval()
    return network, state
