#!/usr/bin/python3
"""The demosaicing networks of clean files, built as the published networks of ../shared/train/teachers/ are. X-Trans:
3 x 3 layers at full size that read the mosaic, then the mosaic and their features together. Bayer: the mosaic packed
into cells of 2 x 2 sites, 3 x 3 layers on the cells, the last gated, each cell's answer unpacked into its four sites,
then the mosaic and that answer together at full size. Each starts from the published network's weights (the Bayer
one with fewer layers on the cells: the first of them and the last) and learns on here, on the training photographs
made into mosaics of little noise, with the engine's own convention for its input, so that it needs no brightening and
clips nothing.

  /usr/bin/python3 train/demosaic.py --data ../shared/train [--filter bayer] [--checkpoint CHECKPOINT]
      [--layers N] [--deepen-from CHECKPOINT | --narrow-from CHECKPOINT --width N]   a new Bayer network from another
      [--average DECAY]   keep an exponential average of the weights from now on, which the export then writes
  /usr/bin/python3 train/demosaic.py --export [--filter bayer]       the weights the engine builds in, and manifest
  /usr/bin/python3 train/demosaic.py --fixture                       the engine's test fixtures of small networks

Input: each colour at its own sites and 0 elsewhere, the mosaic (1 at white) times the white balance divided by its
largest gain, in sRGB coding; output: the colours in that coding, which the engine takes back to linear light and
divides by the same gains. The layers are unpadded: the answer lacks `margin` pixels on each side.

The weights file is little-endian: "ABDM", version 1, the most noise it serves (the deviation of green's noise
relative to white), the period of the filter and the colour of each of its sites, row by row (0 red, 1 green,
2 blue), the number of steps, and each step: its kind, its inputs and outputs, then its weights (output, input, row,
column) and biases, as 32-bit floats. The kinds:
  0  a 3 x 3 layer on the step before, rectified
  1  a 3 x 3 layer on the input, cut to the step before's area, followed by the step before's channels, rectified
  2  a 1 x 1 layer on the step before: the last step
  3  a 2 x 2 layer of stride 2 on the input, whose period starts at its top left: the grid becomes one of cells
  4  a 3 x 3 layer on the step before, rectified, whose first half of outputs times its second half are the step's
  5  a 1 x 1 layer on the step before of 12 outputs, 3 colours by 2 x 2 sites (colour, row, column): the grid of
     cells becomes one of sites again
A Bayer network's input starts at a green site of a row of red ones; its answer lacks `margin` pixels on each side.
"""
import argparse
import collections
import copy
import itertools
import json
import multiprocessing
import pathlib
import signal
import struct
import sys
import time

import numpy as np
import torch
from torch import nn
from torch.nn import functional

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import data  # noqa: E402
import synth  # noqa: E402
import teacher  # noqa: E402

MAGIC, VERSION = b"ABDM", 1
PLAIN, WITH_INPUT, POINTWISE, PACK, GATED, UNPACK = range(6)
WEIGHTS = HERE.parent / "src/engine/correction/learned/weights"
FIXTURE = HERE.parent / "tests/engine/correction/learned"
# Files whose noise the engine raises to the floor that demosaicing sets: cleaner than about ISO 1600.
SERVES = 0.011
ELECTRONS = (2000, 1_500_000)
CROP = 120
BATCH = 8
VALIDATION_COUNT = 48
VALIDATION_SEED = 20261231
SAVE_EVERY = 240
# Green at the top left of a row of red sites, as the published Bayer network reads its input.
BAYER_SITES = np.array([[1, 0], [2, 1]], np.uint8)
BAYER_LAYERS = 5
# The share of the Bayer network's crops drawn anywhere alike rather than where a plain demosaicing errs most: the rest
# hold little of the flat and the smooth, on which the network drew a faint grid of 2 pixels.
BAYER_PLAIN_CROPS = 0.25
SITES = {"xtrans": synth.FILTERS["xtrans"], "bayer": BAYER_SITES}


class Demosaicer(nn.Module):
    def __init__(self, layers=teacher.XTRANS_LAYERS, features=teacher.FEATURES):
        super().__init__()
        self.convs = nn.ModuleList(nn.Conv2d(3 if i == 0 else features, features, 3) for i in range(layers))
        self.post = nn.Conv2d(3 + features, features, 3)
        self.output = nn.Conv2d(features, 3, 1)

    @property
    def margin(self):
        return len(self.convs) + 1

    def forward(self, planes):
        return teacher.full_size_forward(self, planes)

    @classmethod
    def from_teacher(cls, path):
        network = cls()
        network.load_state_dict(teacher.XTransTeacher(path).state_dict())
        return network


