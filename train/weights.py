#!/usr/bin/python3
"""The weights file of every network that the engine builds in, and the one program that writes it.

  python3 train/weights.py --check     each built-in network's manifest holds the SHA-256 of its weights file

The file is little-endian: "ABNW", the version (1), the kind of network (0 a corrector, train.py's; 1 a demosaicing
network, demosaic.py's; 2 a joint network, joint.py's; 3 a blending network, joint.py's), the most noise it serves (green's deviation relative to
white), the period of the filter or cell it works on (2 or 6) and the colour of each of its sites, row by row, a byte
each (0 red, 1 green, 2 blue). Then
the kind's own fields and its steps, each step its kind and, if it has weights, its own words, then its weights
(output, input, row, column; for a corrector's transposed layer, input first) and biases, as 32-bit floats.

  corrector:    the number of steps, the offset and the scale of the noise input and the range it is clamped to (4
                floats), what its output is (0 a correction of the hand-made result, 1 of the pilot of the hand-made
                last pass, 2 of the result of an X-Trans file's lean passes), the least deviation relative to white in which it reads the mosaic and answers, the least
                noise it learned on with the noise of clean files raised to the floor that demosaicing sets (0 if it
                did not); each step: 0 3 x 3 convolution, 1 2 x 2 down, 2 2 x 2 transposed up (each followed by
                whether a rectifier follows, its inputs and its outputs), 3 keep, 4 add to the result kept last.
  demosaicing:  the number of steps; each step its kind, inputs and outputs: 0 a 3 x 3 layer on the step before,
                rectified; 1 a 3 x 3 layer on the input cut to the step before's area, followed by the step before's
                channels, rectified; 2 a 1 x 1 layer, the last; 3 a layer of the cell's edge and stride on the
                input, onto cells of the filter's period (2 x 2 or 6 x 6 sites), an output for each site, or onto
                cells whose edge divides the period (2 x 2 or 3 x 3 of X-Trans), three outputs for each site; 4 a
                gated 3 x 3 layer, rectified, its first half of outputs times its second; 5 a 1 x 1 layer of 3 or more
                outputs for each site of a cell (channel, row, column of the cell's sites), back onto the sites.
  joint:        11 words: the channels of its finest, coarse and coarsest levels, the layers of the finest level, the
                one after which it branches down and the one it joins at, the coarse level's layers before and after
                the join, the coarsest level's layers, the noise channels and the grid (joint.py says what they are);
                then its layers in joint.layers_in_order, each its edge (1, 2 or 3; 2 at a stride of 2), inputs and
                outputs.
  blending:     12 words: the held demosaicing network's layers on the cells and its features, the channels of the
                U-shaped network's cells, half and quarter, its 3 x 3 layers into the cells, into the half, at the
                quarter, out of the half and out of the cells, the noise channels, the colours the blend weighs (0
                red, green and blue, 1 brightness and the differences red - green and blue - green); 2 floats: the
                gain and the prior of the blend's logits; the number of blurs and the edge of each, a word each (1 the
                demosaicing network's answer itself); then its layers in joint.blending_layers_in_order, each as a
                joint network's.

The manifest beside each weights file, NAME.json beside NAME.bin, says how the network was made, and its "sha256" is
that of the weights file. This file needs no torch: CI runs the check with a plain python3.
"""
import collections
import hashlib
import json
import pathlib
import struct
import sys

MAGIC, VERSION = b"ABNW", 1
CORRECTOR, DEMOSAICING, JOINT, BLENDING = 0, 1, 2, 3
KINDS = {"corrector": CORRECTOR, "demosaicing": DEMOSAICING, "joint": JOINT, "blending": BLENDING}
# The colours a blending network weighs; with READS_PASS set, the network also reads a hand-made method's result, and
# the number of the method (0 Norv, 1 KLAR) and the edges of that result's blurs follow its own blurs.
RED_GREEN_BLUE, OPPONENT = 0, 1
READS_PASS = 0x100
HERE = pathlib.Path(__file__).resolve().parent
WEIGHTS = HERE.parent / "src/engine/correction/learned/weights"
# A corrector's steps that have weights, and the taps of each; a demosaicing network's steps all have weights, its
# packing layer one for each site of its cell, which is of the filter's period or of three outputs for each site.
CORRECTOR_TAPS = {0: 9, 1: 4, 2: 4}
PACK = 3
DEMOSAICING_TAPS = {0: 9, 1: 9, 2: 1, 4: 9, 5: 1}
CORRECTOR_FIELDS = "<IffffIff"
JOINT_FIELDS = "<11I"
# Then the number of blurs, and their edges.
BLENDING_FIELDS = "<12I2fI"

Step = collections.namedtuple("Step", "kind words weights biases")
Weights = collections.namedtuple("Weights", "kind serves sites fields steps")


def floats(values):
    """Little-endian 32-bit floats of a numpy array or a tensor's numpy array, or of bytes already so."""
    if isinstance(values, (bytes, bytearray)):
        return bytes(values)
    import numpy as np
    return np.ascontiguousarray(values, dtype="<f4").tobytes()


