#!/usr/bin/python3
"""Checks of the demosaicing networks' reshaping (demosaic_model.py):

  /usr/bin/python3 train/demosaic_test.py

A network narrowed to fewer channels keeps those that carry its answer: where the others carry nothing, it answers
exactly as before, on Bayer cells and on X-Trans cells of 2 x 2 with layers at full size, narrowed there alone too;
a checkpoint of a Bayer network narrower at full size than on its cells is read back as it was. A network widened
on its cells and deepened there answers as before, and so does one without layers that pass their input on.
Ends with 77 (skipped) where torch is missing."""
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
try:
    import torch
except ImportError:
    sys.exit(77)
from demosaic_model import CellDemosaicer, network_of_state  # noqa: E402


def with_dead_channels(network, dead):
    """The network with random weights, whose channels `dead` of every layer on the cells and at full size take
    nothing in and give nothing out."""
    torch.manual_seed(3)
    with torch.no_grad():
        for parameter in network.parameters():
            parameter.copy_(torch.randn_like(parameter) * 0.3)
        width = network.features
        for i, conv in enumerate(network.convs):
            rows = dead + [width + channel for channel in dead] if i == len(network.convs) - 1 else dead
            conv.weight[rows] = 0
            conv.bias[rows] = 0
            if i > 0:
                conv.weight[:, dead] = 0
        network.unpack.weight[:, dead] = 0
        for conv in [network.post, *network.full]:
            conv.weight[dead] = 0
            conv.bias[dead] = 0
        for conv in [*network.full, network.output]:
            conv.weight[:, dead] = 0
    return network


class Narrowed(unittest.TestCase):
    def test_keeps_the_channels_that_carry_the_answer(self):
        xtrans = dict(period=2, packed=3, full_layers=2)
        cases = [("Bayer", dict(period=2), (5,), (5, 5)),
                 ("X-Trans on cells of 2 x 2 with layers at full size", xtrans, (5,), (5, 5)),
                 ("the same at full size alone", xtrans, (8, 5), (8, 5))]
        for what, shape, widths, narrowed_to in cases:
            with self.subTest(what):
                network = with_dead_channels(CellDemosaicer(3, 8, **shape), dead=[1, 4, 6])
                narrow = network.narrowed(*widths)
                self.assertEqual((narrow.features, narrow.post_features, narrow.full_layers, narrow.packed),
                                 (*narrowed_to, network.full_layers, network.packed))
                planes = torch.rand(1, 3, 40, 40)
                with torch.no_grad():
                    torch.testing.assert_close(narrow(planes), network(planes), rtol=0, atol=1e-6)

    def test_a_bayer_checkpoint_narrower_at_full_size_reads_back(self):
        wide = with_dead_channels(CellDemosaicer(3, 8, period=2, full_layers=2), dead=[1, 4, 6])
        narrow = wide.narrowed(8, 5)
        state = {"layers": 3, "features": 8, "post features": 5, "full layers": 2}
        again = network_of_state("bayer", state)
        again.load_state_dict(narrow.state_dict())
        planes = torch.rand(1, 3, 40, 40)
        with torch.no_grad():
            torch.testing.assert_close(again(planes), narrow(planes), rtol=0, atol=0)


class Widened(unittest.TestCase):
    def test_answers_as_before_and_learns_through_the_new_channels(self):
        torch.manual_seed(5)
        for what, shape in [("Bayer", dict(period=2)), ("X-Trans on cells of 2 x 2", dict(period=2, packed=3,
                                                                                           full_layers=2))]:
            with self.subTest(what):
                network = CellDemosaicer(4, 8, **shape)
                wide = network.widened(12).deepened(6)
                self.assertEqual((wide.features, len(wide.convs), wide.post_features), (12, 6, 8))
                planes = torch.rand(1, 3, 48, 48)
                with torch.no_grad():
                    torch.testing.assert_close(wide(planes), network(planes)[..., 4:-4, 4:-4], rtol=0, atol=1e-6)
                # The new channels are read with weights of zero, but what they carry reaches the loss's gradient.
                wide(planes).square().mean().backward()
                self.assertGreater(wide.unpack.weight.grad[:, 8:].abs().sum().item(), 0)

    def test_layers_that_pass_their_input_on_leave_without_a_change(self):
        network = CellDemosaicer(4, 8, period=2, packed=3, full_layers=1)
        deep = network.deepened(7)
        shallow = deep.without_layers([3, 4, 5])
        planes = torch.rand(1, 3, 48, 48)
        with torch.no_grad():
            torch.testing.assert_close(shallow(planes), network(planes), rtol=0, atol=1e-6)
        with self.assertRaises(ValueError):
            deep.without_layers([6])


if __name__ == "__main__":
    unittest.main()
