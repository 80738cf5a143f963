#!/usr/bin/python3
"""Writes the engine's test fixtures: for every built-in network, weights/NAME.bin, what PyTorch makes of a small tile
with exactly those weights, into tests/engine/correction/learned/fixtures/NAME.bin; the engine's test holds its own
answer against it.

  /usr/bin/python3 train/fixtures.py [NAME...]     the built-in networks' fixtures (by default every one)
  /usr/bin/python3 train/fixtures.py --small       the small networks of random weights that the other tests use
  /usr/bin/python3 train/fixtures.py --joint       a joint network (joint.py's) of few channels and its answer
  /usr/bin/python3 train/fixtures.py --blending    a blending network, an opponent one and one that reads a hand-made result, small, and their answers

The tile is made from integers alone, so that the test makes the same one without its floats being stored: the
hash below of each position and channel, the colours n / 1024 on the tile's left half and n / 2048 on its right (a
sharp edge), n = 256 + (5 x + 3 y + 97 channel) % 400 + hash % 64; for a corrector the mosaic is the colour of each
site plus noise, (2 or 1) n + hash(x, y, 3) % 81 - 40, over 2048, with deviations 0.04, 0.03 and 0.04 of white; for a
demosaicing network the mosaic is ((7 x + 5 y) % 512 + hash(x, y, 0) % 512) / 1024, white balance 2.1, 1, 1.6. The
tile starts at the period of the network's own filter. It reaches the answer's area from as far as the network reads:
a corrector's answer over its cells from the reach past the tile's edge inwards (12 x 12 pixels or more), a
demosaicing network's 12 x 12 pixels within its margin (more for one on cells, whose tile holds whole cells).

A fixture is little-endian 32-bit words: the kind of network (as in weights.py), the tile's edge in pixels, the
corrector's reach in cells or the demosaicing network's margin in pixels, the answer's left, top, width and height in
pixels, then the answer's three colour planes as floats, row by row: the corrected colours, or the linear colours
demosaiced, 1 at white.
"""
import argparse
import pathlib
import struct
import sys

import numpy as np
import torch

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import demosaic_export  # noqa: E402
import demosaic_model  # noqa: E402
import model  # noqa: E402
import weights  # noqa: E402

FIXTURES = HERE.parent / "tests/engine/correction/learned"
BUILT_IN = FIXTURES / "fixtures"
SIGMAS = np.array([0.04, 0.03, 0.04], np.float32)
WHITE_BALANCE = np.array([2.1, 1.0, 1.6])
# Of the answer, on each side: a corrector's at least so many pixels, in whole cells of the coarsest grid.
ANSWER = 12


def hashed(x, y, channel):
    """A 32-bit hash of each position, as the engine's test computes it."""
    h = (x.astype(np.uint32) * np.uint32(0x9E3779B1)) ^ (y.astype(np.uint32) * np.uint32(0x85EBCA77)) \
        ^ np.uint32((channel * 0xC2B2AE3D) & 0xFFFFFFFF)
    h ^= h >> np.uint32(15)
    h *= np.uint32(0x2C1B3C6D)
    h ^= h >> np.uint32(12)
    h *= np.uint32(0x297A2D39)
    h ^= h >> np.uint32(15)
    return h


def corrector_tile(size, sites):
    """The colours and the mosaic of a corrector's tile, `sites` the colour of each site."""
    y, x = np.mgrid[0:size, 0:size]
    numbers = np.stack([256 + (5 * x + 3 * y + 97 * c) % 400 + hashed(x, y, c) % 64 for c in range(3)]).astype(np.int64)
    left = x < size // 2
    colours = np.where(left, numbers / 1024, numbers / 2048).astype(np.float32)
    own = np.take_along_axis(numbers, sites[None], 0)[0]
    mosaic = ((np.where(left, 2 * own, own) + hashed(x, y, 3).astype(np.int64) % 81 - 40) / 2048).astype(np.float32)
    return colours, mosaic


def demosaicing_tile(size):
    y, x = np.mgrid[0:size, 0:size]
    return (((7 * x + 5 * y) % 512 + hashed(x, y, 0).astype(np.int64) % 512) / 1024).astype(np.float32)


def tensor(data, shape):
    return torch.from_numpy(np.frombuffer(data, "<f4").copy()).reshape(shape)


