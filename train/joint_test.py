#!/usr/bin/python3
"""Checks of the blending network that reads a hand-made method's result (joint.py's design opponent-passes):

  /usr/bin/python3 train/joint_test.py [--program build/bin]

Untrained, it answers exactly as the opponent network whose weights it holds, and the hand-made result it blends in
lies where the answer does; the result that arvo_train_feed gives it is the one the program gives for the same mosaic.
Ends with 77 (skipped) where torch is missing."""
import argparse
import io
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
try:
    import numpy as np
    import torch
except ImportError:
    sys.exit(77)
import joint  # noqa: E402

PROGRAM = HERE.parent / "build/bin"
SIZE = 200


def random_opponent(seed, design=joint.OpponentBlendingNetwork):
    """An opponent network with random weights everywhere, its blend's included."""
    torch.manual_seed(seed)
    network = design()
    with torch.no_grad():
        for parameter in network.parameters():
            parameter.copy_(torch.randn_like(parameter) * 0.3 / np.sqrt(parameter[0].numel() if parameter.dim() > 1
                                                                         else 1))
    return network


def tile(seed):
    """Planes, noise and a hand-made result for an input of SIZE pixels, within the values they take."""
    generator = torch.Generator().manual_seed(seed)
    planes = torch.rand(1, 3, SIZE, SIZE, generator=generator) * torch.tensor(joint.SITES == 0).repeat(
        SIZE // 2, SIZE // 2)
    noise = torch.rand(1, joint.NOISE_CHANNELS, SIZE // 2, SIZE // 2, generator=generator) - 3
    passed = torch.rand(1, 3, SIZE, SIZE, generator=generator)
    return planes, noise, passed


class PassesNetwork(unittest.TestCase):
    def setUp(self):
        self.opponent = random_opponent(1)
        self.network = joint.PassesBlendingNetwork()
        missing = self.network.load_state_dict(self.opponent.state_dict(), strict=False).missing_keys
        self.assertEqual({key.split(".")[0] for key in missing}, {"pass_in", "pass_answer"})
        self.assertTrue(joint.PassesBlendingNetwork.fits(SIZE))

    def test_untrained_it_answers_as_the_opponent_network(self):
        planes, noise, passed = tile(2)
        small = random_opponent(5, joint.SmallOpponentBlendingNetwork)
        small_passes = joint.SmallPassesBlendingNetwork()
        small_passes.load_state_dict(small.state_dict(), strict=False)
        for opponent, network in ((self.opponent, self.network), (small, small_passes)):
            with self.subTest(design=type(network).__name__), torch.no_grad():
                expected = opponent(planes, noise)
                self.assertTrue(torch.equal(network(planes, noise, passed), expected))
                # Whatever the hand-made result: its share is 0.
                self.assertTrue(torch.equal(network(planes, noise, passed.flip(-1)), expected))

    def test_the_hand_made_result_is_blended_where_the_answer_lies(self):
        planes, noise, passed = tile(3)
        with torch.no_grad():
            # All of the second blend, and of that the hand-made result itself: the answer moves by the result's
            # own difference, pixel by pixel.
            shares = torch.zeros(4, 3 + 3 * len(self.network.PASS_BLURS))
            shares[:, :3] = 10
            shares[:, 3::len(self.network.PASS_BLURS)] = 10
            self.network.pass_answer.bias.copy_(shares.T.reshape(-1))
            other = passed * 0.5 + 0.2
            moved = self.network(planes, noise, passed) - self.network(planes, noise, other)
        margin = joint.PassesBlendingNetwork.margin()
        inner = (passed - other)[..., margin:SIZE - margin, margin:SIZE - margin]
        self.assertEqual(moved.shape, inner.shape)
        self.assertLess((moved - inner).abs().max().item(), 1e-4)

    def test_its_new_weights_learn_from_the_first_step(self):
        planes, noise, passed = tile(4)
        target = torch.rand(1, 3, SIZE - 2 * joint.PassesBlendingNetwork.margin(),
                            SIZE - 2 * joint.PassesBlendingNetwork.margin())
        ((self.network(planes, noise, passed) - target) ** 2).mean().backward()
        self.assertGreater(self.network.pass_answer.weight.grad.abs().max().item(), 0)

    def test_it_goes_on_from_a_network_given_another_method(self):
        given = random_opponent(6, joint.PassesBlendingNetwork)
        with tempfile.TemporaryDirectory() as scratch:
            path = pathlib.Path(scratch, "given.pt")
            torch.save({"design": "opponent-passes", "passes of": "norv", "iteration": 7,
                        "network": given.state_dict()}, path)
            self.network.start_from_blending(path)
            small = pathlib.Path(scratch, "small.pt")
            torch.save({"design": "small-opponent-passes", "iteration": 7, "network": {}}, small)
            with self.assertRaises(SystemExit):
                self.network.start_from_blending(small)
        for key, value in given.state_dict().items():
            self.assertTrue(torch.equal(self.network.state_dict()[key], value), key)


def write_dng(path, counts, black, white, white_balance):
    """A DNG of the mosaic `counts` (its first site green on a row of red ones), with the white balance exact to
    nine places."""
    import tifffile

    neutral = [n for v in 1 / np.asarray(white_balance) for n in (round(v * 1e9), 10 ** 9)]
    identity = [n for v in np.eye(3).ravel() for n in (round(v * 10000), 10000)]
    tags = [(271, "s", 0, "Test"), (272, "s", 0, "Test Camera"), (274, "H", 1, 1), (33421, "H", 2, (2, 2)),
            (33422, "B", 4, (1, 0, 2, 1)), (34855, "H", 1, 1600), (50706, "B", 4, (1, 4, 0, 0)),
            (50708, "s", 0, "Test Camera"), (50714, "H", 1, int(black)), (50717, "H", 1, int(white)),
            (50721, "2i", 9, identity), (50728, "2I", 3, neutral), (50778, "H", 1, 21)]
    tifffile.imwrite(path, counts, photometric="cfa", metadata=None, subfiletype=0,
                     extratags=[tag + (True,) for tag in tags])


class BlockMeans(unittest.TestCase):
    def test_the_means_of_blocks_weigh_a_level_off_and_not_grain_around_it(self):
        """A flat grey against answers about it: grain of no mean counts for nothing, a level off counts, and grain
        that the cut at black lifts counts as every output shows it."""
        checker = torch.tensor([[1.0, -1.0], [-1.0, 1.0]]).repeat(16, 16)[None, None].expand(1, 3, 32, 32)
        level = lambda srgb_value: float(joint.torch_linear(torch.tensor(srgb_value / 255)))
        cases = [("grain of no mean", 60, lambda grey: grey + 0.3 * grey * checker, 0.0),
                 ("a level off", 60, lambda grey: torch.full_like(checker, level(62)), 2.0),
                 ("grain cut at black", 3, lambda grey: grey + 2 * grey * checker, 1.5)]
        for name, grey_level, answer, levels_off in cases:
            grey = torch.full((1, 3, 32, 32), level(grey_level))
            coded = joint.torch_code(answer(grey))
            target = joint.torch_srgb(grey)
            errors = joint.block_errors(coded, target, torch.eye(3)[None], torch.ones(1, 3))
            with self.subTest(name):
                self.assertAlmostEqual(255 * float(torch.sqrt(errors[0])), levels_off, delta=0.05)


@unittest.skipUnless(shutil.which("dcraw_emu"), "dcraw_emu reads the program's DNG")
class HandMadeResult(unittest.TestCase):
    def test_the_feed_gives_what_the_program_gives(self):
        import tifffile

        rng = np.random.default_rng(5)
        rows, columns = np.mgrid[0:SIZE, 0:SIZE + 1] / SIZE
        # Edges, a gradient and a fine pattern, in colour.
        clean = np.stack([0.3 + 0.3 * (rows > 0.4), 0.2 + 0.5 * columns, 0.25 + 0.2 * np.sin(40 * rows * columns)], 2)
        white_balance = np.array([2.1, 1.0, 1.6])
        window = slice(0, SIZE), slice(1, SIZE + 1)
        for method in joint.PassesBlendingNetwork.METHODS:
            for electrons in (40_000, 250):
                counts, black, white = joint.record(rng, clean, electrons, 2.0, joint.synth.FILTERS["bayer"])
                mosaic = np.ascontiguousarray(counts[window])
                joint.PassesBlendingNetwork.PASSES_OF = method
                coded = joint.hand_made(mosaic, black, white, white_balance)
                linear = joint.torch_linear(torch.from_numpy(coded)).numpy() / joint.gains_of(white_balance)[:, None,
                                                                                                              None]
                with tempfile.TemporaryDirectory() as scratch:
                    raw, out = pathlib.Path(scratch, "crop.dng"), pathlib.Path(scratch, "out.dng")
                    write_dng(raw, mosaic, black, white, white_balance)
                    subprocess.run([str(PROGRAM / "arvo_develop"), raw, out, f"method={method}"], check=True,
                                   stdout=subprocess.DEVNULL)
                    # Its camera colours as they lie in the file, 65535 at white.
                    developed = subprocess.run(["dcraw_emu", "-4", "-T", "-o", "0", "-r", "1", "1", "1", "1", "-c",
                                                "0", "-Z", "-", str(out)], check=True, stdout=subprocess.PIPE).stdout
                    program = tifffile.imread(io.BytesIO(developed)).astype(np.float64).transpose(2, 0, 1)
                expected = np.clip(np.round(linear * 65535), 0, 65535)
                with self.subTest(method=method, electrons=electrons):
                    self.assertLessEqual(np.abs(program - expected).max(), 1)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", type=pathlib.Path, default=PROGRAM, help="the folder of arvo_train_feed and "
                        "arvo_develop")
    arguments, rest = parser.parse_known_args()
    PROGRAM = arguments.program
    joint.FEED_PROGRAM = PROGRAM / "arvo_train_feed"
    unittest.main(argv=[sys.argv[0]] + rest)
