#!/usr/bin/python3
"""The demosaicing network of clean X-Trans files: 3 x 3 layers at full size that read the mosaic, then the mosaic and
their features together, as the published X-Trans network of ../shared/train/teachers/ is built. It starts from that
network's weights and learns on here, on the training photographs made into mosaics of little noise, with the
engine's own convention for its input, so that it needs no brightening and clips nothing.

  /usr/bin/python3 train/demosaic.py --data ../shared/train [--checkpoint train/checkpoint/demosaic-xtrans.pt]
  /usr/bin/python3 train/demosaic.py --export [--checkpoint ...]     the weights the engine builds in, and manifest
  /usr/bin/python3 train/demosaic.py --fixture                       the engine's test fixture of a small network

Input: each colour at its own sites and 0 elsewhere, the mosaic (1 at white) times the white balance divided by its
largest gain, in sRGB coding; output: the colours in that coding, which the engine takes back to linear light and
divides by the same gains. The layers are unpadded: the answer lacks `margin` pixels on each side.

The weights file is little-endian: "ABDM", version 1, the most noise it serves (the deviation of green's noise
relative to white), the period of the filter and the colour of each of its sites, row by row (0 red, 1 green,
2 blue), the number of steps, and each step: its kind (0: a 3 x 3 layer on the step before, rectified; 1: a 3 x 3
layer on the input, cut to the step before's area, followed by the step before's channels, rectified; 2: a 1 x 1
layer on the step before), its inputs and outputs, then its weights (output, input, row, column) and biases, as 32-bit
floats.
"""
import argparse
import json
import pathlib
import signal
import struct
import sys
import time

import numpy as np
import torch
from torch import nn

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import data  # noqa: E402
import synth  # noqa: E402
import teacher  # noqa: E402

MAGIC, VERSION = b"ABDM", 1
PLAIN, WITH_INPUT, POINTWISE = 0, 1, 2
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
    steps = [(PLAIN, conv) for conv in network.convs] + [(WITH_INPUT, network.post), (POINTWISE, network.output)]
    with open(path, "wb") as out:
        out.write(MAGIC + struct.pack("<If", VERSION, serves))
        out.write(struct.pack("<I", sites.shape[0]) + bytes(int(c) for c in sites.ravel()))
        out.write(struct.pack("<I", len(steps)))
        for kind, layer in steps:
            weight = layer.weight.detach().numpy().astype("<f4")
            out.write(struct.pack("<III", kind, weight.shape[1], weight.shape[0]))
            out.write(weight.tobytes() + layer.bias.detach().numpy().astype("<f4").tobytes())


def write_fixture():
    """A small network with random weights, a mosaic and white balance, and the linear colours the network answers,
    for the engine's test."""
    torch.manual_seed(7)
    network = Demosaicer(layers=2, features=8)
    with torch.no_grad():
        for layer in network.modules():
            if isinstance(layer, nn.Conv2d):
                layer.weight.normal_(0, 0.3)
                layer.bias.normal_(0, 0.05)
    rng = np.random.default_rng(7)
    rows, columns = 30, 36
    sites = synth.FILTERS["xtrans"]
    mosaic = rng.uniform(0, 1, (rows, columns)).astype(np.float32)
    white_balance = np.array([2.1, 1.0, 1.6])
    planes = planes_of(mosaic, synth.sample_colors(mosaic.shape, sites), white_balance)
    with torch.no_grad():
        coded = network(torch.from_numpy(planes)[None])[0].numpy()
    colours = colours_of(coded, white_balance).astype("<f4")
    FIXTURE.mkdir(parents=True, exist_ok=True)
    write_weights(FIXTURE / "demosaic-fixture.bin", network, sites)
    (FIXTURE / "demosaic-fixture-mosaic.f32").write_bytes(mosaic.astype("<f4").tobytes())
    (FIXTURE / "demosaic-fixture-colours.f32").write_bytes(colours.tobytes())
    (FIXTURE / "demosaic-fixture.json").write_text(json.dumps({
        "rows": rows, "columns": columns, "white balance": white_balance.tolist(), "margin": network.margin,
        "colours": "3 planes of (rows - 2 margin) x (columns - 2 margin), linear, 1 at white"}, indent=1) + "\n")
    print("wrote", FIXTURE / "demosaic-fixture.bin", "and its mosaic and colours")


