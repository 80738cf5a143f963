/*
 * Takes lens names apart and judges whether a recorded name can mean a given lens. Parsing lowers
 * the case, cuts focal lengths and apertures out of the text, and sorts the remaining words into
 * names, product codes and words to drop. Comparing then works on these parts alone: the figures
 * must agree, the recorded words must all occur in the lens's name, and the words that are left
 * over decide how good the match is. Both names have to go through the same parsing, or their
 * words would not be comparable.
 */
#include "engine/correction/optics/data/LensName.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace Arvo::Optics {

namespace {

using Words = std::set<std::string_view>;

// In bytes. What lies beyond is ignored, which bounds the work on an overlong name.
constexpr std::size_t kLongestName = 200;

/// Kinds of glass, coatings and sales words: the same lens is written with and without them.
const Words kFillers{"af",   "al",    "aspherical", "asph",  "digital", "ed",    "fujinon", "if",   "ld",    "lens",
                     "mega", "model", "nikkor",     "power", "smc",     "vario", "xr",      "zoom", "zuiko", "carl"};

// Looked up before product codes and fillers, so that both spellings leave the same word: "micro"
// and "macro" both end as "macro".
const std::map<std::string_view, std::string_view> kSpellings{
    {"art", "a"},        {"contemporary", "c"}, {"sport", "s"},    {"sports", "s"},       {"mkii", "ii"},
    {"ext", "extender"}, {"micro", "macro"},    {"km", "minolta"}, {"lumix", "panasonic"}};

const Words kBrands{"canon",   "fujifilm", "leica", "minolta", "nikon",  "olympus", "panasonic", "pentax", "samsung",
                    "samyang", "sigma",    "sony",  "tamron",  "tokina", "viltrox", "yongnuo",   "zeiss"};

/// A recorded name that lacks one of these means the lens that is sold without it.
const Words kEditions{"ii", "iii", "iv",        "g2",       "is", "vr", "vc",
                      "os", "stm", "converter", "extender", "wr", "gm", "apd"};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Expects text from lowerCase(). Capitals and bytes beyond ASCII are not letters here and so
// separate words.
bool isLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

/// Tries the notations of focal lengths and apertures on the start of a text.
class Cursor
{
public:
    explicit Cursor(std::string_view text)
        : m_rest(text)
    {}

    std::size_t remaining() const { return m_rest.size(); }

    // Passes over blanks first, so "18-55 mm" reads like "18-55mm". On failure the cursor stays
    // where it was, and the caller can try another text at the same place.
    bool skip(std::string_view expected)
    {
        const std::string_view rest = withoutBlanks();
        if (!rest.starts_with(expected))
            return false;
        m_rest = rest.substr(expected.size());
        return true;
    }

    bool read(Range& range)
    {
        if (!read(range.from))
            return false;
        range.to = range.from;
        // The second number is tried on a copy, so a dash with no number behind it stays unread
        // and the range keeps its single value.
        if (Cursor ahead = *this; ahead.skip("-") && ahead.read(range.to))
            *this = ahead;
        return true;
    }

private:
    std::string_view withoutBlanks() const
    {
        // On a text of nothing but blanks the search returns npos, which min() turns into the
        // length, giving an empty rest.
        return m_rest.substr(std::min(m_rest.find_first_not_of(' '), m_rest.size()));
    }

    bool read(double& number)
    {
        const std::string_view rest = withoutBlanks();
        // A zero before another digit begins a product code, as in "F053".
        if (rest.empty() || !isDigit(rest[0]) || (rest[0] == '0' && rest.size() > 1 && isDigit(rest[1])))
            return false;
        // The fixed format takes no exponent. Parsing stops at the first character that cannot
        // continue the number: "18-55mm" gives 18 and leaves "-55mm".
        const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), number, std::chars_format::fixed);
        m_rest = rest.substr(static_cast<std::size_t>(result.ptr - rest.data()));
        return result.ec == std::errc();
    }

    std::string_view m_rest;
};

/// Reads one notation into the name's unknown ranges and returns its length; 0 when the text begins with none.
std::size_t readFigures(std::string_view text, LensName& name)
{
    Range focal;
    Range aperture;
    // The first figure of each kind wins. A later one is still cut out of the text, but not
    // stored.
    const auto accept = [&](const Cursor& end, Range newFocal, Range newAperture) {
        if (!name.focalLength.isKnown())
            name.focalLength = newFocal;
        if (!name.fNumber.isKnown())
            name.fNumber = newAperture;
        return text.size() - end.remaining();
    };

    // Each attempt starts with a fresh cursor, because one that failed may already have moved.
    if (Cursor c(text); c.read(focal) && c.skip("mm")) // 18-55mm
        return accept(c, focal, {});
    if (Cursor c(text); c.read(focal) && c.skip("/f") && c.read(aperture)) // 8-18/F2.8-4
        return accept(c, focal, aperture);
    if (Cursor c(text); c.skip("1:") && c.read(aperture)) { // 1:2.8 and 1:2.8/28
        Cursor longer = c;
        return longer.skip("/") && longer.read(focal) ? accept(longer, focal, aperture) : accept(c, {}, aperture);
    }
    // With no marker, only size tells the two figures apart: "2.8/18" passes as 18 exceeds 2.8,
    // while "70-200/2.8" does not, as 2.8 is below 200.
    if (Cursor c(text); c.read(aperture) && c.skip("/") && c.read(focal) && focal.from > aperture.to) // 2.8/18
        return accept(c, focal, aperture);
    // The test for "mm" works on a copy, since the position of c decides the length that is cut
    // out. It keeps the 35 in "f 35mm" from being taken as an aperture.
    if (Cursor c(text); (c.skip("f/") || c.skip("f")) && c.read(aperture) && !Cursor(c).skip("mm")) // f/3.5-5.6
        return accept(c, {}, aperture);
    return 0;
}

