#pragma once

#include "utils/correction/ArvoImageWrapper.h"
#include "utils/tasks/BaseImageProcessingTask.h"

#include <QFileInfo>

#include <memory>

/// Loads a file and renders it upright, in the display's colours: the base of the thumbnail and preview tasks.
/// Its virtual functions run on the pool's worker thread.
class CArvoImageLoaderTask : public CBaseImageProcessingTask
{
    Q_OBJECT

public:
    CArvoImageLoaderTask(QString name, Arvo::Dictionary parameters);
    ~CArvoImageLoaderTask() override;

    void run(CProcessEngineJob& job, Arvo::Progress& progress) override;

protected:
    virtual QFileInfo fileToLoad() const = 0;
    virtual ArvoImageLoader imageLoaderKind() const = 0;
    virtual ArvoImageLoadOptions loadOptions(Arvo::FileFormat format) const;

    /// Logs the message, if there is one, and calls failedResult(false, 0).
    virtual void loadingFatalError(const QFileInfo& file, bool unreadable, const QString& message);

    /// Null until run() has loaded the file.
    const Arvo::Image* loadedImage() const;

    IArvoAgentProvider* selectAgentProvider(CProcessEngineJob& job) override;
    Arvo::Dictionary getDictionaryParameters() const override;
    ArvoImageFeatures features() const override;
    std::optional<Arvo::Metadata::ImageType> imageType() const override;

private:
    bool load(Arvo::Progress& progress);

    std::unique_ptr<CArvoImageWrapper> m_image;
    std::unique_ptr<IArvoAgentProvider> m_agentProvider;
};
