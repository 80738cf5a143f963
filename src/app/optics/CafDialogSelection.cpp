// A selection from beginning to end: grouping the images, asking where needed, and applying the choices.

#include "app/optics/CAFModulesManager.h"
#include "app/optics/CAFUserDecisionsStorage.h"
#include "app/optics/CafDialog.h"
#include "utils/correction/ArvoImageWrapper.h"

#include <QPointer>
#include <QScopeGuard>

namespace {

// Turns each image's modules into a list of ids and gathers the images whose lists are equal,
// order included. Images with [a, b] share one group, while one with [b, a] gets another, just as
// the stored decisions tell them apart. The captions are collected on the way.
CafGroups groupByCandidates(const QList<CafCandidates>& images, CafDescriptions& descriptions)
{
    QHash<QString, QString> cids;
    const auto cidOf = [&](const QString& module) {
        // Each module is looked up once, however many images name it.
        if (!cids.contains(module)) {
            const auto [cid, caption] = CAFModulesManager::instance().getModuleCaption(module);
            cids.insert(module, cid);
            descriptions.insert(cid, caption);
        }
        return cids.value(module);
    };

    CafGroups groups;
    for (const CafCandidates& image : images) {
        QStringList key;
        for (const QString& module : image.modules)
            key.append(cidOf(module));
        // An image without candidates joins no group, so it is neither asked about nor passed to
        // the applier.
        if (!key.isEmpty())
            groups[key].append(image.file);
    }
    return groups;
}

} // namespace

CafEnums::CafModuleUsingState CCafDialog::selectAndApplyCafs(QWidget* parent, const QList<CafCandidates>& images,
                                                             const Applier& apply, DialogOptions options)
{
    const auto buildGroups = [&](CafDescriptions& descriptions) { return groupByCandidates(images, descriptions); };
    const CafSelectionResult result = runSelection(parent, buildGroups, options);
    // Runs after a cancelled dialog too: the groups then get what was remembered before. It covers
    // all groups, also those that the dialog left out.
    applyRememberedDecisions(result.groups, apply);
    return result.state;
}

std::pair<CafEnums::CafModuleUsingState, QMap<QString, QString>>
CCafDialog::selectAndApplyCafs(QWidget*, const QList<QSharedPointer<CArvoImageWrapper>>& images, DialogOptions options)
{
    const CAFModulesManager& store = CAFModulesManager::instance();
    QList<CafCandidates> candidates;
    for (const QSharedPointer<CArvoImageWrapper>& image : images) {
        // Images without metadata are skipped and have no entry in the returned map.
        if (const Arvo::MetadataPtr metadata = image->metadata())
            candidates.append({QFileInfo(image->sourcePath()), store.modulesForImage(*metadata)});
    }

    QMap<QString, QString> modulePaths;
    const auto record = [&](const QFileInfo& file, const QString& moduleId) {
        // Images with the same absolute path share one entry, and the last one applied wins.
        modulePaths.insert(file.absoluteFilePath(), store.moduleFilePathOrDefault(moduleId));
    };
    // The parent argument is ignored, and passing none is what gives the dialog its own window.
    const CafEnums::CafModuleUsingState state = selectAndApplyCafs(nullptr, candidates, record, options);
    return {state, modulePaths};
}

CafSelectionResult CCafDialog::runSelection(QWidget* parent, const GroupBuilder& buildGroups, DialogOptions options)
{
    CAFModulesManager::instance().setCafDbReloadingBlocked(true);
    // The guard lifts the block on every way out, exceptions included. The block spans grouping
    // and dialog, so the ids in the keys and captions cannot change under the open lists; applying
    // the choices comes after it.
    const auto unblock = qScopeGuard([] { CAFModulesManager::instance().setCafDbReloadingBlocked(false); });

    CafDescriptions descriptions;
    const CafGroups groups = buildGroups(descriptions);
    return {showForGroups(parent, groups, descriptions, options), groups};
}

CafEnums::CafModuleUsingState CCafDialog::showForGroups(QWidget* parent, const CafGroups& groups,
                                                        const CafDescriptions& descriptions, DialogOptions options)
{
    // A copy, since the caller still needs the groups that are dropped here.
    CafGroups toAsk = groups;
    if (!options.testFlag(AskAboutDecidedCafsAgain)) {
        toAsk.removeIf([](CafGroups::iterator group) {
            return CAFUserDecisionsStorage::instance().hasAvailableDecision(group.key());
        });
    }
    // Either there were no groups, or each has a remembered module at hand.
    if (toAsk.isEmpty())
        return CafEnums::eModulesForAll;

    // On the heap, since the parent may be destroyed while the dialog is open.
    const QPointer dialog = new CCafDialog(toAsk, descriptions, parent);
    // If the parent has already destroyed the dialog, the pointer is null and the delete does
    // nothing.
    const auto cleanUp = qScopeGuard([&] { delete dialog; });
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, options.testFlag(StayOnTop));
    // When the dialog is destroyed while open, exec() returns Rejected, so the pointer is not used
    // in this branch.
    if (dialog->exec() == Accepted) {
        CAFUserDecisionsStorage::instance().setDecisions(dialog->decisions());
        CAFUserDecisionsStorage::instance().saveToFile();
    }
    // Must follow setDecisions, as the state is read from the store. It covers only the groups
    // asked about: of five groups with two shown and one of these given a module, the result is
    // eModulesForSome.
    return dialog ? dialog->moduleUsingState() : CafEnums::eModulesForNone;
}

void CCafDialog::applyRememberedDecisions(const CafGroups& groups, const Applier& apply)
{
    for (const auto& [key, files] : groups.asKeyValueRange()) {
        const QString moduleId = CAFUserDecisionsStorage::instance().decisionFor(key);
        // The applier is called with an empty id too, when the group has no module chosen.
        for (const QFileInfo& file : files)
            apply(file, moduleId);
    }
}
