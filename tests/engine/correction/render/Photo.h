#pragma once

#include "support/DngMaker.h"

#include <arvo/Agent.h>
#include <arvo/Save.h>

#include <array>
#include <filesystem>
#include <string>

using Rgb = std::array<int, 3>;

/// A fully loaded file with its agent. What fails throws, and so fails the test.
class Photo
{
public:
    explicit Photo(const TestSupport::DngSpec& spec);
    explicit Photo(const std::filesystem::path& file);

    const Arvo::Image& image() const { return *m_image; }
    Arvo::Agent& agent() { return m_agent; }
    Arvo::Target& target(const Arvo::Dictionary& parameters = {});

    Arvo::PixelData render(const Arvo::Dictionary& parameters = {});
    std::filesystem::path save(Arvo::ExportType type, const Arvo::Dictionary& parameters = {},
                               const Arvo::Dictionary& options = {});

private:
    Arvo::Ref<Arvo::Image> m_image;
    Arvo::Agent m_agent;
};

std::filesystem::path scratchFile(const std::string& name);

/// Previews are BGRA, as the program's are.
Arvo::PixelData renderLevel(const Arvo::Target& target, int level);

Rgb pixelAt(const Arvo::PixelData& bgra, int x, int y);

/// The strongest colour in the middle of each quadrant, row by row: "RGB-" for an upright quadrantScene.
std::string quadrants(const Arvo::PixelData& bgra);

/// Over all of `part`, which lies at `origin` of `whole`.
int largestDifference(const Arvo::PixelData& whole, const Arvo::PixelData& part, Arvo::Point origin = {});

/// Smooth gradients with a chequerboard on top, so that every misplaced pixel shows.
TestSupport::SceneColor texturedScene(int x, int y);

/// Cancels once the work has reached a fraction.
class CancelAt : public Arvo::Progress
{
public:
    explicit CancelAt(double fraction)
        : m_limit(fraction)
    {}

    void Report(double fraction) override { m_reached = fraction; }
    bool IsCancelled() const override { return m_reached >= m_limit; }

private:
    double m_limit;
    double m_reached = 0;
};
