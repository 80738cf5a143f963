#include "app/panels/PanelToolTips.h"

#include "app/controls/HelpToolTip.h"

#include <QCoreApplication>

namespace {

QString paragraphs(const QStringList& texts)
{
    QString markup;
    for (const QString& text : texts)
        markup += HelpToolTip::formatParagraph(text);
    return markup;
}

} // namespace

QWidget* ToolTipProcessingTypeAction::createContent()
{
    const QString neoKlarQM = QCoreApplication::translate(
        "EstimationTimeToolTipActionNeoKLARQM",
        "More powerful version of NeoKLAR which produces enhanced details. Its effect can only be previewed in "
        "the magnifier and significantly increases the processing time, depending on your configuration.");
    const QStringList methods{
        tr("<span style=\"font-family: RobotoBold;\">Norv</span> is perfectly well suited for images taken in normal "
           "lighting conditions, and uses the simpler but still efficient Norv noise reduction."),
        tr("<span style=\"font-family: RobotoBold;\">KLAR</span> gives outstanding results for low light images thanks "
           "to Arvo's exclusive KLAR noise reduction, but takes a longer time to process."),
        tr("<span style=\"font-family: RobotoBold;\">NeoKLAR</span> gives breath-taking results for thanks to Arvo's "
           "exclusive NeoKLAR deep learning technology, for fast processing requires mid-to-high range GPUs."),
        tr("<span style=\"font-family: RobotoBold;\">NeoKLAR QM</span> ") + neoKlarQM,
        tr("<span style=\"font-family: RobotoBold;\">NeoKLAR QM2s</span> surpasses NeoKLAR, leveraging advanced AI and "
           "deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster and more "
           "exceptional results, extracting finer details while maintaining high-quality noise reduction. The upgrade "
           "maximizes the power of your graphics card for an accelerated and enhanced image enhancement experience."),
    };
    return createLabel(HelpToolTip::formatTitle(tr("Which option should I choose?"))
                       + HelpToolTip::formatHeading(tr("The difference between Norv, KLAR, NeoKLAR, NeoKLAR QM and "
                                                       "NeoKLAR QM2s lies in the denoising method used:"))
                       + paragraphs(methods));
}

QWidget* ToolTipOpticalCorrections::createContent()
{
    const QStringList corrections{
        tr("<span style=\"font-family: RobotoBold;\">Lens Softness</span> let's you adjust the strength of sharpening "
           "and finest details restitution in the image from Mild to Strong."),
        tr("<span style=\"font-family: RobotoBold;\">Vignetting</span> let's you correct image corners that are softer "
           "and darker than the center."),
        tr("<span style=\"font-family: RobotoBold;\">Chromatic aberration</span> let's you correct color artifacts "
           "that appear especially on transitions between dark and bright zones."),
    };
    QString distortion = HelpToolTip::formatParagraph(
        tr("<span style=\"font-family: RobotoBold;\">Lens Distortion</span> let's you correct geometric distortion "
           "introduced by the lens (straight lines curving)."));
    const QStringList crops{
        tr("Constrain crop to image (keeps the largest image area once distortion correction has been applied.)"),
        tr("Keep original ratio (crops image from the center while respecting original image ratio.)"),
        tr("No crop (maximum field of view with black areas resulting from distortion correction."),
    };
    for (const QString& crop : crops)
        distortion.insert(distortion.lastIndexOf("</p>"), HelpToolTip::formatBullet(crop));

    return createLabel(HelpToolTip::formatTitle(tr("Which optical corrections should I choose?"))
                       + paragraphs(corrections) + distortion);
}

QWidget* ToolTipOutputFormatAction::createContent()
{
    const QStringList formats{
        tr("<span style=\"font-family: RobotoBold;\">DNG</span> gives you more adjustment and correction options in "
           "Lightroom, but it generates a very heavy file (about 80MB)."),
        tr("<span style=\"font-family: RobotoBold;\">JPEG</span> gives you a lighter output (about 5MB) and is "
           "preferred when you want an image you can use and share immediately."),
        tr("<span style=\"font-family: RobotoBold;\">TIFF</span> gives you a lossless output of the best quality, good "
           "for archiving or further editing, at the cost of a very large file (about 150MB). Choose 8 or 16 bits "
           "according to the depth of information you want."),
    };
    return createLabel(HelpToolTip::formatTitle(tr("Which output format should I choose?")) + paragraphs(formats));
}

QWidget* ToolTipOutputSizeAction::createContent()
{
    return createLabel(HelpToolTip::formatTitle(tr("About estimated export size"))
                       + HelpToolTip::formatParagraph(
                           tr("The estimated export size is based on the total number of images selected, their "
                              "resolutions, the scene identified and the output format selected for the processing.")));
}
