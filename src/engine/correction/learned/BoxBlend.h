#pragma once

#include "engine/correction/imaging/Plane.h"
#include "engine/correction/learned/Tensor.h"

#include <array>
#include <functional>
#include <span>

namespace Arvo::Learned {

/// How the blending network weighs the box blurs of its demosaicing network's answer.
struct BlendRule
{
    /// Whether it weighs brightness and the differences red - green and blue - green rather than red, green and blue.
    bool opponent = false;
    /// The logits are the answer's times the gain; the first blur's are raised by the prior.
    float gain = 1;
    float prior = 0;
    /// The blurs' edges, odd; 1 is the answer itself.
    std::span<const int> blurs;
};

/// A network's last layer on the cells over rows [top, bottom) of them, its channels each channel's answer by the
/// cell's 2 x 2 positions. The blend asks for a band of rows at a time as it reaches them: the whole answer of a part
/// would take more memory than the features that it is made from.
using AnswerRows = std::function<Tensor(int top, int bottom)>;

/// A second blend, by the same rule's gain and prior, over a hand-made method's result (`coded` as the held answer is,
/// over `wanted` grown by its largest blur's reach) and its blurs of `blurs`; the first blend moves towards it by tanh
/// of the gain times a share, of each colour that the blend weighs. `answer` is on the cells as the first's is: the
/// three shares, then each colour's logit of each blur.
struct PassBlend
{
    const Imaging::RgbTile& coded;
    const AnswerRows& answer;
    std::span<const int> blurs;
};

/// The colours over `wanted`, in linear light and divided by `gains`: the box blurs of `held` (coded, over `wanted`
/// grown by the largest blur's reach, blurred in linear light) weighed by the softmax of their logits, coded, plus the
/// residual. `answer` is on the cells from `input`'s first: the residual of each colour, then each colour's logit of
/// each blur. The blurs are running sums in double, whose cost does not
/// grow with their size; the blend runs a row at a time in vectors. Given `pass`, the blend moves towards that one's
/// before it is coded.
Imaging::RgbTile blendBlurs(const Imaging::RgbTile& held, const AnswerRows& answer, const Imaging::Area& input,
                            const BlendRule& rule, const std::array<float, 3>& gains, const Imaging::Area& wanted,
                            const PassBlend* pass = nullptr);

} // namespace Arvo::Learned