def example(rng, photos, matrices, size=CROP, margin=teacher.XTRANS_MARGIN):
    """The input planes of a shot of little noise whose filter's period starts at its top left, and the clean
    colours in the network's coding over the area it answers for."""
    shot = synth.make_shot(rng, photos, matrices, size + 2 * margin + 6, ELECTRONS, lines=0.2, crops="demosaic",
                           cfa="xtrans", weave=0.2)
    pattern = shot.pattern
    # The period of the X-Trans filter from the crop's first site: move to where the filter's own period starts.
    for top in range(6):
        for left in range(6):
            if np.array_equal(np.roll(pattern, (-top, -left), axis=(0, 1)), synth.FILTERS["xtrans"]):
                break
        else:
            continue
        break
    window = slice(top, top + size + 2 * margin), slice(left, left + size + 2 * margin)
    mosaic = (shot.mosaic.astype(np.float32)[window] - shot.black) / (shot.white - shot.black)
    sites = synth.sample_colors(mosaic.shape, synth.FILTERS["xtrans"])
    planes = planes_of(mosaic, sites, shot.white_balance)
    clean = shot.clean[window][margin:-margin, margin:-margin].transpose(2, 0, 1)
    gains = gains_of(shot.white_balance)
    target = teacher.to_srgb(clean * gains[:, None, None]).astype(np.float32)
    return planes, target


def batch_of(rng, photos, matrices, count):
    items = [example(rng, photos, matrices) for _ in range(count)]
    return (torch.from_numpy(np.stack([i[0] for i in items])), torch.from_numpy(np.stack([i[1] for i in items])))


def decibels(output, target):
    return 10 * torch.log10(((output - target) ** 2).mean(dim=(1, 2, 3)) + 1e-10)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", type=pathlib.Path, default=HERE.parent.parent / "shared/train")
    parser.add_argument("--checkpoint", type=pathlib.Path, default=HERE / "checkpoint/demosaic-xtrans.pt")
    parser.add_argument("--lr", type=float, default=2e-5)
    parser.add_argument("--export", action="store_true")
    parser.add_argument("--fixture", action="store_true")
    arguments = parser.parse_args()
    if arguments.fixture:
        return write_fixture()

    teacher_path = arguments.data / "teachers/demosaicnet-xtrans.npz"
    network = Demosaicer()
    if arguments.checkpoint.exists():
        state = torch.load(arguments.checkpoint, weights_only=False)
        network.load_state_dict(state["model"])
    else:
        network = Demosaicer.from_teacher(teacher_path)
        state = {"iteration": 0, "seed": 1, "lr": arguments.lr, "history": [], "seconds": 0.0,
                 "started from": "the published X-Trans network, teachers/demosaicnet-xtrans.npz (MIT licence)"}
    if arguments.export:
        WEIGHTS.mkdir(parents=True, exist_ok=True)
        write_weights(WEIGHTS / "demosaic-xtrans.bin", network, synth.FILTERS["xtrans"])
        manifest = {key: state[key] for key in ("iteration", "seed", "lr", "history", "started from")}
        manifest.update({"network": f"{len(network.convs)} layers of 3 x 3 at full size, {teacher.FEATURES} "
                         "channels, then the mosaic and their features through a 3 x 3 and a 1 x 1 layer",
                         "serves": f"X-Trans files whose noise the engine raises, up to {SERVES} of white",
                         "electrons at white in training": list(ELECTRONS), "crop": CROP, "batch": BATCH,
                         "training hours": round(state["seconds"] / 3600, 2),
                         "photographs": ["photos", "urban100", "bsds500 (halved)"],
                         "licence": "derived from the published X-Trans network: MIT licence, see "
                         "train/teacher-licence.txt",
                         "command": "/usr/bin/python3 train/demosaic.py --data ../shared/train, then --export"})
        (WEIGHTS / "manifest-demosaic-xtrans.json").write_text(json.dumps(manifest, indent=1) + "\n")
        print("wrote", WEIGHTS / "demosaic-xtrans.bin", "from iteration", state["iteration"])
        return

    _, matrices = synth.load_cameras(HERE / "cameras.tsv")
    folders = data.folders_of(arguments.data, ("photos", "urban100", "bsds500"))
    photos = synth.PhotoSet(folders, reuse=data.PHOTO_REUSE, scales=data.PHOTO_SCALES)
    validation = batch_of(np.random.default_rng(VALIDATION_SEED), synth.PhotoSet(folders, validation=True), matrices,
                          VALIDATION_COUNT)
    optimiser = torch.optim.Adam(network.parameters(), lr=state["lr"])
    if "optimiser" in state:
        optimiser.load_state_dict(state["optimiser"])
    rng = np.random.default_rng([state["seed"], state["iteration"]])
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))

    def save():
        state.update(model=network.state_dict(), optimiser=optimiser.state_dict())
        torch.save(state, arguments.checkpoint)

    def validate():
        with torch.no_grad():
            score = -decibels(network(validation[0]), validation[1]).mean().item()
        state["history"].append([state["iteration"], round(score, 3)])
        print(f"validation at iteration {state['iteration']}: {score:.3f} dB", flush=True)

    validate()
    saved = started = time.time()
    while not stopping:
        planes, target = batch_of(rng, photos, matrices, BATCH)
        loss = decibels(network(planes), target).mean()
        optimiser.zero_grad()
        loss.backward()
        optimiser.step()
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
