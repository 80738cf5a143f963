"""Writes a demosaicing network's checkpoint into the source tree: the weights that the engine builds in and their
manifest, named as the checkpoint is (train/checkpoint/demosaic-bayer.pt gives weights/demosaic-bayer.bin and
weights/demosaic-bayer.json). The weights file is train/weights.py's, of the kind "demosaicing": the most noise the
network serves, the filter it learned on, then its steps (a network on cells: packing, its layers on the cells, the
gated one, unpacking; then the layer on the mosaic and the features, those at full size after it, and the 1 x 1
layer)."""
import pathlib

import demosaic_batches
import demosaic_model
import weights

PLAIN, WITH_INPUT, POINTWISE, PACK, GATED, UNPACK = range(6)
TEACHERS = {"xtrans": ("demosaicnet-xtrans.npz", "X-Trans"), "bayer": ("demosaicnet-bayer.npz", "Bayer")}


def licence(started_from, title):
    """What the weights owe: a network begun from a published one, of either filter, is derived from that one."""
    teachers = [name for _, name in TEACHERS.values() if f"the published {name} network" in started_from]
    if not teachers:
        return f"learned here from nothing: not derived from the published {title} network, nor from its answers"
    return f"derived from the published {teachers[0]} network: MIT licence, see train/teacher-licence.txt"


def write_weights(path, network, sites, serves=demosaic_model.SERVES):
    if isinstance(network, demosaic_model.CellDemosaicer):
        layers = [(PACK, network.pack)] + [(PLAIN, conv) for conv in network.convs[:-1]] + [
            (GATED, network.convs[-1]), (UNPACK, network.unpack), (WITH_INPUT, network.post)] + [
            (PLAIN, conv) for conv in network.full]
    else:
        layers = [(PLAIN, conv) for conv in network.convs] + [(WITH_INPUT, network.post)]
    layers += [(POINTWISE, network.output)]
    steps = []
    for kind, layer in layers:
        weight = layer.weight.detach().numpy()
        steps.append(weights.Step(kind, (weight.shape[1], weight.shape[0]), weight, layer.bias.detach().numpy()))
    weights.write(path, weights.DEMOSAICING, serves, [list(row) for row in sites], [], steps)


def describe(network):
    if isinstance(network, demosaic_model.CellDemosaicer):
        period = network.period
        post = "" if network.post_features == network.features else f" of {network.post_features} channels"
        packed = "" if network.packed == 1 else ", each site into its three colours"
        return (f"the mosaic packed into cells of {period} x {period} sites{packed}, {len(network.convs)} layers of "
                f"3 x 3 on the cells, {network.features} channels, the last gated, unpacked"
                + ("" if network.unpacked == 3 else f" into {network.unpacked} channels a site") +
                ", then the mosaic and that through "
                f"a 3 x 3{post}"
                + (f", {network.full_layers} more 3 x 3" if network.full_layers else "")
                + " and a 1 x 1 layer at full size")
    return (f"{len(network.convs)} layers of 3 x 3 at full size, {network.features} channels, then the "
            "mosaic and their features through a 3 x 3 and a 1 x 1 layer")


def options(state):
    """The options of train/demosaic.py that made the checkpoint's network, before any resumption."""
    if "full layers from" in state:
        return f" --deepen-from {state['full layers from']} --full-layers {state['full layers']}"
    if "colours from" in state:
        return f" --cells --cell {state['cell']} --colours-from {state['colours from']}"
    if state.get("cells"):
        return (f" --cells --layers {state['layers']} --width {state['features']} --post-width "
                f"{state['post features']}" + (f" --plain {state['plain']}" if state["plain"] != 0.25 else "")
                + (f" --unpacked {state['unpacked']}" if state.get("unpacked", 3) != 3 else "")
                + (f" --cell {state['cell']}" if state.get("cell", demosaic_model.XTRANS_PERIOD)
                   != demosaic_model.XTRANS_PERIOD else ""))
    return ((f" --layers {state['layers']}" if "layers" in state else "")
            + (f" --width {state['features']}" if "features" in state else ""))


def resumptions(state):
    """How its training was stopped and resumed: with --lr at each rate, and where it changed them, with --saturated
    and --average."""
    told = ", stopped and resumed with --lr at each iteration of the rates"
    for iteration, share in state.get("saturated", [])[1:]:
        told += f", with --saturated {share} from iteration {iteration}"
    if "averaged" in state:
        averaged = state["averaged"]
        for iteration, decay in averaged.get("decays", [[averaged["from"], averaged["decay"]]]):
            told += f" and with --average {decay} at iteration {iteration}"
    return told


def export(checkpoint, cfa, network, state):
    """The weights the checkpoint's training reached (its average where it keeps one) and their manifest."""
    if "average" in state:
        network.load_state_dict(state["average"])
    name = pathlib.Path(checkpoint).stem
    path = weights.WEIGHTS / f"{name}.bin"
    title = TEACHERS[cfa][1]
    write_weights(path, network, demosaic_model.SITES[cfa])
    manifest = {key: state[key] for key in ("iteration", "seed", "rates", "saturated", "plain", "history",
                                            "started from", "averaged") if key in state}
    manifest.update({"network": describe(network),
                     "serves": f"{title} files whose noise the engine raises, up to {demosaic_model.SERVES} of white",
                     "electrons at white in training": list(demosaic_batches.ELECTRONS),
                     "crop": network.crop, "batch": demosaic_batches.BATCH,
                     "training hours": round(state["seconds"] / 3600, 2),
                     "photographs": ["photos", "urban100", "bsds500 (halved)"],
                     "licence": licence(state["started from"], title),
                     "command": f"/usr/bin/python3 train/demosaic.py --data ../shared/train --filter {cfa}"
                     + options(state)
                     + (f" --checkpoint train/checkpoint/{name}.pt" if name != f"demosaic-{cfa}" else "")
                     + resumptions(state) + ", then --export"})
    weights.write_manifest(path, manifest)
    print("wrote", path, "from iteration", state["iteration"])