/// Moves the figures into the name and returns the rest of the text.
std::string extractFigures(std::string_view text, LensName& name)
{
    std::string rest;
    while (!text.empty()) {
        const char previous = rest.empty() ? ' ' : rest.back();
        // A digit within a number cannot begin a notation, nor can an "f" that ends a word such as
        // "af". A digit after a letter can, as in "s18-55mm".
        const bool mayBegin = isDigit(text[0]) ? !isDigit(previous) : text[0] == 'f' && !isLetter(previous);
        const std::size_t length = mayBegin ? readFigures(text, name) : 0;
        // The blank keeps the words on both sides apart and lets the next notation follow at once:
        // "50mmf/1.4" gives 50, then 1.4.
        rest += length > 0 ? ' ' : text[0];
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return rest;
}

/// "1.4" for "1.4x", and "2" for "2.0x".
std::optional<std::string> converterFactor(std::string word)
{
    // The word must not be empty; splitWords() returns no empty ones.
    if (!isDigit(word.front()) || word.back() != 'x')
        return std::nullopt;
    word.pop_back();
    return word.ends_with(".0") ? word.substr(0, word.size() - 2) : word;
}

bool isNumber(std::string_view word)
{
    return std::ranges::all_of(word, isDigit);
}

bool isBrand(const std::string& word)
{
    return kBrands.contains(word);
}

bool isProductCode(const std::string& word)
{
    // Two digits are required, so "a036" is a code, while "g2" stays a word and can mark an
    // edition.
    return isLetter(word.front()) && std::ranges::count_if(word, isDigit) >= 2;
}

bool isClose(Range a, Range b, double tolerance)
{
    // The tolerance is a share of b. If b is unknown, its ends are 0 and no known range is close
    // to it.
    return std::abs(a.from - b.from) <= tolerance * b.from && std::abs(a.to - b.to) <= tolerance * b.to;
}

bool haveSameFigures(const LensName& a, const LensName& b)
{
    // Cameras store apertures in coarse steps: f/3.5 comes back as 3.6.
    constexpr double kApertureTolerance = 0.03;
    constexpr double kFocalTolerance = 0.002;
    // A recorded 3.6 differs from 3.5 by 0.1, which is within 3.5 * 0.03 = 0.105.
    return a.focalLength.isKnown() && a.fNumber.isKnown() && isClose(a.focalLength, b.focalLength, kFocalTolerance)
           && isClose(a.fNumber, b.fNumber, kApertureTolerance);
}

} // namespace

std::vector<std::string> splitWords(std::string_view text)
{
    // The added blank closes the last word, and because of it a point always has a character after
    // it to look at.
    const std::string lower = lowerCase(text) + ' ';
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char c = lower[i];
        const bool isDecimalPoint = c == '.' && !word.empty() && isDigit(word.back()) && isDigit(lower[i + 1]);
        if (isLetter(c) || isDigit(c) || isDecimalPoint)
            word += c;
        else if (!word.empty())
            words.push_back(std::exchange(word, {}));
    }
    return words;
}

LensName parseLensName(std::string_view text)
{
    LensName name;
    const std::string rest = extractFigures(lowerCase(text.substr(0, kLongestName)), name);
    for (const std::string& word : splitWords(rest)) {
        // The factor becomes a word as well, so converters of different strength stay apart: "2x"
        // and "2.0x" both give "converter" and "x2".
        if (const auto factor = converterFactor(word))
            name.words.insert({"converter", "x" + *factor});
        else if (const auto spelling = kSpellings.find(word); spelling != kSpellings.end())
            name.words.emplace(spelling->second);
        else if (isProductCode(word))
            name.codes.insert(word);
        else if (!kFillers.contains(word) && !isNumber(word))
            name.words.insert(word);
    }
    // splitWords() drops the plus sign, so it has to be sought in the text itself.
    if (rest.find('+') != std::string::npos)
        name.words.insert("converter");
    return name;
}

Likeness compare(const LensName& recorded, const LensName& lens)
{
    // One-sided: the lens's name may hold more words than the recorded one, but not fewer. The
    // sets are sorted, as includes() requires.
    if (!haveSameFigures(recorded, lens) || !std::ranges::includes(lens.words, recorded.words))
        return Likeness::None;
    // In a name without a brand, such as "E 28-75mm F2.8 A063", the code is all that tells editions apart.
    if (!std::ranges::any_of(recorded.words, isBrand) && !std::ranges::includes(lens.codes, recorded.codes))
        return Likeness::None;
    // Figures alone can mean any edition, so the test for omitted editions below is not applied to
    // them.
    if (recorded.words.empty())
        return lens.words.contains("converter") ? Likeness::None : Likeness::Abbreviated;

    std::vector<std::string> omitted;
    std::ranges::set_difference(lens.words, recorded.words, std::back_inserter(omitted));
    if (std::ranges::any_of(omitted, [](const std::string& word) { return kEditions.contains(word); }))
        return Likeness::None;
    // "EF-S 18-55mm f/3.5-5.6 IS" omits only "canon" from "Canon EF-S 18-55mm F3.5-5.6 IS", which
    // gives Same. It also holds when nothing is omitted.
    return std::ranges::all_of(omitted, isBrand) ? Likeness::Same : Likeness::Abbreviated;
}

} // namespace Arvo::Optics