class CellDemosaicer(nn.Module):
    """The Bayer network: `layers` 3 x 3 layers on cells of 2 x 2 sites, the last gated."""

    def __init__(self, layers=BAYER_LAYERS, features=teacher.FEATURES):
        super().__init__()
        self.pack = nn.Conv2d(3, 4, 2, stride=2)
        self.convs = nn.ModuleList(nn.Conv2d(4 if i == 0 else features, 2 * features if i == layers - 1 else features,
                                             3) for i in range(layers))
        self.unpack = nn.Conv2d(features, 12, 1)
        self.post = nn.Conv2d(6, features, 3)
        self.output = nn.Conv2d(features, 3, 1)

    @property
    def margin(self):
        return 2 * len(self.convs) + 1

    def forward(self, planes):
        x = self.pack(planes)
        for conv in self.convs:
            x = functional.relu(conv(x))
        half = x.shape[1] // 2
        x = functional.pixel_shuffle(self.unpack(x[:, :half] * x[:, half:]), 2)
        trim = (planes.shape[-1] - x.shape[-1]) // 2
        x = torch.cat([planes[..., trim:-trim, trim:-trim], x], 1)
        return self.output(functional.relu(self.post(x)))

    @property
    def features(self):
        return self.post.out_channels

    def narrowed(self, features):
        """The same network with `features` channels, keeping of each layer the channels that carry most: a channel's
        weight into it times its weight out of it (for the gated layer, those of both its halves)."""
        network = CellDemosaicer(len(self.convs), features)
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
            score = self.post.weight.flatten(1).norm(dim=1) * self.output.weight.transpose(0, 1).flatten(1).norm(dim=1)
            chosen = score.topk(features).indices.sort().values
            network.post.weight.copy_(self.post.weight[chosen])
            network.post.bias.copy_(self.post.bias[chosen])
            network.output.weight.copy_(self.output.weight[:, chosen])
            network.output.bias.copy_(self.output.bias)
        return network

    def deepened(self, layers):
        """The same network with `layers` layers on the cells: the new ones, before the gated one, pass their input
        on (the layer before them is rectified, so the identity through a rectifier gives it back)."""
        network = CellDemosaicer(layers, self.features)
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


def network_of(cfa, layers=None, features=None):
    if cfa == "bayer":
        return CellDemosaicer(layers or BAYER_LAYERS, features or teacher.FEATURES)
    return Demosaicer()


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


def write_weights(path, network, sites, serves=SERVES):
    if isinstance(network, CellDemosaicer):
        steps = [(PACK, network.pack)] + [(PLAIN, conv) for conv in network.convs[:-1]] + [
            (GATED, network.convs[-1]), (UNPACK, network.unpack)]
    else:
        steps = [(PLAIN, conv) for conv in network.convs]
    steps += [(WITH_INPUT, network.post), (POINTWISE, network.output)]
    with open(path, "wb") as out:
        out.write(MAGIC + struct.pack("<If", VERSION, serves))
        out.write(struct.pack("<I", sites.shape[0]) + bytes(int(c) for c in sites.ravel()))
        out.write(struct.pack("<I", len(steps)))
        for kind, layer in steps:
            weight = layer.weight.detach().numpy().astype("<f4")
            out.write(struct.pack("<III", kind, weight.shape[1], weight.shape[0]))
            out.write(weight.tobytes() + layer.bias.detach().numpy().astype("<f4").tobytes())


def write_fixture(cfa):
    """A small network with random weights, a mosaic and white balance, and the linear colours the network answers,
    for the engine's test."""
    torch.manual_seed(7)
    network = CellDemosaicer(layers=2, features=8) if cfa == "bayer" else Demosaicer(layers=2, features=8)
    with torch.no_grad():
        for layer in network.modules():
            if isinstance(layer, nn.Conv2d):
                layer.weight.normal_(0, 0.3)
                layer.bias.normal_(0, 0.05)
    rng = np.random.default_rng(7)
    rows, columns = 30, 36
    sites = SITES[cfa]
    mosaic = rng.uniform(0, 1, (rows, columns)).astype(np.float32)
    white_balance = np.array([2.1, 1.0, 1.6])
    planes = planes_of(mosaic, synth.sample_colors(mosaic.shape, sites), white_balance)
    with torch.no_grad():
        coded = network(torch.from_numpy(planes)[None])[0].numpy()
    colours = colours_of(coded, white_balance).astype("<f4")
    name = "demosaic-fixture" if cfa == "xtrans" else "demosaic-bayer-fixture"
    FIXTURE.mkdir(parents=True, exist_ok=True)
    write_weights(FIXTURE / f"{name}.bin", network, sites)
    (FIXTURE / f"{name}-mosaic.f32").write_bytes(mosaic.astype("<f4").tobytes())
    (FIXTURE / f"{name}-colours.f32").write_bytes(colours.tobytes())
    (FIXTURE / f"{name}.json").write_text(json.dumps({
        "rows": rows, "columns": columns, "white balance": white_balance.tolist(), "margin": network.margin,
        "colours": "3 planes of (rows - 2 margin) x (columns - 2 margin), linear, 1 at white"}, indent=1) + "\n")
    print("wrote", FIXTURE / f"{name}.bin", "and its mosaic and colours")


