#pragma once

#include "app/processing/OptimizationOperator.h"

#include <chrono>

// Link app_processing.
namespace TestSupport {

/// While it lives, a run cancelled in a save waits for the saver to show that it heard the cancel for as long as a test
/// waits for anything. A saver hears it at once, but a loaded machine may keep it from answering for seconds: a run
/// that gave up on it after the program's 2 s would end it, and with it a save that the test may expect written.
class PatientCancels
{
public:
    PatientCancels()
        : m_previous(COptimizationOperator::setCancelHeardTimeout(std::chrono::minutes(2)))
    {}
    ~PatientCancels() { COptimizationOperator::setCancelHeardTimeout(m_previous); }
    PatientCancels(const PatientCancels&) = delete;
    PatientCancels& operator=(const PatientCancels&) = delete;

    /// Back to the program's own bound, for a saver that is not to hear the cancel.
    void end() const { COptimizationOperator::setCancelHeardTimeout(m_previous); }

private:
    const std::chrono::milliseconds m_previous;
};

} // namespace TestSupport
