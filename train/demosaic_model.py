"""The demosaicing networks of clean files, built as the published networks of ../shared/train/teachers/ are. X-Trans:
3 x 3 layers at full size that read the mosaic, then the mosaic and their features together. Bayer: the mosaic packed
into cells of 2 x 2 sites, 3 x 3 layers on the cells, the last gated, each cell's answer unpacked into its four sites,
then the mosaic and that answer together at full size. Each starts from the published network's weights (the Bayer
one with fewer layers on the cells: the first of them and the last). An X-Trans network may be built as the Bayer one
is, on cells of 6 x 6 sites; it starts from nothing.

Input: each colour at its own sites and 0 elsewhere, the mosaic (1 at white) times the white balance divided by its
largest gain, in sRGB coding; output: the colours in that coding, which the engine takes back to linear light and
divides by the same gains. The layers are unpadded: the answer lacks `margin` pixels on each side. A Bayer network's
input starts at a green site of a row of red ones.
"""
import numpy as np
import torch
from torch import nn
from torch.nn import functional

import synth
import teacher

# The most noise that the demosaicing networks serve, green's deviation relative to white: about ISO 3200 (2,000
# electrons at white), a little past the floor that demosaicing sets, to which the engine raises the noise of cleaner
# files.
SERVES = 0.011
# Green at the top left of a row of red sites, as the published Bayer network reads its input.
BAYER_SITES = np.array([[1, 0], [2, 1]], np.uint8)
BAYER_LAYERS = 5
XTRANS_PERIOD = 6
# The side of the answer that the networks learn on; one on cells learns on a little less, so that its input holds
# whole cells.
CROP_SIDE = 120
SITES = {"xtrans": synth.FILTERS["xtrans"], "bayer": BAYER_SITES}


class Demosaicer(nn.Module):
    """`layers` 3 x 3 layers at full size of `features` channels, then the planes and their features together through
    a 3 x 3 layer and a 1 x 1 one: the published X-Trans network, or one narrowed from it."""

    def __init__(self, layers=teacher.XTRANS_LAYERS, features=teacher.FEATURES):
        super().__init__()
        self.convs = nn.ModuleList(nn.Conv2d(3 if i == 0 else features, features, 3) for i in range(layers))
        self.post = nn.Conv2d(3 + features, features, 3)
        self.output = nn.Conv2d(features, 3, 1)

    @property
    def margin(self):
        return len(self.convs) + 1

    crop = CROP_SIDE

    def forward(self, planes):
        return teacher.full_size_forward(self, planes)

    @property
    def features(self):
        return self.convs[0].out_channels

    def narrowed(self, features):
        """The same network with `features` channels, keeping of each layer the channels that carry most: a channel's
        weight into it times its weight out of it."""
        network = Demosaicer(len(self.convs), features)
        with torch.no_grad():
            kept = torch.arange(self.convs[0].in_channels)
            for i, conv in enumerate(self.convs):
                weight = conv.weight[:, kept]
                later = self.convs[i + 1].weight if i + 1 < len(self.convs) else self.post.weight[:, 3:]
                score = weight.flatten(1).norm(dim=1) * later.transpose(0, 1).flatten(1).norm(dim=1)
                chosen = score.topk(features).indices.sort().values
                network.convs[i].weight.copy_(weight[chosen])
                network.convs[i].bias.copy_(conv.bias[chosen])
                kept = chosen
            post = self.post.weight[:, torch.cat([torch.arange(3), 3 + kept])]
            score = post.flatten(1).norm(dim=1) * self.output.weight.transpose(0, 1).flatten(1).norm(dim=1)
            chosen = score.topk(features).indices.sort().values
            network.post.weight.copy_(post[chosen])
            network.post.bias.copy_(self.post.bias[chosen])
            network.output.weight.copy_(self.output.weight[:, chosen])
            network.output.bias.copy_(self.output.bias)
        return network

    @classmethod
    def from_teacher(cls, path):
        network = cls()
        network.load_state_dict(teacher.XTransTeacher(path).state_dict())
        return network


