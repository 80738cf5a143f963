"""The published Bayer demosaicing network of ../shared/train/teachers/ (MIT licence, see licenses.txt), run in torch
from its weights, as a teacher and as a figure to beat.

It was trained without noise. Its input is the mosaic as three planes, each colour at its own sites and 0 elsewhere, in
sRGB coding after white balance, green at the top left of a green-red row; its output is the colours in the same
coding. Its layers are unpadded, so it answers for the input less MARGIN pixels on each side.
"""
import numpy as np
import torch
from torch import nn
from torch.nn import functional

# Fifteen 3 x 3 layers on the grid of cells trim 15 cells, 30 pixels, on each side, and the last 3 x 3 at full size
# one more.
MARGIN = 31
LAYERS = 15
FEATURES = 64


class BayerTeacher(nn.Module):
    def __init__(self, path):
        super().__init__()
        self.pack = nn.Conv2d(3, 4, 2, stride=2)
        self.convs = nn.ModuleList(nn.Conv2d(4 if i == 0 else FEATURES, 2 * FEATURES if i == LAYERS - 1 else FEATURES, 3)
                                   for i in range(LAYERS))
        self.residual = nn.Conv2d(FEATURES, 12, 1)
        self.upsampler = nn.ConvTranspose2d(12, 3, 2, stride=2, groups=3)
        self.post = nn.Conv2d(6, FEATURES, 3)
        self.output = nn.Conv2d(FEATURES, 3, 1)
        weights = np.load(path, allow_pickle=False)
        names = {"pack": "main_processor.pack_mosaic", "residual": "residual_predictor", "upsampler": "upsampler",
                 "post": "fullres_processor.post_conv", "output": "fullres_processor.output"}
        names.update({f"convs.{i}": f"main_processor.conv{i + 1}" for i in range(LAYERS)})
        state = {f"{ours}.{part}": torch.from_numpy(np.ascontiguousarray(weights[f"{theirs}.{part}"]))
                 for ours, theirs in names.items() for part in ("weight", "bias")}
        self.load_state_dict(state)
        self.eval()

    def forward(self, planes):
        x = self.pack(planes)
        for conv in self.convs:
            x = functional.relu(conv(x))
        x = x[:, :FEATURES] * x[:, FEATURES:]
        x = self.upsampler(self.residual(x))
        trim = (planes.shape[-1] - x.shape[-1]) // 2
        x = torch.cat([planes[..., trim:-trim, trim:-trim], x], 1)
        return self.output(functional.relu(self.post(x)))


def to_srgb(v):
    v = np.clip(v, 0, 1)
    return np.where(v <= 0.0031308, v * 12.92, 1.055 * np.power(v, 1 / 2.4) - 0.055)


def to_linear(v):
    return np.where(v <= 0.04045, v / 12.92, ((np.clip(v, 0, None) + 0.055) / 1.055) ** 2.4)


def balanced(white_balance, gain):
    """The gains of each colour before the teacher sees the mosaic: the white balance, its smallest gain 1, as a
    developer applies it, times `gain`. The teacher was taught on photographs whose white lies at 1: on the bench's
    files, exposed to a white of a half, it scores 40.06 dB at ISO 100 with a gain of 2, 39.79 with none."""
    balance = np.asarray(white_balance, dtype=np.float64)
    return balance / balance.min() * gain


def demosaic_rggb(teacher, mosaic, white_balance, gain=1.0):
    """Linear camera colours, as the mosaic holds them (1 at white), from an RGGB mosaic of values 1 at white, over
    its rows and columns less MARGIN on each side and one more column on the left. The mosaic is balanced (see
    `balanced`) before the teacher sees it, and that is taken out after."""
    balance = balanced(white_balance, gain)
    # From the second column an RGGB mosaic starts on a green-red row; the teacher needs an even size.
    mosaic = mosaic[:, 1:]
    rows, columns = mosaic.shape[0] // 2 * 2, mosaic.shape[1] // 2 * 2
    mosaic = mosaic[:rows, :columns]
    planes = np.zeros((3, rows, columns), np.float32)
    planes[1, 0::2, 0::2] = mosaic[0::2, 0::2] * balance[1]
    planes[0, 0::2, 1::2] = mosaic[0::2, 1::2] * balance[0]
    planes[2, 1::2, 0::2] = mosaic[1::2, 0::2] * balance[2]
    planes[1, 1::2, 1::2] = mosaic[1::2, 1::2] * balance[1]
    planes = np.where(planes > 0, to_srgb(planes), 0).astype(np.float32)
    with torch.no_grad():
        out = teacher(torch.from_numpy(planes)[None])[0].numpy().transpose(1, 2, 0)
    return to_linear(out) / balance


# Eleven 3 x 3 layers and the last one at full size trim 12 pixels on each side.
XTRANS_MARGIN = 12
XTRANS_LAYERS = 11


class XTransTeacher(nn.Module):
    """The published X-Trans network: its input as the Bayer one's, the filter's period starting at the top left as
    synth.FILTERS["xtrans"] does; 3 x 3 layers at full size, then the mosaic and their features together."""

    def __init__(self, path):
        super().__init__()
        self.convs = nn.ModuleList(nn.Conv2d(3 if i == 0 else FEATURES, FEATURES, 3) for i in range(XTRANS_LAYERS))
        self.post = nn.Conv2d(3 + FEATURES, FEATURES, 3)
        self.output = nn.Conv2d(FEATURES, 3, 1)
        weights = np.load(path, allow_pickle=False)
        names = {"post": "fullres_processor.post_conv", "output": "fullres_processor.output"}
        names.update({f"convs.{i}": f"main_processor.conv{i + 1}" for i in range(XTRANS_LAYERS)})
        self.load_state_dict({f"{ours}.{part}": torch.from_numpy(np.ascontiguousarray(weights[f"{theirs}.{part}"]))
                              for ours, theirs in names.items() for part in ("weight", "bias")})
        self.eval()

    def forward(self, planes):
        return full_size_forward(self, planes)


def full_size_forward(network, planes):
    """The X-Trans network's answer, or that of one built as it is: its `convs`, then the planes and their features
    together through `post`, and `output`."""
    x = planes
    for conv in network.convs:
        x = functional.relu(conv(x))
    trim = (planes.shape[-1] - x.shape[-1]) // 2
    x = torch.cat([planes[..., trim:-trim, trim:-trim], x], 1)
    return network.output(functional.relu(network.post(x)))


def demosaic_xtrans(teacher, mosaic, sites, white_balance, gain=1.0):
    """As demosaic_rggb, for a mosaic whose colour at each site `sites` gives (0 red, 1 green, 2 blue), starting as
    the teacher's filter does; over its rows and columns less XTRANS_MARGIN on each side."""
    balance = balanced(white_balance, gain)
    planes = np.zeros((3,) + mosaic.shape, np.float32)
    for color in range(3):
        planes[color] = np.where(sites == color, mosaic * balance[color], 0)
    planes = np.where(planes > 0, to_srgb(planes), 0).astype(np.float32)
    with torch.no_grad():
        out = teacher(torch.from_numpy(planes)[None])[0].numpy().transpose(1, 2, 0)
    return to_linear(out) / balance