def load(layers, steps):
    """The weights of the steps into the layers, in order, each of the layer's own shape."""
    if len(layers) != len(steps):
        raise ValueError("the weights file's steps do not fit the network")
    with torch.no_grad():
        for layer, step in zip(layers, steps):
            layer.weight.copy_(tensor(step.weights, layer.weight.shape))
            layer.bias.copy_(tensor(step.biases, layer.bias.shape))


def corrector_of(file):
    """model.Corrector with the weights of the file."""
    kinds = [step.kind for step in file.steps]
    conv, down, up, add = 0, 1, 2, 4
    widths = [file.steps[0].words[2]] + [step.words[2] for step in file.steps if step.kind == down]
    last_down, first_up, last_add = (max(i for i, k in enumerate(kinds) if k == down), kinds.index(up),
                                     max(i for i, k in enumerate(kinds) if k == add))
    middle = kinds[last_down + 1:first_up].count(conv)
    fine = kinds[last_add + 1:].count(conv) - 2
    cfa = {2: "bayer", 6: "xtrans"}[len(file.sites)]
    if model.cell_of(cfa) != [c for row in file.sites for c in row]:
        raise ValueError("a cell that model.py does not know")
    network = model.Corrector(widths, middle, cfa, file.fields[5], fine)
    if [model_kind_of(op) for op in network.ops] != kinds:
        raise ValueError("the weights file's steps do not fit model.Corrector")
    load([op[1] for op in network.ops if len(op) > 1], [step for step in file.steps if step.weights is not None])
    return network.eval()


def model_kind_of(op):
    return {"conv": 0, "down": 1, "up": 2, "keep": 3, "add": 4}[op[0]]


def demosaicer_of(file):
    """demosaic_model's network with the weights of the file."""
    kinds = [step.kind for step in file.steps]
    features = file.steps[-1].words[0]
    if kinds[0] == demosaic_export.PACK:
        # The cells are of the filter's period, each site packed into one channel, or smaller, each site packed into
        # its three colours. The layer at full size reads the mosaic's three planes, then the channels that each site
        # unpacks into; the layers at full size after it follow, before the 1 x 1 layer.
        period, packs = len(file.sites), file.steps[0].words[1]
        cell = period if packs == period * period else round((packs / 3) ** 0.5)
        with_input = kinds.index(demosaic_export.WITH_INPUT)
        network = demosaic_model.CellDemosaicer(kinds[:with_input].count(demosaic_export.PLAIN) + 1,
                                                file.steps[1].words[1], cell, features,
                                                unpacked=file.steps[with_input].words[0] - 3,
                                                packed=packs // (cell * cell),
                                                full_layers=len(kinds) - with_input - 2)
        layers = [network.pack, *network.convs, network.unpack, network.post, *network.full, network.output]
    else:
        network = demosaic_model.Demosaicer(kinds.count(demosaic_export.PLAIN), features)
        layers = [*network.convs, network.post, network.output]
    load(layers, file.steps)
    return network.eval()


def words(*values):
    return struct.pack(f"<{len(values)}I", *values)