def example(rng, photos, matrices, cfa, margin, saturated=0.0, size=CROP):
    """The input planes of a shot of little noise whose filter's period starts at its top left, and the clean
    colours in the network's coding over the area it answers for."""
    crops = "plain" if cfa == "bayer" and rng.random() < BAYER_PLAIN_CROPS else "demosaic"
    shot = synth.make_shot(rng, photos, matrices, size + 2 * margin + 6, ELECTRONS, lines=0.2, crops=crops, cfa=cfa,
                           weave=0.2, saturated=saturated)
    pattern, sites = shot.pattern, SITES[cfa]
    period = sites.shape[0]
    # The period of the filter from the crop's first site: move to where the network's own period starts.
    top, left = next((top, left) for top in range(period) for left in range(period)
                     if np.array_equal(np.roll(pattern, (-top, -left), axis=(0, 1)), sites))
    window = slice(top, top + size + 2 * margin), slice(left, left + size + 2 * margin)
    mosaic = (shot.mosaic.astype(np.float32)[window] - shot.black) / (shot.white - shot.black)
    planes = planes_of(mosaic, synth.sample_colors(mosaic.shape, sites), shot.white_balance)
    clean = shot.clean[window][margin:-margin, margin:-margin].transpose(2, 0, 1)
    gains = gains_of(shot.white_balance)
    target = teacher.to_srgb(clean * gains[:, None, None]).astype(np.float32)
    return planes, target


def batch_of(rng, photos, matrices, count, cfa, margin, saturated=0.0):
    items = [example(rng, photos, matrices, cfa, margin, saturated) for _ in range(count)]
    return (torch.from_numpy(np.stack([i[0] for i in items])), torch.from_numpy(np.stack([i[1] for i in items])))


class Feed:
    """Makes the batches of training in worker processes, each from the iteration it is for, while the network
    learns on the batch before."""

    def __init__(self, data_folder, cfa, margin, seed, saturated, workers=2):
        self.context = (str(data_folder), cfa, margin, seed, saturated)
        self.pool = multiprocessing.get_context("fork").Pool(workers, Feed.start, self.context)

    @staticmethod
    def start(data_folder, cfa, margin, seed, saturated):
        torch.set_num_threads(1)
        _, matrices = synth.load_cameras(HERE / "cameras.tsv")
        folders = data.folders_of(pathlib.Path(data_folder), ("photos", "urban100", "bsds500"))
        Feed.worker = synth.PhotoSet(folders, reuse=data.PHOTO_REUSE, scales=data.PHOTO_SCALES), matrices
        Feed.options = cfa, margin, seed, saturated

    @staticmethod
    def make(iteration):
        photos, matrices = Feed.worker
        cfa, margin, seed, saturated = Feed.options
        planes, target = batch_of(np.random.default_rng([seed, iteration]), photos, matrices, BATCH, cfa, margin,
                                  saturated)
        return planes.numpy(), target.numpy()

    def batches(self, first, ahead=4):
        waiting = collections.deque(self.pool.apply_async(Feed.make, (first + i,)) for i in range(ahead))
        for iteration in itertools.count(first + ahead):
            planes, target = waiting.popleft().get()
            waiting.append(self.pool.apply_async(Feed.make, (iteration,)))
            yield torch.from_numpy(planes), torch.from_numpy(target)


def decibels(output, target):
    return 10 * torch.log10(((output - target) ** 2).mean(dim=(1, 2, 3)) + 1e-10)


TEACHERS = {"xtrans": ("demosaicnet-xtrans.npz", "X-Trans"), "bayer": ("demosaicnet-bayer.npz", "Bayer")}