class CellDemosaicer(nn.Module):
    """`layers` 3 x 3 layers on cells of `period` x `period` sites, the last gated: the Bayer network on cells of
    2 x 2, an X-Trans one on cells of 6 x 6. The cells unpack into `unpacked` channels for each site (by default its
    three colours), which its layer at full size, of `post_features` channels (by default `features`), reads beside
    the mosaic; `full_layers` more 3 x 3 layers of as many channels follow it at full size, each rectified."""

    def __init__(self, layers=BAYER_LAYERS, features=teacher.FEATURES, period=2, post_features=None, unpacked=3,
                 packed=1, full_layers=0):
        super().__init__()
        sites = period * period
        self.period = period
        self.pack = nn.Conv2d(3, packed * sites, period, stride=period)
        self.convs = nn.ModuleList(nn.Conv2d(packed * sites if i == 0 else features,
                                             2 * features if i == layers - 1 else features, 3) for i in range(layers))
        self.unpack = nn.Conv2d(features, unpacked * sites, 1)
        self.post = nn.Conv2d(3 + unpacked, post_features or features, 3)
        self.full = nn.ModuleList(nn.Conv2d(post_features or features, post_features or features, 3)
                                  for _ in range(full_layers))
        self.output = nn.Conv2d(post_features or features, 3, 1)

    @property
    def margin(self):
        return self.period * len(self.convs) + 1 + len(self.full)

    @property
    def crop(self):
        """The side of the answer it learns on: its input, two margins more, holds whole cells."""
        return CROP_SIDE - (CROP_SIDE + 2 * (1 + len(self.full))) % self.period

    def he_initialised(self):
        """Its layers drawn anew for rectified inputs, as a network that starts from nothing needs to learn deep."""
        for layer in [self.pack, *self.convs, self.unpack, self.post, *self.full, self.output]:
            nn.init.kaiming_normal_(layer.weight, nonlinearity="relu")
            nn.init.zeros_(layer.bias)
        return self

    def forward(self, planes):
        x = self.pack(planes)
        for conv in self.convs:
            x = functional.relu(conv(x))
        half = x.shape[1] // 2
        x = functional.pixel_shuffle(self.unpack(x[:, :half] * x[:, half:]), self.period)
        trim = (planes.shape[-1] - x.shape[-1]) // 2
        x = torch.cat([planes[..., trim:-trim, trim:-trim], x], 1)
        x = functional.relu(self.post(x))
        for conv in self.full:
            x = functional.relu(conv(x))
        return self.output(x)

    @property
    def features(self):
        return self.convs[0].out_channels

    @property
    def post_features(self):
        return self.post.out_channels

    @property
    def packed(self):
        """The channels that each site of a cell packs into: 1 where every cell's sites are of the same colours (cells
        of the filter's period), 3 where the cells' colours differ, so that each colour keeps a channel of its own."""
        return self.pack.out_channels // (self.period * self.period)

    @property
    def unpacked(self):
        """The channels of each site that the cells unpack into."""
        return self.post.in_channels - 3

    @property
    def full_layers(self):
        """The 3 x 3 layers at full size after the one that reads the mosaic."""
        return len(self.full)

    def narrowed(self, features, post_features=None):
        """The same network with `features` channels on the cells and `post_features` (by default as many) at full
        size, keeping of each layer the channels that carry most: a channel's weight into it times its weight out of it
        (for the gated layer, those of both its halves). Its packing and unpacking stay as they are."""
        post_features = post_features or features
        if features > self.features or post_features > self.post_features:
            raise ValueError(f"a network of {self.features} and {self.post_features} channels is not widened")
        network = CellDemosaicer(len(self.convs), features, self.period, post_features, self.unpacked, self.packed,
                                 len(self.full))

        def carrying(weight, later):
            """Of the rows of `weight`, those whose weight into them times that out of them, in `later`, is largest."""
            score = weight.flatten(1).norm(dim=1) * later.transpose(0, 1).flatten(1).norm(dim=1)
            return score.topk(post_features).indices.sort().values

        with torch.no_grad():
            network.pack.load_state_dict(self.pack.state_dict())
            kept = torch.arange(self.convs[0].in_channels)
            for i, conv in enumerate(self.convs):
                last = i == len(self.convs) - 1
                width = conv.out_channels // 2 if last else conv.out_channels
                weight = conv.weight[:, kept]
                into = weight.flatten(1).norm(dim=1)
                if last:
                    into = into[:width] * into[width:]
                later = self.unpack if last else self.convs[i + 1]
                score = into * later.weight[:, :width].transpose(0, 1).flatten(1).norm(dim=1)
                chosen = score.topk(features).indices.sort().values
                rows = torch.cat([chosen, chosen + width]) if last else chosen
                network.convs[i].weight.copy_(weight[rows])
                network.convs[i].bias.copy_(conv.bias[rows])
                kept = chosen
            network.unpack.weight.copy_(self.unpack.weight[:, kept])
            network.unpack.bias.copy_(self.unpack.bias)
            # At full size: the layer that reads the mosaic beside the cells' answer, then those after it, each read in
            # full by the next.
            at_full_size = [self.post, *self.full]
            kept = torch.arange(self.post.in_channels)
            for i, conv in enumerate(at_full_size):
                later = at_full_size[i + 1] if i + 1 < len(at_full_size) else self.output
                weight = conv.weight[:, kept]
                chosen = carrying(weight, later.weight)
                ours = ([network.post, *network.full])[i]
                ours.weight.copy_(weight[chosen])
                ours.bias.copy_(conv.bias[chosen])
                kept = chosen
            network.output.weight.copy_(self.output.weight[:, kept])
            network.output.bias.copy_(self.output.bias)
        return network

    def widened(self, features):
        """The same network with `features` channels on the cells: the new channels are drawn small at random and every
        layer reads them with weights of zero, so it answers as before and learns to use them. Its layers at full size
        stay as they are."""
        if features < self.features:
            raise ValueError(f"a network of {self.features} channels on the cells is not widened to {features}")
        width = self.features
        network = CellDemosaicer(len(self.convs), features, self.period, self.post_features, self.unpacked,
                                 self.packed, len(self.full))
        generator = torch.Generator().manual_seed(1)
        with torch.no_grad():
            network.load_state_dict({key: value for key, value in self.state_dict().items()
                                     if not key.startswith(("convs.", "unpack."))}, strict=False)
            for i, (old, new) in enumerate(zip(self.convs, network.convs)):
                last = i == len(self.convs) - 1
                new.weight.copy_(torch.randn(new.weight.shape, generator=generator) * old.weight.std() * 0.1)
                new.bias.zero_()
                # Rows: each half of the gated layer keeps its old channels first; columns: the old inputs first,
                # the new ones read with weights of zero.
                rows = [(slice(0, width), slice(0, width))]
                if last:
                    rows.append((slice(width, 2 * width), slice(features, features + width)))
                for was, now in rows:
                    new.weight[now, :old.in_channels] = old.weight[was]
                    new.bias[now] = old.bias[was]
                if i > 0:
                    new.weight[:, width:] = 0
            network.unpack.weight.zero_()
            network.unpack.weight[:, :width] = self.unpack.weight
            network.unpack.bias.copy_(self.unpack.bias)
        return network

    def without_layers(self, dropped):
        """The same network without its layers on the cells at the indices `dropped` (neither the first nor the gated
        last): where they had learned little beyond passing their input on, it answers nearly as before."""
        if any(not 0 < i < len(self.convs) - 1 for i in dropped):
            raise ValueError("only the layers on the cells between the first and the gated last are dropped")
        kept = [conv for i, conv in enumerate(self.convs) if i not in dropped]
        network = CellDemosaicer(len(kept), self.features, self.period, self.post_features, self.unpacked,
                                 self.packed, len(self.full))
        with torch.no_grad():
            network.load_state_dict({key: value for key, value in self.state_dict().items()
                                     if not key.startswith("convs.")}, strict=False)
            for ours, theirs in zip(network.convs, kept):
                ours.load_state_dict(theirs.state_dict())
        return network

    def with_colours_packed(self):
        """The same network packing each site of a cell into its three colours (`packed` 3): on the filter it learned
        on it answers as before, and it may go on to learn another whose cells' colours differ, such as X-Trans on
        cells of 2 x 2."""
        if self.packed != 1:
            raise ValueError("the network packs each site into its colours already")
        sites = self.period * self.period
        network = CellDemosaicer(len(self.convs), self.features, self.period, self.post_features, self.unpacked, 3,
                                 len(self.full))
        with torch.no_grad():
            network.load_state_dict({key: value for key, value in self.state_dict().items()
                                     if not key.startswith(("pack.", "convs.0."))}, strict=False)
            # Channel 4 c + site of the new packing is colour c at that site; the first layer on the cells reads what
            # the old packing made of them.
            network.pack.weight.zero_()
            network.pack.bias.zero_()
            first, old = network.convs[0], self.convs[0]
            for colour in range(3):
                for row in range(self.period):
                    for column in range(self.period):
                        channel = colour * sites + row * self.period + column
                        network.pack.weight[channel, colour, row, column] = 1
                        first.weight[:, channel] = torch.einsum("oikl,i->okl", old.weight,
                                                                self.pack.weight[:, colour, row, column])
            first.bias.copy_(old.bias + torch.einsum("oikl,i->o", old.weight, self.pack.bias))
        return network

    def deepened(self, layers):
        """The same network with `layers` layers on the cells: the new ones, before the gated one, pass their input
        on (the layer before them is rectified, so the identity through a rectifier gives it back)."""
        network = CellDemosaicer(layers, self.features, self.period, self.post_features, self.unpacked, self.packed,
                                 len(self.full))
        added = layers - len(self.convs)
        if added < 0:
            raise ValueError(f"a network of {len(self.convs)} layers cannot be made one of {layers}")
        with torch.no_grad():
            network.load_state_dict({key: value for key, value in self.state_dict().items()
                                     if not key.startswith("convs.")}, strict=False)
            own = list(self.convs)
            for i, conv in enumerate(network.convs):
                if i < len(own) - 1:
                    conv.load_state_dict(own[i].state_dict())
                elif i == layers - 1:
                    conv.load_state_dict(own[-1].state_dict())
                else:
                    conv.weight.zero_()
                    conv.bias.zero_()
                    for channel in range(conv.weight.shape[0]):
                        conv.weight[channel, channel, 1, 1] = 1
        return network

    def deepened_at_full_size(self, added):
        """The same network with `added` more 3 x 3 layers at full size before the 1 x 1 one, which pass their input
        on: what reaches them is rectified, which the identity through a rectifier gives back. The answer lacks a
        pixel more on each side for each."""
        if added < 0:
            raise ValueError("a network is not made shallower at full size")
        network = CellDemosaicer(len(self.convs), self.features, self.period, self.post_features, self.unpacked,
                                 self.packed, len(self.full) + added)
        with torch.no_grad():
            network.load_state_dict(self.state_dict(), strict=False)
            for conv in network.full[len(self.full):]:
                conv.weight.zero_()
                conv.bias.zero_()
                for channel in range(conv.weight.shape[0]):
                    conv.weight[channel, channel, 1, 1] = 1
        return network

    def unpacked_into(self, unpacked):
        """The same network with its cells unpacking into `unpacked` channels for each site: the new channels are drawn
        small at random and its layer at full size reads them with weights of zero, so it answers as before."""
        if unpacked < self.unpacked:
            raise ValueError(f"a network unpacking into {self.unpacked} channels a site cannot unpack into {unpacked}")
        sites = self.period * self.period
        network = CellDemosaicer(len(self.convs), self.features, self.period, self.post_features, unpacked,
                                 self.packed, len(self.full))
        with torch.no_grad():
            network.load_state_dict({key: value for key, value in self.state_dict().items()
                                     if not key.startswith(("unpack.", "post.weight"))}, strict=False)
            # The unpacking layer's channel c * sites + site is channel c of that site after the pixel shuffle.
            generator = torch.Generator().manual_seed(1)
            network.unpack.weight.copy_(torch.randn(network.unpack.weight.shape, generator=generator)
                                        * self.unpack.weight.std())
            network.unpack.bias.zero_()
            network.unpack.weight[:self.unpacked * sites] = self.unpack.weight
            network.unpack.bias[:self.unpacked * sites] = self.unpack.bias
            network.post.weight.zero_()
            network.post.weight[:, :3 + self.unpacked] = self.post.weight
        return network

    @classmethod
    def from_teacher(cls, path, layers=BAYER_LAYERS):
        """The published network with only its first `layers` - 1 layers on the cells and its last; its 1 x 1 layer
        and its upsampling, both linear, make one."""
        published = teacher.BayerTeacher(path)
        network = cls(layers)
        with torch.no_grad():
            for ours, theirs in [(network.pack, published.pack), (network.post, published.post),
                                 (network.output, published.output)] + list(zip(
                                     network.convs, list(published.convs[:layers - 1]) + [published.convs[-1]])):
                ours.load_state_dict(theirs.state_dict())
            residual = published.residual.weight[:, :, 0, 0]
            upsampler = published.upsampler.weight[:, 0]
            weight, bias = torch.zeros(12, residual.shape[1]), torch.zeros(12)
            for color in range(3):
                group = slice(4 * color, 4 * color + 4)
                for row in range(2):
                    for column in range(2):
                        taps = upsampler[group, row, column]
                        weight[4 * color + 2 * row + column] = taps @ residual[group]
                        bias[4 * color + 2 * row + column] = taps @ published.residual.bias[group] + \
                            published.upsampler.bias[color]
            network.unpack.weight.copy_(weight[:, :, None, None])
            network.unpack.bias.copy_(bias)
        return network