def corrector_fixture(file):
    network = corrector_of(file)
    period, reach = network.period, network.reach()
    first = reach + 1
    cells = -(-(2 * first + ANSWER // period) // network.alignment) * network.alignment
    size = cells * period
    sites = np.tile(np.array(file.sites), (cells, cells))
    colours, mosaic = corrector_tile(size, sites)
    with torch.no_grad():
        answer = network(torch.from_numpy(colours)[None], torch.from_numpy(mosaic)[None, None],
                         torch.from_numpy(SIGMAS)[None])[0].numpy()
    inner = slice(period * first, size - period * first)
    answer = np.ascontiguousarray(answer[:, inner, inner])
    start, width = period * first, size - 2 * period * first
    return words(weights.CORRECTOR, size, reach, start, start, width, width) + answer.astype("<f4").tobytes()


def demosaicing_fixture(file):
    """A network on cells reads whole cells: its tile is of whole periods, its answer as much wider."""
    network = demosaicer_of(file)
    margin, period = network.margin, len(file.sites)
    size = 2 * margin + ANSWER
    if isinstance(network, demosaic_model.CellDemosaicer):
        size = -(-size // period) * period
    sites = np.tile(np.array(file.sites, np.uint8), (-(-size // period),) * 2)[:size, :size]
    planes = demosaic_model.planes_of(demosaicing_tile(size), sites, WHITE_BALANCE)
    with torch.no_grad():
        coded = network(torch.from_numpy(planes)[None])[0].numpy()
    colours = np.ascontiguousarray(demosaic_model.colours_of(coded, WHITE_BALANCE))
    answer = size - 2 * margin
    return words(weights.DEMOSAICING, size, margin, margin, margin, answer, answer) + colours.astype("<f4").tobytes()


def write_built_in(names):
    BUILT_IN.mkdir(parents=True, exist_ok=True)
    for name in names:
        file = weights.read(weights.WEIGHTS / f"{name}.bin")
        fixture = corrector_fixture(file) if file.kind == weights.CORRECTOR else demosaicing_fixture(file)
        (BUILT_IN / f"{name}.bin").write_bytes(fixture)
        print(f"wrote {(BUILT_IN / name).relative_to(HERE.parent)}.bin, {len(fixture)} bytes")


def write_small():
    """The small networks of random weights: a corrector on X-Trans cells, whose last layer is drawn too so that it
    corrects, reading in deviations of at least 0.035 of white; and demosaicing networks with their answers to a
    random mosaic, which the demosaicing network's tests move about: an X-Trans one at full size, a Bayer one on cells,
    two X-Trans ones on cells of 6 x 6 (their mosaic of whole cells, larger for their wider margin), the second
    unpacking each site into 6 channels, whose layer at full size reads 9, more than a block of 8, and an X-Trans one
    on cells of 2 x 2, each site packed into its three colours; then the same with a 3 x 3 layer at full size after the
    one that reads the mosaic, with three and with four, and a Bayer one with two."""
    sys.path.insert(0, str(HERE))
    import importlib.machinery
    import importlib.util
    import json
    import synth

    loader = importlib.machinery.SourceFileLoader("export", str(HERE / "export"))
    export = importlib.util.module_from_spec(importlib.util.spec_from_loader("export", loader))
    loader.exec_module(export)
    torch.manual_seed(11)
    network = model.Corrector((16, 16), 1, "xtrans", floor=0.035)
    with torch.no_grad():
        last = network.ops[-1][1]
        last.weight.normal_(0, 0.02)
        last.bias.normal_(0, 0.02)
    export.write_weights(network.eval(), FIXTURES / "xtrans-network.bin", model.NOISE_RANGE[1], "result")
    for name, cfa, rows, columns in (("demosaic-fixture", "xtrans", 30, 36), ("demosaic-bayer-fixture", "bayer", 30, 36),
                                     ("demosaic-xtrans-cells-fixture", "xtrans", 42, 48),
                                     ("demosaic-xtrans-unpacked-fixture", "xtrans", 42, 48),
                                     ("demosaic-xtrans-cells-of-2-fixture", "xtrans", 30, 36),
                                     ("demosaic-xtrans-full-layer-fixture", "xtrans", 30, 36),
                                     ("demosaic-xtrans-three-full-layers-fixture", "xtrans", 30, 36),
                                     ("demosaic-xtrans-four-full-layers-fixture", "xtrans", 30, 36),
                                     ("demosaic-bayer-full-layers-fixture", "bayer", 30, 36)):
        torch.manual_seed(7)
        # The X-Trans networks on cells of 2 x 2 by their layers at full size after the one that reads the mosaic.
        full_layers = {"demosaic-xtrans-cells-of-2-fixture": 0, "demosaic-xtrans-full-layer-fixture": 1,
                       "demosaic-xtrans-three-full-layers-fixture": 3, "demosaic-xtrans-four-full-layers-fixture": 4}
        xtrans_cells = name in ("demosaic-xtrans-cells-fixture", "demosaic-xtrans-unpacked-fixture", *full_layers)
        if name in full_layers:
            network = demosaic_model.CellDemosaicer(layers=2, features=8, period=2, post_features=8, packed=3,
                                                    full_layers=full_layers[name])
        elif name == "demosaic-bayer-full-layers-fixture":
            network = demosaic_model.CellDemosaicer(layers=2, features=8, full_layers=2)
        elif xtrans_cells:
            network = demosaic_model.CellDemosaicer(layers=2, features=8, period=demosaic_model.XTRANS_PERIOD,
                                                    post_features=8,
                                                    unpacked=6 if name == "demosaic-xtrans-unpacked-fixture" else 3)
        elif cfa == "bayer":
            network = demosaic_model.CellDemosaicer(layers=2, features=8)
        else:
            network = demosaic_model.Demosaicer(layers=2, features=8)
        with torch.no_grad():
            for layer in network.modules():
                if isinstance(layer, torch.nn.Conv2d):
                    # Of 0.3; on X-Trans cells less where a layer reads more than the 72 inputs of a 3 x 3 layer on 8
                    # channels, so that the many channels of a cell do not swell its answers, and half that for the
                    # layers at full size of a network of more than two, which would swell it as much each.
                    scale = min(1.0, np.sqrt(72 / layer.weight[0].numel())) if xtrans_cells else 1.0
                    if len(getattr(network, "full", ())) > 2 and any(layer is full for full in network.full):
                        scale /= 2
                    layer.weight.normal_(0, 0.3 * scale)
                    layer.bias.normal_(0, 0.05)
        rng = np.random.default_rng(7)
        sites = demosaic_model.SITES[cfa]
        mosaic = rng.uniform(0, 1, (rows, columns)).astype(np.float32)
        planes = demosaic_model.planes_of(mosaic, synth.sample_colors(mosaic.shape, sites), WHITE_BALANCE)
        with torch.no_grad():
            coded = network(torch.from_numpy(planes)[None])[0].numpy()
        demosaic_export.write_weights(FIXTURES / f"{name}.bin", network, sites)
        (FIXTURES / f"{name}-mosaic.f32").write_bytes(mosaic.astype("<f4").tobytes())
        (FIXTURES / f"{name}-colours.f32").write_bytes(
            demosaic_model.colours_of(coded, WHITE_BALANCE).astype("<f4").tobytes())
        (FIXTURES / f"{name}.json").write_text(json.dumps({
            "rows": rows, "columns": columns, "white balance": WHITE_BALANCE.tolist(), "margin": network.margin,
            "colours": "3 planes of (rows - 2 margin) x (columns - 2 margin), linear, 1 at white"}, indent=1) + "\n")
    print("wrote the small networks' weights and fixtures into", FIXTURES.relative_to(HERE.parent))


# The joint network's tile: its mosaic runs a little below 0 and above 1, and the noise it is told.
JOINT_SIZE = 128
JOINT_WHITE = np.array([0.02, 0.015, 0.025], np.float32)
JOINT_DARK = np.array([0.004, 0.003, 0.005], np.float32)


def joint_tile(size):
    y, x = np.mgrid[0:size, 0:size]
    return (((7 * x + 5 * y) % 640 + hashed(x, y, 0).astype(np.int64) % 512) / 1024 - 0.05).astype(np.float32)


def write_joint():
    """joint-fixture.bin, a joint network of the trained one's layers with few channels and random weights, the
    layers that start at zero drawn too so that the noise and the coarse levels reach the answer; and
    joint-fixture-answer.bin, what it makes of a tile of JOINT_SIZE pixels whose first site is green on a row of red
    ones, told JOINT_WHITE and JOINT_DARK, as a built-in network's fixture is written."""
    import joint

    torch.manual_seed(5)
    network = joint.JointNetwork(features=8, coarse=8, coarsest=16)
    randomise(network)
    network.eval()
    joint.export(network, FIXTURES / "joint-fixture.bin")
    margin = joint.JointNetwork.margin()
    mosaic = joint_tile(JOINT_SIZE)
    told = np.concatenate([JOINT_WHITE, JOINT_DARK]).astype(np.float64)
    planes, noise = joint.network_input(mosaic.astype(np.float64), WHITE_BALANCE, told)
    with torch.no_grad():
        coded = network(torch.from_numpy(planes)[None], torch.from_numpy(noise)[None])[0]
    colours = (joint.torch_linear(coded) / torch.from_numpy(joint.gains_of(WHITE_BALANCE).astype(np.float32))[:, None,
                                                                                                           None])
    answer = JOINT_SIZE - 2 * margin
    (FIXTURES / "joint-fixture-answer.bin").write_bytes(
        words(weights.JOINT, JOINT_SIZE, margin, margin, margin, answer, answer)
        + np.ascontiguousarray(colours.numpy()).astype("<f4").tobytes())
    print("wrote joint-fixture.bin and joint-fixture-answer.bin into", FIXTURES.relative_to(HERE.parent))


def randomise(network):
    """Random weights for every layer of `network`, of about the size that keeps a signal's scale."""
    with torch.no_grad():
        for layer in network.modules():
            if isinstance(layer, torch.nn.Conv2d):
                bound = np.sqrt(6 / layer.weight[0].numel())
                layer.weight.uniform_(-bound, bound)
                layer.bias.uniform_(-0.05, 0.05)


def passed_tile(size):
    """A hand-made result's linear camera colours over the tile, 1 at white and without white balance."""
    y, x = np.mgrid[0:size, 0:size]
    return np.stack([((3 * x + 11 * y + 97 * c) % 512 + hashed(x, y, c + 1).astype(np.int64) % 256) / 1024
                     for c in range(3)]).astype(np.float32)


def blending_fixture(design, name):
    """NAME.bin, a blending network of `design` (joint.py's) with few layers and channels and random weights, the
    blend's too, so that every blur carries some weight; and NAME-answer.bin, what it makes of the joint network's
    tile, as write_joint writes it, and a design that reads a hand-made result of passed_tile. Its U-shaped network
    reaches past the largest blur."""
    import joint

    class Small(design):
        DEMOSAIC = (2, 8)
        FIRST = 2 * DEMOSAIC[0] + 2
        CELLS, HALF, QUARTER = 8, 8, 8
        LAYERS = (1, 1, 3, 1, 1)

    torch.manual_seed(9)
    network = Small()
    randomise(network)
    passes = issubclass(design, joint.PassesBlendingNetwork)
    with torch.no_grad():
        network.answer.weight.mul_(0.5)
        if passes:
            network.pass_answer.weight.mul_(0.25)
    network.eval()
    joint.export_blending(network, FIXTURES / f"{name}.bin")
    margin, size = Small.margin(), BLENDING_SIZE
    assert Small.fits(size) and max(Small.BLURS) // 2 <= margin - Small.FIRST
    mosaic = joint_tile(size)
    told = np.concatenate([JOINT_WHITE, JOINT_DARK]).astype(np.float64)
    planes, noise = joint.network_input(mosaic.astype(np.float64), WHITE_BALANCE, told)
    inputs = [torch.from_numpy(planes)[None], torch.from_numpy(noise)[None]]
    if passes:
        balanced = passed_tile(size) * joint.gains_of(WHITE_BALANCE)[:, None, None]
        inputs.append(torch.from_numpy(joint.code(balanced).astype(np.float32))[None])
    with torch.no_grad():
        coded = network(*inputs)[0]
    gains = torch.from_numpy(joint.gains_of(WHITE_BALANCE).astype(np.float32))[:, None, None]
    colours = joint.torch_linear(coded) / gains
    answer = size - 2 * margin
    (FIXTURES / f"{name}-answer.bin").write_bytes(
        words(weights.BLENDING, size, margin, margin, margin, answer, answer)
        + np.ascontiguousarray(colours.numpy()).astype("<f4").tobytes())
    print(f"wrote {name}.bin and {name}-answer.bin into", FIXTURES.relative_to(HERE.parent))


# The blending fixtures' tile: the least of whole steps of the coarsest grid that leaves an answer of 16 pixels.
BLENDING_SIZE = 104


def write_blending():
    import joint

    blending_fixture(joint.BlendingNetwork, "blending-fixture")
    blending_fixture(joint.OpponentBlendingNetwork, "opponent-fixture")
    blending_fixture(joint.PassesBlendingNetwork, "passes-fixture")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", help="of built-in networks, weights/NAME.bin")
    parser.add_argument("--small", action="store_true")
    parser.add_argument("--joint", action="store_true")
    parser.add_argument("--blending", action="store_true")
    arguments = parser.parse_args()
    torch.set_num_threads(4)
    if arguments.joint:
        write_joint()
        return
    if arguments.blending:
        write_blending()
        return
    if arguments.small:
        write_small()
        return
    write_built_in(arguments.names or sorted(path.stem for path in weights.WEIGHTS.glob("*.bin")))


if __name__ == "__main__":
    sys.exit(main())