def write(path, kind, serves, sites, fields, steps):
    """Writes a weights file. `sites`: the colours of the filter's period, rows of equal length; `fields`: the
    kind's own, after its number of steps; `steps`: Step(kind, words, weights, biases), words and arrays only where
    the step has weights."""
    period = len(sites)
    colours = [int(colour) for row in sites for colour in row]
    if period not in (2, 6) or len(colours) != period * period or any(c not in (0, 1, 2) for c in colours):
        raise ValueError("a filter of 2 x 2 or 6 x 6 sites of colours 0, 1 and 2")
    parts = [MAGIC, struct.pack("<IIfI", VERSION, kind, serves, period), bytes(colours)]
    if kind == CORRECTOR:
        parts.append(struct.pack(CORRECTOR_FIELDS, len(steps), *fields))
    elif kind == DEMOSAICING:
        parts.append(struct.pack("<I", len(steps)))
    elif kind == JOINT:
        parts.append(struct.pack(JOINT_FIELDS, *fields))
    elif kind == BLENDING:
        *counts, blurs = fields[:15]
        parts.append(struct.pack(BLENDING_FIELDS, *counts, len(blurs)) + struct.pack(f"<{len(blurs)}I", *blurs))
        if counts[11] & READS_PASS:
            method, pass_blurs = fields[15:]
            parts.append(struct.pack(f"<2I{len(pass_blurs)}I", method, len(pass_blurs), *pass_blurs))
    else:
        raise ValueError(f"no kind of network {kind}")
    for step in steps:
        parts.append(struct.pack(f"<I{len(step.words)}I", step.kind, *step.words))
        if step.weights is not None:
            parts += [floats(step.weights), floats(step.biases)]
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"".join(parts))


def read(path):
    """The Weights of a file, its floats as bytes."""
    data = pathlib.Path(path).read_bytes()
    at = 0

    def take(fmt):
        nonlocal at
        values = struct.unpack_from(fmt, data, at)
        at += struct.calcsize(fmt)
        return values

    def take_floats(count):
        nonlocal at
        if at + 4 * count > len(data):
            raise ValueError(f"{path}: the weights end early")
        at += 4 * count
        return data[at - 4 * count:at]

    if data[:4] != MAGIC:
        raise ValueError(f"{path}: not a weights file")
    at = 4
    version, kind, serves, period = take("<IIfI")
    if version != VERSION:
        raise ValueError(f"{path}: a weights file of version {version}")
    sites = [list(data[at + row * period:at + (row + 1) * period]) for row in range(period)]
    at += period * period
    if kind == CORRECTOR:
        count, *fields = take(CORRECTOR_FIELDS)
    elif kind == JOINT:
        fields = take(JOINT_FIELDS)
        count = joint_layers(fields)
    elif kind == BLENDING:
        *counts, blurs = take(BLENDING_FIELDS)
        fields = (*counts, list(take(f"<{blurs}I")))
        if counts[11] & READS_PASS:
            method, passes = take("<2I")
            fields += (method, list(take(f"<{passes}I")))
        count = blending_layers(fields)
    else:
        (count,), fields = take("<I"), []
    steps = []
    for _ in range(count):
        (step,) = take("<I")
        if kind == CORRECTOR and step not in CORRECTOR_TAPS:
            steps.append(Step(step, (), None, None))
            continue
        words = take("<III" if kind == CORRECTOR else "<II")
        inputs, outputs = words[-2:]
        if kind in (JOINT, BLENDING):
            taps = step * step
        elif kind == CORRECTOR:
            taps = CORRECTOR_TAPS[step]
        else:
            taps = (period * period if outputs == period * period else outputs // 3) if step == PACK \
                else DEMOSAICING_TAPS[step]
        steps.append(Step(step, words, take_floats(inputs * outputs * taps), take_floats(outputs)))
    if at != len(data):
        raise ValueError(f"{path}: the weights go on past their last step")
    return Weights(kind, serves, sites, fields, steps)


def joint_layers(fields):
    """The layers of a joint network of these fields."""
    fine, coarse_before, coarse_after, coarsest = fields[3], fields[6], fields[7], fields[8]
    return 2 + fine + 1 + coarse_before + 1 + coarsest + 1 + coarse_after + 1 + 3


def blending_layers(fields):
    """The layers of a blending network of these fields: the demosaicing network's and the U-shaped network's, and
    the two that read a hand-made result where it reads one."""
    return fields[0] + 4 + sum(fields[5:10]) + 5 + (2 if fields[11] & READS_PASS else 0)


def sha256(path):
    return hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest()


def write_manifest(weights_path, manifest):
    """The manifest beside the weights file, with the weights' hash."""
    weights_path = pathlib.Path(weights_path)
    manifest = {"sha256": sha256(weights_path), **{k: v for k, v in manifest.items() if k != "sha256"}}
    path = weights_path.with_suffix(".json")
    path.write_text(json.dumps(manifest, indent=2) + "\n")
    return path


def check(folder=WEIGHTS):
    """The built-in networks whose manifest is missing or does not hold the hash of their weights."""
    faults = []
    for weights_path in sorted(folder.glob("*.bin")):
        manifest_path = weights_path.with_suffix(".json")
        if not manifest_path.exists():
            faults.append(f"{weights_path.name}: no manifest {manifest_path.name}")
            continue
        recorded = json.loads(manifest_path.read_text()).get("sha256")
        if recorded != sha256(weights_path):
            faults.append(f"{manifest_path.name}: sha256 {recorded}, but {weights_path.name} has {sha256(weights_path)}")
    for manifest_path in sorted(folder.glob("*.json")):
        if not manifest_path.with_suffix(".bin").exists():
            faults.append(f"{manifest_path.name}: no weights {manifest_path.with_suffix('.bin').name}")
    return faults


def main(arguments):
    if arguments[:1] != ["--check"] or len(arguments) > 2:
        print(__doc__)
        return 2
    folder = pathlib.Path(arguments[1]) if len(arguments) == 2 else WEIGHTS
    faults = check(folder)
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(list(folder.glob('*.bin')))} weights files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
