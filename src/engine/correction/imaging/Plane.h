#pragma once

#include "engine/correction/imaging/Area.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Arvo::Imaging {

/// The float samples of one channel over an area, addressed in image coordinates.
///
/// A new plane is not initialised. Rows start on 64 bytes and are padded to a multiple of kRowAlignment samples, so
/// vector code may run over the end of a row. The workers of parallelFor recycle the memory, which makes planes
/// cheap to create for each tile.
class Plane
{
public:
    static constexpr int kRowAlignment = 16;

    Plane() = default;
    explicit Plane(const Area& area);

    const Area& area() const { return m_area; }
    int width() const { return m_area.width; }
    int height() const { return m_area.height; }

    /// The distance between rows, in samples.
    std::ptrdiff_t stride() const { return m_stride; }

    /// The sample at `area().x` of image row `y`.
    float* row(int y) { return m_samples.get() + (y - m_area.y) * m_stride; }
    const float* row(int y) const { return m_samples.get() + (y - m_area.y) * m_stride; }

    float& at(int x, int y) { return row(y)[x - m_area.x]; }
    const float& at(int x, int y) const { return row(y)[x - m_area.x]; }

    /// Sets every sample, the padding included.
    void fill(float value);

    /// Takes over the samples of the area that both planes cover.
    void copyFrom(const Plane& other);

    /// Gives the same samples other coordinates.
    void moveTo(int x, int y) { m_area = {x, y, m_area.width, m_area.height}; }

private:
    struct Recycler
    {
        std::size_t capacity;
        /// Made by LongLivedPlanes.
        bool longLived;
        void operator()(float* samples) const;
    };

    Area m_area;
    std::ptrdiff_t m_stride = 0;
    std::unique_ptr<float[], Recycler> m_samples;
};

/// Three planes over one area: red, green and blue.
class RgbTile
{
public:
    RgbTile() = default;
    explicit RgbTile(const Area& area)
        : m_planes{Plane(area), Plane(area), Plane(area)}
    {}

    const Area& area() const { return m_planes[0].area(); }

    Plane& operator[](int channel) { return m_planes[channel]; }
    const Plane& operator[](int channel) const { return m_planes[channel]; }

    auto begin() { return m_planes.begin(); }
    auto end() { return m_planes.end(); }

private:
    std::array<Plane, 3> m_planes;
};

/// While one exists on a thread, the memory of the planes destroyed there is kept for the next planes of any thread
/// that has one.
class PlaneRecycling
{
public:
    PlaneRecycling();
    ~PlaneRecycling();
    PlaneRecycling(const PlaneRecycling&) = delete;
    PlaneRecycling& operator=(const PlaneRecycling&) = delete;
};

/// The memory that planes hold from the system: the blocks of those that exist and the spare blocks kept for the next
/// ones, without those made under LongLivedPlanes.
std::size_t planeBlockBytes();

/// While one exists on a thread, the planes made there take their memory from the system and give it back to it when
/// they are destroyed, outside the blocks that threads recycle and the measure that bounds those: for planes kept a
/// long while at the start of a render, which would otherwise let the spare blocks grow by as much at its end.
class LongLivedPlanes
{
public:
    LongLivedPlanes();
    ~LongLivedPlanes();
    LongLivedPlanes(const LongLivedPlanes&) = delete;
    LongLivedPlanes& operator=(const LongLivedPlanes&) = delete;
};

/// While one exists on a thread, the planes destroyed there that would give their memory back to the system keep it
/// until it ends, when `threads` give it back together: the system frees the pages of several blocks at once, but
/// unmaps them one at a time. For the many planes of a render's caches, let go of at its end.
class ReleasedTogether
{
public:
    explicit ReleasedTogether(int threads);
    ~ReleasedTogether();
    ReleasedTogether(const ReleasedTogether&) = delete;
    ReleasedTogether& operator=(const ReleasedTogether&) = delete;

private:
    int m_threads;
    std::vector<std::pair<float*, std::size_t>> m_blocks;
    std::vector<std::pair<float*, std::size_t>>* m_outer;
};

} // namespace Arvo::Imaging