def network_of(cfa, layers=None, features=None, cells=False, post_features=None, unpacked=3, cell=XTRANS_PERIOD,
               full_layers=0):
    """The network of a checkpoint: a Bayer one on cells, an X-Trans one at full size unless it is on `cells`, of
    the filter's period or of `cell` x `cell` sites, which pack each site into its three colours; one on cells with
    `full_layers` more layers at full size."""
    if cfa == "bayer":
        return CellDemosaicer(layers or BAYER_LAYERS, features or teacher.FEATURES, post_features=post_features,
                              full_layers=full_layers)
    if cells:
        return CellDemosaicer(layers, features, cell, post_features, unpacked, 1 if cell == XTRANS_PERIOD else 3,
                              full_layers)
    return Demosaicer(layers or teacher.XTRANS_LAYERS, features or teacher.FEATURES)


def network_of_state(cfa, state):
    return network_of(cfa, state.get("layers"), state.get("features"), state.get("cells", False),
                      state.get("post features"), state.get("unpacked", 3), state.get("cell", XTRANS_PERIOD),
                      state.get("full layers", 0))


def gains_of(white_balance):
    balance = np.asarray(white_balance, dtype=np.float64)
    return balance / balance.max()


def torch_srgb(v):
    v = torch.clamp(v, 0, 1)
    return torch.where(v <= 0.0031308, v * 12.92, 1.055 * torch.pow(torch.clamp(v, min=1e-8), 1 / 2.4) - 0.055)


def planes_of(mosaic, sites, white_balance):
    """The network's input from a mosaic of values 1 at white, as numpy planes."""
    gains = gains_of(white_balance)
    planes = np.zeros((3,) + mosaic.shape, np.float32)
    for color in range(3):
        planes[color] = np.where(sites == color, np.clip(mosaic * gains[color], 0, 1), 0)
    return teacher.to_srgb(planes).astype(np.float32) * (planes > 0)


def colours_of(coded, white_balance):
    """Linear camera colours, 1 at white, from the network's answer (3 x rows x columns)."""
    gains = gains_of(white_balance)
    return teacher.to_linear(coded) / gains[:, None, None]


