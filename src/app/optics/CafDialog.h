#pragma once

#include "app/optics/CafEnums.h"
#include "app/optics/DownloadManager.h"
#include "utils/widgets/KTBaseDialog.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>

#include <functional>
#include <utility>

class CArvoImageWrapper;
class CafListWidget;
class CCafItem;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// An image and the modules that CAFModulesManager::modulesForImage found for it.
struct CafCandidates
{
    QFileInfo file;
    QStringList modules;
};

/// The files that share a list of candidates, by that list.
using CafGroups = QHash<QStringList, QList<QFileInfo>>;
/// The captions of modules, by their ids.
using CafDescriptions = QHash<QString, QString>;

struct CafSelectionResult
{
    CafEnums::CafModuleUsingState state = CafEnums::eModulesForAll;
    /// Also those that the user was not asked about.
    CafGroups groups;
};

/// Lets the user choose, and download, the optics module of each group of images. GUI thread only.
class CCafDialog : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    enum DialogOption {
        /// Also shows the groups whose remembered module is at hand.
        AskAboutDecidedCafsAgain = 0x1,
        StayOnTop = 0x2,
    };
    Q_DECLARE_FLAGS(DialogOptions, DialogOption)

    using GroupBuilder = std::function<CafGroups(CafDescriptions& descriptions)>;
    /// The id is empty for no module.
    using Applier = std::function<void(const QFileInfo& file, const QString& moduleId)>;

    /// Asks where a choice is needed, then hands each image that has candidates to `apply`.
    static CafEnums::CafModuleUsingState selectAndApplyCafs(QWidget* parent, const QList<CafCandidates>& images,
                                                            const Applier& apply, DialogOptions options = {});

    /// The same in a window of its own. The map gives the module file, or an empty text, by absolute source path.
    static std::pair<CafEnums::CafModuleUsingState, QMap<QString, QString>>
    selectAndApplyCafs(QWidget* parent, const QList<QSharedPointer<CArvoImageWrapper>>& images,
                       DialogOptions options = {});

    /// The catalogue stays as it is while this runs.
    static CafSelectionResult runSelection(QWidget* parent, const GroupBuilder& buildGroups, DialogOptions options);
    static CafEnums::CafModuleUsingState showForGroups(QWidget* parent, const CafGroups& groups,
                                                       const CafDescriptions& descriptions, DialogOptions options);
    static void applyRememberedDecisions(const CafGroups& groups, const Applier& apply);

    CCafDialog(const CafGroups& groups, const CafDescriptions& descriptions, QWidget* parent = nullptr);
    ~CCafDialog() override;

    /// The checked module of each group.
    QHash<QStringList, QString> decisions() const;
    /// By what is remembered for its groups, not by what is checked.
    CafEnums::CafModuleUsingState moduleUsingState() const;

public slots:
    void done(int result) override;

private:
    QVBoxLayout* createForm();
    QWidget* createHeader(QWidget* parent);
    QWidget* createBottom(QWidget* parent);
    CafListWidget* createList(const QStringList& key, const QList<QFileInfo>& files,
                              const CafDescriptions& descriptions);

    bool anyCheckedItem(const std::function<bool(const CCafItem&)>& test) const;
    void onSelectedModuleChanged();
    void onSaveButtonCLicked();
    void startDownloads();
    void checkDownloadsFinished();
    void onDownloadError(CDownloadManager::DownloadStatus error);
    void clearIdleStatus();
    void setDownloadStatus(const QString& text, const QColor& color);
    void setRetryMode(bool retry);

    QScopedPointer<CDownloadManager, QScopedPointerDeleteLater> m_downloadManager;
    /// By candidates, which gives the groups the same order every time.
    QMap<QStringList, CafListWidget*> m_lists;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_saveButton = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CCafDialog::DialogOptions)
