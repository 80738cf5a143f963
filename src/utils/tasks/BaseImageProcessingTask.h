#pragma once

#include "utils/correction/DefaultCorrections.h"
#include "utils/tasks/BaseImageTask.h"

#include <arvo/Dictionary.h>

#include <QRect>
#include <QSize>

#include <optional>

namespace Arvo {
class Target;
}

/// Renders an agent's whole image. A run ends in either sendResult() or failedResult(), on the worker thread.
class CBaseImageProcessingTask : public CBaseImageTask
{
    Q_OBJECT

public:
    static constexpr int kProcessingFailed = 4;

    /// Engine scale n reduces the picture by 2^n.
    CBaseImageProcessingTask(QString name, Arvo::Dictionary parameters, int engineScale);

protected:
    void runOnAgent(Arvo::Agent& agent, Arvo::Progress& progress) override;

    /// Takes effect when called before runOnTarget().
    void setEngineScale(int scale) { m_engineScale = scale; }

    /// Gets what getDictionaryParameters() gave, and answers what is rendered.
    virtual Arvo::Dictionary enableDefaultCorrections(const Arvo::Dictionary& parameters) const;
    virtual Arvo::Dictionary getDictionaryParameters() const { return m_parameters; }
    virtual ArvoImageFeatures features() const = 0;
    virtual std::optional<Arvo::Metadata::ImageType> imageType() const = 0;

    virtual Arvo::Target* getTarget(Arvo::Agent& agent, const Arvo::Dictionary& parameters);
    virtual void releaseTarget(Arvo::Agent& agent, Arvo::Target& target);

    /// `size` is that of the output at engine scale 0.
    virtual void sendResult(const PixelDataPtr& pixels, const QSize& size) = 0;
    virtual void failedResult(bool cancelled, int code);

    virtual Arvo::SampleType getPixelDataType() const { return Arvo::SampleType::UInt8; }

    /// Stores the rendered area, in pixels of engine scale 0, where addressForStroreOfProcessedRect() says.
    virtual void saveOutputParameters(const QRect& processedRect);

    /// Sends the result or reports the cancel, and answers 0. Otherwise answers an error code and reports nothing.
    virtual int runOnTarget(Arvo::Target& target, Arvo::Progress& progress);

    /// Null when the task has no use for the area.
    virtual QRect* addressForStroreOfProcessedRect() { return nullptr; }

private:
    int render(Arvo::Agent& agent, Arvo::Progress& progress);

    const Arvo::Dictionary m_parameters;
    int m_engineScale;
};