def describe(network):
    if isinstance(network, CellDemosaicer):
        return (f"the mosaic packed into cells of 2 x 2 sites, {len(network.convs)} layers of 3 x 3 on the cells, "
                f"{network.features} channels, the last gated, unpacked, then the mosaic and that through a 3 x 3 and "
                "a 1 x 1 layer at full size")
    return (f"{len(network.convs)} layers of 3 x 3 at full size, {teacher.FEATURES} channels, then the mosaic and "
            "their features through a 3 x 3 and a 1 x 1 layer")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", type=pathlib.Path, default=HERE.parent.parent / "shared/train")
    parser.add_argument("--filter", choices=sorted(SITES), default="xtrans")
    parser.add_argument("--checkpoint", type=pathlib.Path,
                        help="default: checkpoint/demosaic-FILTER.pt beside this program")
    parser.add_argument("--layers", type=int, default=BAYER_LAYERS, help="of a new Bayer network, on its cells")
    parser.add_argument("--deepen-from", type=pathlib.Path,
                        help="a new Bayer network of --layers from this checkpoint of fewer, its new layers passing "
                        "their input on")
    parser.add_argument("--narrow-from", type=pathlib.Path,
                        help="a new Bayer network of --width channels from this checkpoint of more, keeping the "
                        "channels that carry most")
    parser.add_argument("--width", type=int, default=teacher.FEATURES, help="of a narrowed Bayer network")
    parser.add_argument("--saturated", type=float,
                        help="the share of crops made more saturated than the photographs, from now on: a narrowed "
                        "network forgets what the published one knew of such colours (default 0, or the checkpoint's)")
    parser.add_argument("--lr", type=float, help="default 2e-5, or the checkpoint's")
    parser.add_argument("--average", type=float,
                        help="keep an average of the weights, each iteration's counting 1 - DECAY, from now on: "
                        "late in learning one iteration's weights swing more than the average (a checkpoint that "
                        "keeps one goes on with its own)")
    parser.add_argument("--export", action="store_true")
    parser.add_argument("--fixture", action="store_true")
    arguments = parser.parse_args()
    if arguments.fixture:
        for cfa in SITES:
            write_fixture(cfa)
        return
    cfa = arguments.filter
    checkpoint = arguments.checkpoint or HERE / f"checkpoint/demosaic-{cfa}.pt"
    teacher_file, title = TEACHERS[cfa]
    def reshaped(path, change, told):
        """A new network made by `change` from the one of the checkpoint at `path`, which `told` describes."""
        state = torch.load(path, weights_only=False)
        before = network_of(cfa, state.get("layers"), state.get("features"))
        before.load_state_dict(state["model"])
        state.pop("optimiser", None)
        state["started from"] += "; " + told(before, state["iteration"])
        network = change(before)
        state.update(layers=len(network.convs), features=network.features)
        return state, network

    if arguments.narrow_from and not checkpoint.exists():
        state, network = reshaped(arguments.narrow_from, lambda wide: wide.narrowed(arguments.width), lambda wide, at: (
            f"narrowed from {wide.features} to {arguments.width} channels at iteration {at}, keeping those that "
            "carried most"))
    elif arguments.deepen_from and not checkpoint.exists():
        state, network = reshaped(arguments.deepen_from, lambda shallow: shallow.deepened(arguments.layers),
                                  lambda shallow, at: (f"deepened from {len(shallow.convs)} to {arguments.layers} "
                                                       f"layers on the cells at iteration {at}, the new ones passing "
                                                       "their input on"))
    elif checkpoint.exists():
        state = torch.load(checkpoint, weights_only=False)
        network = network_of(cfa, state.get("layers"), state.get("features"))
        network.load_state_dict(state["model"])
    else:
        path = arguments.data / "teachers" / teacher_file
        network = CellDemosaicer.from_teacher(path, arguments.layers) if cfa == "bayer" else \
            Demosaicer.from_teacher(path)
        state = {"iteration": 0, "seed": 1, "lr": arguments.lr or 2e-5, "history": [], "seconds": 0.0,
                 "started from": f"the published {title} network, teachers/{teacher_file} (MIT licence)"}
        if cfa == "bayer":
            state["layers"] = arguments.layers
    # The rates it learned at, each from an iteration on: a run resumed with --lr starts a new one. A checkpoint from
    # before they were kept learned at the rate it saved.
    rates = state.setdefault("rates", [[0, state["lr"]]])
    if arguments.lr and not arguments.export:
        state["lr"] = arguments.lr
    if rates[-1][1] != state["lr"]:
        rates.append([state["iteration"], state["lr"]])
    # The shares of crops made more saturated (synth.expose), each from an iteration on, as the rates are.
    saturated = state.setdefault("saturated", [[0, 0.0]])
    if arguments.saturated is not None and not arguments.export and saturated[-1][1] != arguments.saturated:
        saturated.append([state["iteration"], arguments.saturated])
    if arguments.average is not None and not arguments.export and "average" not in state:
        state.update(average=copy.deepcopy(network.state_dict()), averaged={"from": state["iteration"],
                                                                              "decay": arguments.average})
    if arguments.export:
        if "average" in state:
            network.load_state_dict(state["average"])
        WEIGHTS.mkdir(parents=True, exist_ok=True)
        # Named as the checkpoint is: demosaic-bayer.pt gives demosaic-bayer.bin and manifest-demosaic-bayer.json.
        name = checkpoint.stem
        write_weights(WEIGHTS / f"{name}.bin", network, SITES[cfa])
        manifest = {key: state[key] for key in ("iteration", "seed", "rates", "saturated", "history", "started from",
                                                "averaged") if key in state}
        manifest.update({"network": describe(network),
                         "serves": f"{title} files whose noise the engine raises, up to {SERVES} of white",
                         "electrons at white in training": list(ELECTRONS), "crop": CROP, "batch": BATCH,
                         "training hours": round(state["seconds"] / 3600, 2),
                         "photographs": ["photos", "urban100", "bsds500 (halved)"],
                         "licence": f"derived from the published {title} network: MIT licence, see "
                         "train/teacher-licence.txt",
                         "command": f"/usr/bin/python3 train/demosaic.py --data ../shared/train --filter {cfa}"
                         + (f" --layers {state['layers']}" if "layers" in state else "")
                         + (f" --width {state['features']}" if "features" in state else "")
                         + (f" --checkpoint train/checkpoint/{name}.pt" if name != f"demosaic-{cfa}" else "")
                         + ", stopped and resumed with --lr at each iteration of the rates"
                         + (f" and with --average {state['averaged']['decay']} at iteration {state['averaged']['from']}"
                            if "averaged" in state else "") + ", then --export"})
        (WEIGHTS / f"manifest-{name}.json").write_text(json.dumps(manifest, indent=1) + "\n")
        print("wrote", WEIGHTS / f"{name}.bin", "from iteration", state["iteration"])
        return

    _, matrices = synth.load_cameras(HERE / "cameras.tsv")
    folders = data.folders_of(arguments.data, ("photos", "urban100", "bsds500"))
    validation = batch_of(np.random.default_rng(VALIDATION_SEED), synth.PhotoSet(folders, validation=True), matrices,
                          VALIDATION_COUNT, cfa, network.margin)
    optimiser = torch.optim.Adam(network.parameters(), lr=state["lr"])
    if "optimiser" in state:
        optimiser.load_state_dict(state["optimiser"])
        # The saved state holds the rate it ran at: --lr sets a new one.
        for group in optimiser.param_groups:
            group["lr"] = state["lr"]
    batches = Feed(arguments.data, cfa, network.margin, state["seed"], saturated[-1][1]).batches(state["iteration"])
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))

    def save():
        state.update(model=network.state_dict(), optimiser=optimiser.state_dict())
        if average:
            state["average"] = average.state_dict()
        torch.save(state, checkpoint)

    average = None
    if "average" in state:
        average = network_of(cfa, state.get("layers"), state.get("features"))
        average.load_state_dict(state["average"])
        decay = state["averaged"]["decay"]

    def validate():
        with torch.no_grad():
            score = -decibels(network(validation[0]), validation[1]).mean().item()
            averaged = average and -decibels(average(validation[0]), validation[1]).mean().item()
        # With an average, the history is of the average: the weights the export writes.
        state["history"].append([state["iteration"], round(averaged or score, 3)])
        print(f"validation at iteration {state['iteration']}: {score:.3f} dB"
              + (f", the average {averaged:.3f} dB" if average else ""), flush=True)

    validate()
    saved = started = time.time()
    while not stopping:
        planes, target = next(batches)
        loss = decibels(network(planes), target).mean()
        optimiser.zero_grad()
        loss.backward()
        optimiser.step()
        if average:
            with torch.no_grad():
                for mean, now in zip(average.parameters(), network.parameters()):
                    mean.lerp_(now, 1 - decay)
        state["iteration"] += 1
        if state["iteration"] % 50 == 0:
            print(f"iteration {state['iteration']}  loss {loss.item():.3f} dB", flush=True)
        if state["iteration"] % 500 == 0:
            validate()
        if time.time() - saved > SAVE_EVERY:
            state["seconds"] += time.time() - started
            started = saved = time.time()
            save()
    state["seconds"] += time.time() - started
    save()
    print("stopped at iteration", state["iteration"])


if __name__ == "__main__":
    sys.exit(main())
